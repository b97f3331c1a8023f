// Two processes on loopback: this test is the administrator's client, signed
// in to the demo home through the cloud emulator; the application itself,
// started as a wall panel with a profile of its own (own data folders, own
// bind address 127.0.0.2), is the home's panel. A board (the board emulator)
// registers the panel from its registration page; unpaired, the panel is
// served nothing; the administrator types the panel's pairing code in its
// dialog; the panel announces itself, the administrator answers with its
// server's port, the panel downloads its building from it, signs in with it
// and holds exactly the access granted to it. A change saved in the
// administrator's dialog reaches the panel after the sync request; a new
// token reaches it as well. A third loopback address (127.0.0.3) plays
// another holder of the board key: what it forges, replays, reorders or
// alters is refused by both ends with nothing changed, and nothing it can
// read with the board key holds the token. Re-pairing leaves the old key
// without effect. A save whose synchronisation fails or never ends reports
// failure.

#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/commands/discovery/discovery_commands.h"
#include "models/communications/communication_manager.h"
#include "classes/cipher.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "models/items/touch_panel/touch_panel.h"
#include "models/items/touch_panel/touch_panel_seal.h"
#include "models/knx_device.h"
#include "services/managers/service_manager.h"
#include "models/touch_panel_registration.h"
#include "services/touch_panel_manager.h"
#include "services/session.h"
#include "services/transport_wiring.h"
#include "models/user.h"
#include "items/item_object.h"
#include "items/touch_panel_access.h"
#include "toolkit/view_parts.h"
#include "services/auth.h"
#include "support/account_stand_in.h"
#include "support/board_emulator_process.h"
#include "support/cloud_session.h"
#include "support/fake_clock.h"
#include "support/new_start.h"
#include "support/panel_process.h"
#include "support/mosquitto_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <set>
#include "support/test_session.h"

namespace {
const QString kPanelUid = QStringLiteral("QV-PNL08d0e0d0e0d0e0d0e0d0e0d0e0d0e00013");
const QString kPanelPk = QStringLiteral("QvDemoPanel13Key");
const QString kPanelQr = QStringLiteral("QR-DEMO-13");
constexpr int kPanelDeviceCode = 7;
constexpr int kPanelItem = 136;
constexpr int kHome = 1;
const QString kPairingCode = QStringLiteral("314159265358");
const QString kNewPairingCode = QStringLiteral("271828182845");
const QHostAddress kOther(QStringLiteral("127.0.0.3"));

// What a holder of the board key alone can read of some bytes: the bytes
// themselves and what deciphers under the board key (whole, or past a
// frame's 3-byte header or a broker message's 2-byte length).
QByteArray twoProcessReadableWithBoardKey(const QByteArray &bytes, const QString &boardKey)
{
    QByteArray out = bytes;
    for (int skip : {0, 2, 3}) {
        const QByteArray body = bytes.mid(skip);
        if (body.isEmpty() || body.size() % 16 != 0)
            continue;
        try {
            out += Cipher(boardKey).decryptBytes(body);
        } catch (const std::exception &) {
        }
    }
    return out;
}

// The account a panel keeps in its settings store: "user" enciphered under
// the key of its "mobile". Empty when there is none or it does not open.
Json twoProcessStoredAccount(const Json &store)
{
    const std::string mobile = store.value("mobile", std::string());
    const std::string user = store.value("user", std::string());
    if (user.empty())
        return Json::object();
    try {
        const QString text = Auth::decipherStored(Auth::keyText(QString::fromStdString(mobile)),
                                                  QString::fromStdString(user), QLatin1Char('}'));
        const std::optional<Json> j = json::parse(text.toStdString());
        return j && j->is_object() ? *j : Json::object();
    } catch (const std::exception &) {
        return Json::object();
    }
}

// What a signed-in panel shows of its account: its one building and, of that
// building's regions, those its access configuration grants.
struct TwoProcessPanelView
{
    std::vector<int> buildings;
    std::set<int> regionsShown;
    std::optional<TouchPanelConfig> access;
};

TwoProcessPanelView twoProcessPanelView(const Json &account)
{
    TwoProcessPanelView v;
    try {
        const auto tp = account.find("tpConfig");
        if (tp == account.end() || !tp->is_object())
            return v;
        v.access = TouchPanelConfig::fromJson(*tp);
        const std::set<int> granted(v.access->regions.begin(), v.access->regions.end());
        for (const Json &b : account.at("buildings")) {
            v.buildings.push_back(b.at("id").get<int>());
            for (const Json &r : b.at("regions"))
                if (granted.count(r.at("id").get<int>()))
                    v.regionsShown.insert(r.at("id").get<int>());
        }
    } catch (const std::exception &) {
        v.access.reset();
    }
    return v;
}
} // namespace

class TestTouchPanelTwoProcesses : public QObject
{
    Q_OBJECT

private slots:
    void failedSaveReportsFailure_data();
    void failedSaveReportsFailure();
    void panelRegistersDownloadsAndFollowsChanges();
};

void TestTouchPanelTwoProcesses::failedSaveReportsFailure_data()
{
    QTest::addColumn<QString>("sync");
    QTest::addColumn<bool>("saved"); // synchronised too; else saved on the server only
    QTest::newRow("the synchronisation fails") << "fails" << false;
    QTest::newRow("no synchronisation within the bound") << "silent" << false;
    QTest::newRow("the synchronisation ends") << "ends" << true;
}

void TestTouchPanelTwoProcesses::failedSaveReportsFailure()
{
    // The cloud says "ok"; what the dialog reports follows the
    // synchronisation that has to come after it.
    QFETCH(QString, sync);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    // The bound is timed by the test.
    const std::unique_ptr<Session> own = newStart(std::make_unique<FakeClock>());
    AppConfig &c = own->settings();
    c.documentsDir = dir.path() + "/docs";
    c.downloadsDir = dir.path() + "/downloads";
    c.tpFirstPort = 0;
    c.tpServerBindAddress = QStringLiteral("127.0.0.1");
    c.boardLinkLoopbackOnly = true;
    CloudSession session(*own);
    QVERIFY(session.start());
    QVERIFY(session.signIn());
    std::shared_ptr<Building> home = CloudSession::building(kHome);
    QVERIFY(home);
    auto panelItem = std::dynamic_pointer_cast<TouchPanel>(home->findItem(kPanelItem));
    QVERIFY(panelItem);

    Auth &auth = own->auth();
    if (sync == "fails")
        auth.syncing = true; // a synchronisation refused at once
    else if (sync == "silent")
        auth.useStandIn(takesSync([](std::function<void()>) {}));
    else
        auth.useStandIn(takesSync([](std::function<void()> onDone) { onDone(); }));
    {
        ItemObject object(panelItem, ViewParts::of(currentSession()));
        TouchPanelAccess access;
        access.setItem(&object);
        QSignalSpy savedSpy(&access, &TouchPanelAccess::saved);
        QSignalSpy failedSpy(&access, &TouchPanelAccess::failed);
        QSignalSpy unsyncedSpy(&access, &TouchPanelAccess::savedUnsynced);
        access.save();
        const auto bounded = [&session] { return session.delays().contains(TouchPanel::SyncBoundMs); };
        QTRY_VERIFY_WITH_TIMEOUT(bounded(), 30000);
        QCOMPARE(session.requestCount(QStringLiteral("/api/building/items/touchPanel/update/136")), 1);
        if (sync == "silent") {
            // Still saving until the bound: then it says so and takes Save back.
            QVERIFY(access.saving());
            QCOMPARE(savedSpy.count() + failedSpy.count() + unsyncedSpy.count(), 0);
        }
        session.runDue(TouchPanel::SyncBoundMs);
        // The server said "ok": never "not saved", whatever the synchronisation did.
        QCOMPARE(savedSpy.count(), saved ? 1 : 0);
        QCOMPARE(unsyncedSpy.count(), saved ? 0 : 1);
        QCOMPARE(failedSpy.count(), 0);
        QVERIFY(!access.saving());
    }
    auth.syncing = false;
    auth.useStandIn(nullptr);
}

void TestTouchPanelTwoProcesses::panelRegistersDownloadsAndFollowsChanges()
{
    QTemporaryDir panelDir;
    QVERIFY(panelDir.isValid());
    const quint16 boardPort = freeUdpPortOnBoth(QHostAddress::LocalHost, QHostAddress(QStringLiteral("127.0.0.2")));
    QVERIFY(boardPort != 0);
    // The administrator's client: a session of its own.
    const std::unique_ptr<Session> own = newStart();
    AppConfig &c = own->settings();

    // One real broker for both, with the client's built-in broker entries.
    MosquittoProcess broker;
    QVERIFY2(broker.start(MosquittoProcess::builtInListeners()), qPrintable(broker.errorString()));
    c.brokers = broker.brokerEntries();
    c.mqttTrustStore = broker.caCertificatePath();
    // The brokers are stopped and started again once: the administrator's
    // client retries soon (the token goes after it).
    c.mqttMaxRetrySeconds = 2;

    // The administrator: the demo home, its local link on 127.0.0.1.
    CloudSession session(*own);
    c.documentsDir = panelDir.path() + "/admin-docs";
    c.downloadsDir = panelDir.path() + "/admin-downloads";
    c.boardBindAddress = QStringLiteral("127.0.0.1");
    c.boardPort = int(boardPort);
    c.boardListenPort = int(boardPort);
    c.tpServerBindAddress = QStringLiteral("127.0.0.1");
    c.tpBroadcastAddress = QStringLiteral("127.0.0.2");
    c.tpFirstPort = 0;
    c.boardLinkLoopbackOnly = true;
    QVERIFY(session.start());
    // The cloud hands out this broker too: a panel that reaches the cloud
    // loads its broker settings from there.
    {
        const auto entry = [](const MosquittoProcess::Listener &l) {
            return Json{{"url", "127.0.0.1"}, {"port", l.port}, {"username", l.username.toStdString()},
                        {"password", l.password.toStdString()}};
        };
        const Json unused{{"url", "127.0.0.1"}, {"port", 9}};
        QVERIFY(session.emulator.control(Json{{"cmd", "set"},
                                              {"brokerSettings", Json{{"version", 1},
                                                                      {"mqtt", entry(broker.listeners()[0])},
                                                                      {"mqtt_backup", entry(broker.listeners()[1])},
                                                                      {"wss", unused},
                                                                      {"wss_backup", unused}}}}));
    }
    services::wireTransports(*own);
    own->touchPanels().install();
    // Everything the administrator's client hears and says to the panel is
    // recorded: the finds it receives (and where its item's address stands
    // right after one from the other address), the answers it sends, what it
    // publishes.
    std::vector<std::pair<QByteArray, QHostAddress>> findsHeard;
    std::vector<QHostAddress> addressAfterOther;
    std::vector<QByteArray> answersSent;
    std::vector<QByteArray> published;
    std::shared_ptr<TouchPanel> panelItem;
    QObject recording; // ends the recording connections before what they record
    {
        // Heard after the touch-panel manager handled the find.
        QObject::connect(&own->replies(), &ServiceManager::touchPanelFindFrame, &own->replies(),
                         [&](const QByteArray &frame, const QHostAddress &from) {
                             findsHeard.emplace_back(frame, QHostAddress(from.toIPv4Address()));
                             if (QHostAddress(from.toIPv4Address()) == kOther && panelItem)
                                 addressAfterOther.push_back(panelItem->ip);
                         });
        // The item's answers and messages leave through the session's manager.
        TouchPanelManager &panels = own->touchPanels();
        QObject::connect(&panels, &TouchPanelManager::datagramWanted, &recording,
                         [&answersSent](const QByteArray &frame, const QHostAddress &) { answersSent.push_back(frame); });
        QObject::connect(&panels, &TouchPanelManager::messageWanted, &recording,
                         [&published](const QString &, const QByteArray &bytes, KnxDevice *) {
                             published.push_back(bytes);
                         });
    }
    own->links().initReceiver();
    QVERIFY(session.signIn());
    std::shared_ptr<Building> home = CloudSession::building(kHome);
    QVERIFY(home);
    QVERIFY(home->isAdmin);
    panelItem = std::dynamic_pointer_cast<TouchPanel>(home->findItem(kPanelItem));
    QVERIFY(panelItem);
    QVERIFY(!panelItem->paired());
    // The demo grants two of the home's four regions.
    QCOMPARE(panelItem->config.regions, std::vector<int>({201, 202}));
    QCOMPARE(home->regions.size(), std::size_t(4));

    // The board that registers the panel, on its own free port.
    BoardEmulatorProcess board;
    QVERIFY2(board.start(Json{{"boards", Json::array({Json{{"uid", "0123456789abcdef01234567"}}})}}),
             qPrintable(board.errorString()));

    // The panel: the application started as a wall panel, not registered
    // yet, with a profile of its own.
    const QString profile = panelDir.filePath(QStringLiteral("profile.json"));
    {
        Json p = Json::object();
        p["boardLinkLoopbackOnly"] = true;
        p["boardPort"] = int(boardPort);
        p["boardListenPort"] = int(boardPort);
        p["boardBindAddress"] = "127.0.0.2";
        p["boardBroadcastAddress"] = "127.0.0.1";
        p["boardMulticastAddress"] = "127.0.0.1";
        p["boardAccessPointAddress"] = "127.0.0.1";
        p["tpBroadcastAddress"] = "127.0.0.1";
        p["tpServerBindAddress"] = "127.0.0.2";
        p["tpFirstPort"] = 0;
        p["tpMachineSerial"] = "5e7a1c0ffee05e7a1c0ffee05e7a1c0f";
        p["tpPairingCode"] = kPairingCode.toStdString();
        p["documentsDir"] = (panelDir.path() + "/docs").toStdString();
        p["downloadsDir"] = (panelDir.path() + "/downloads").toStdString();
        p["mainServer"] = session.emulator.mainUrl().toString().toStdString();
        p["secondServer"] = session.emulator.secondUrl().toString().toStdString();
        p["extraTrustedAuthorities"] = session.emulator.caCertificatePath().toStdString();
        p["brokers"] = broker.brokerEntries();
        p["mqttTrustStore"] = broker.caCertificatePath().toStdString();
        QVERIFY(writeJsonFile(profile, p));
    }
    const QString identityFile = panelDir.path() + "/docs/tpConfig";
    const QString panelDatabase = panelDir.path() + "/downloads/tpDB";
    const QString panelStore = panelDir.path() + "/data/settings.json";
    QVERIFY(!QFile::exists(identityFile));
    PanelProcess panel;
    QVERIFY2(panel.start(QStringLiteral(QUORVEL_APP_BINARY), profile, panelDir.path() + "/data", 400000),
             qPrintable(panel.process.errorString()));

    // Registration: the board asks for the identity and assigns the one the
    // home knows the panel by, from its own address.
    {
        QByteArray failure;
        QVERIFY2(panel.registerWith(board,
                                    Json{{"cmd", "registerPanel"},
                                         {"to", QStringLiteral("127.0.0.2:%1").arg(boardPort).toStdString()},
                                         {"uid", kPanelUid.toStdString()},
                                         {"pk", kPanelPk.toStdString()},
                                         {"qrCode", kPanelQr.toStdString()},
                                         {"deviceCode", kPanelDeviceCode}},
                                    identityFile, failure),
                 failure.constData());
        QVERIFY(board.waitForFrame(QStringLiteral("out"), QStringLiteral("COMM_TP_REGISTER")));
    }
    // The identity file holds the assigned identity, enciphered.
    c.documentsDir = panelDir.path() + "/docs";
    TouchPanelRegistration identity;
    identity.settings = &c;
    QTRY_VERIFY_WITH_TIMEOUT(identity.read(), 10000);
    QCOMPARE(identity.uid, kPanelUid);
    QCOMPARE(identity.pk, kPanelPk);
    QCOMPARE(identity.qrCode, kPanelQr);
    QCOMPARE(identity.deviceCode, qint64(kPanelDeviceCode));
    {
        QFile raw(identityFile);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(!raw.readAll().contains(kPanelPk.toLatin1()));
        QVERIFY(!(raw.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup)));
    }
    c.documentsDir = panelDir.path() + "/admin-docs";

    // Unpaired, the panel is heard but not understood: not online, no answer.
    QTRY_VERIFY_WITH_TIMEOUT(findsHeard.size() >= 2, 60000);
    QVERIFY(!panelItem->isOnline);
    QVERIFY(answersSent.empty());
    QVERIFY(!QFile::exists(panelDatabase));

    // The administrator types the code the panel's page shows.
    {
        ItemObject object(panelItem, ViewParts::of(currentSession()));
        TouchPanelAccess access;
        access.setItem(&object);
        QVERIFY(!access.paired());
        QVERIFY(!access.pair(QStringLiteral("123 456")).isEmpty());
        QVERIFY(!access.paired());
        QCOMPARE(access.pair(tp_seal::groupedCode(kPairingCode)), QString());
        QVERIFY(access.paired());
        // Not yet confirmed: the panel has not spoken under the key.
        QVERIFY(!access.confirmed());
    }
    const QByteArray pairingKey = panelItem->panelKey();
    QCOMPARE(pairingKey, tp_seal::pairingKey(kPanelPk, kPanelUid, kPairingCode));

    // Heard from the panel's own address under its pairing key, answered,
    // served, downloaded.
    QTRY_VERIFY_WITH_TIMEOUT(panelItem->isOnline, 60000);
    QCOMPARE(panelItem->ip, QHostAddress(QStringLiteral("127.0.0.2")));
    QVERIFY(panelItem->pairingConfirmed());
    QVERIFY(panelItem->listening());
    QVERIFY(panelItem->port > 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(panelDatabase) && QFileInfo(panelDatabase).size() > 0, 60000);

    // The panel signed in with what it read and keeps it enciphered, in panel mode.
    const auto storedKeys = [&panelStore] { return readJsonFile(panelStore); };
    QTRY_VERIFY2_WITH_TIMEOUT(storedKeys().contains("user"), panel.report().constData(), 60000);
    QCOMPARE(storedKeys().value("isTP", std::string()), std::string("true"));
    QVERIFY(storedKeys().dump().find("Demo home") == std::string::npos);

    // What it keeps of the download is sealed and exactly what it was served.
    {
        QFile raw(panelDatabase);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray sealed = raw.readAll();
        QVERIFY(!sealed.contains("Demo home"));
        const std::optional<QByteArray> opened = tp_seal::openDatabase(own->touchPanels().sealCounters(), sealed, pairingKey, false);
        QVERIFY2(opened, panel.report().constData());
        QVERIFY(panelItem->database);
        QCOMPARE(*opened, *panelItem->database);
    }

    // The building it shows: the home alone, with exactly the access granted.
    {
        const TwoProcessPanelView shown = twoProcessPanelView(twoProcessStoredAccount(storedKeys()));
        QVERIFY2(shown.access, panel.report().constData());
        QCOMPARE(shown.buildings, std::vector<int>({kHome}));
        QVERIFY(*shown.access == panelItem->config);
        QCOMPARE(shown.access->scenario, TouchPanelScenarioAccess::ReadOnly);
        QVERIFY(shown.access->security);
        QVERIFY(!shown.access->settings);
        QVERIFY(!shown.access->sms);
        QCOMPARE(shown.regionsShown, std::set<int>({201, 202}));
    }

    // The administrator's dialog withdraws the kitchen, grants the bedroom
    // and saves: through the cloud, then the sync request to the panel.
    TouchPanelConfig changed;
    const int syncsBefore = session.requestCount(QStringLiteral("/api/synchronization"));
    {
        ItemObject object(panelItem, ViewParts::of(currentSession()));
        TouchPanelAccess access;
        access.setItem(&object);
        access.toggleRegion(202);
        access.toggleRegion(203);
        changed = panelItem->config;
        QCOMPARE(changed.regions, std::vector<int>({201, 203}));
        QSignalSpy saved(&access, &TouchPanelAccess::saved);
        QSignalSpy failed(&access, &TouchPanelAccess::failed);
        QSignalSpy unsynced(&access, &TouchPanelAccess::savedUnsynced);
        access.save();
        QTRY_VERIFY_WITH_TIMEOUT(saved.count() + failed.count() + unsynced.count() > 0, 60000);
        QCOMPARE(saved.count(), 1);
    }
    QCOMPARE(session.requestCount(QStringLiteral("/api/building/items/touchPanel/update/136")), 1);
    // The synchronisation rebuilt the administrator's home and its panel.
    home = CloudSession::building(kHome);
    QVERIFY(home);
    panelItem = std::dynamic_pointer_cast<TouchPanel>(home->findItem(kPanelItem));
    QVERIFY(panelItem);
    QVERIFY(panelItem->config == changed);

    // The panel synchronises on the request and then shows the change. The
    // request is sent again now and then in case the panel's broker link was
    // not up yet when the dialog saved.
    {
        QElapsedTimer sinceRequest;
        sinceRequest.start();
        const auto shownNow = [&] {
            if (sinceRequest.elapsed() > 5000) {
                panelItem->sendSyncCommand();
                sinceRequest.restart();
            }
            return twoProcessPanelView(twoProcessStoredAccount(storedKeys()));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(shownNow().regionsShown == std::set<int>({201, 203}), panel.report().constData(), 60000);
        const TwoProcessPanelView shown = shownNow();
        QVERIFY(shown.access && *shown.access == changed);
        QCOMPARE(shown.buildings, std::vector<int>({kHome}));
        // Downloaded again from the cloud: the administrator's synchronisation and the panel's.
        QVERIFY(session.requestCount(QStringLiteral("/api/synchronization")) >= syncsBefore + 2);
    }

    // A new token reaches the panel through the broker, sealed under its
    // key: the panel keeps it in its stored account.
    const std::string signedInAs = storedKeys().value("user", std::string());
    const QString realToken = own->auth().user()->token;
    own->auth().user()->token = QStringLiteral("renewed-token-for-the-panel");
    QTRY_VERIFY_WITH_TIMEOUT((panelItem->sendToken(), storedKeys().value("user", std::string()) != signedInAs),
                             60000);
    QCOMPARE(twoProcessStoredAccount(storedKeys()).value("token", std::string()),
             std::string("renewed-token-for-the-panel"));
    QVERIFY(storedKeys().dump().find("renewed-token") == std::string::npos);
    // The account's real token again: the panel needs it for the cloud.
    own->auth().user()->token = realToken;
    QTRY_VERIFY_WITH_TIMEOUT((panelItem->sendToken(), twoProcessStoredAccount(storedKeys()).value("token", std::string())
                                                          == realToken.toStdString()),
                             60000);

    // A change saved while the brokers are down: the sync request is lost
    // with them, and the panel synchronises by itself when its link is back
    // (nothing is sent again).
    {
        QVERIFY(broker.stop());
        ItemObject object(panelItem, ViewParts::of(currentSession()));
        TouchPanelAccess access;
        access.setItem(&object);
        access.toggleRegion(202);
        changed = panelItem->config;
        QSignalSpy saved(&access, &TouchPanelAccess::saved);
        QSignalSpy failed(&access, &TouchPanelAccess::failed);
        QSignalSpy unsynced(&access, &TouchPanelAccess::savedUnsynced);
        access.save();
        QTRY_VERIFY_WITH_TIMEOUT(saved.count() + failed.count() + unsynced.count() > 0, 60000);
        QCOMPARE(saved.count(), 1);
        QVERIFY2(broker.restart(), qPrintable(broker.errorString()));
    }
    panelItem = std::dynamic_pointer_cast<TouchPanel>(CloudSession::building(kHome)->findItem(kPanelItem));
    QVERIFY(panelItem);
    const int syncsAfterSave = session.requestCount(QStringLiteral("/api/synchronization"));
    QTRY_VERIFY2_WITH_TIMEOUT(twoProcessPanelView(twoProcessStoredAccount(storedKeys())).regionsShown
                                  == std::set<int>({201, 202, 203}),
                              panel.report().constData(), 90000);
    QVERIFY(session.requestCount(QStringLiteral("/api/synchronization")) > syncsAfterSave); // the panel's own

    // ----- Another holder of the board key, at 127.0.0.3 -----
    QUdpSocket other;
    QVERIFY(other.bind(kOther, 0));
    const auto readFile = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray databaseBefore = readFile(panelDatabase);
    const std::string accountBefore = storedKeys().value("user", std::string());

    // The administrator's side: none of these moves the serving address
    // (the rebuilt item's, once it has heard the panel).
    {
        QTRY_VERIFY_WITH_TIMEOUT(findsHeard.size() >= 2, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(panelItem->isOnline, 30000);
        QCOMPARE(panelItem->ip, QHostAddress(QStringLiteral("127.0.0.2")));
        std::vector<QByteArray> genuine;
        for (const auto &[frame, from] : findsHeard)
            if (from == QHostAddress(QStringLiteral("127.0.0.2")))
                genuine.push_back(frame);
        QVERIFY(genuine.size() >= 2);
        Json forged = COMM_TP_FIND(kPanelUid).toJson();
        forged["fromTP"] = true;
        QByteArray flippedFind = genuine.back();
        flippedFind[flippedFind.size() - 20] = char(flippedFind.at(flippedFind.size() - 20) ^ 0x10);
        const std::vector<std::pair<const char *, QByteArray>> attempts{
            {"forged under the board key alone",
             QByteArray("\x01\x07\x01", 3) + Cipher(kPanelPk).encrypt(QByteArray::fromStdString(json::dump(forged)))},
            {"a replayed find", genuine.back()},
            {"a reordered (older) find", genuine[genuine.size() - 2]},
            {"a bit-flipped find", flippedFind},
        };
        for (const auto &[name, frame] : attempts) {
            const std::size_t before = addressAfterOther.size();
            QCOMPARE(other.writeDatagram(frame, QHostAddress::LocalHost, boardPort), qint64(frame.size()));
            QTRY_VERIFY2_WITH_TIMEOUT(addressAfterOther.size() > before, name, 10000);
            QVERIFY2(addressAfterOther.back() == QHostAddress(QStringLiteral("127.0.0.2")), name);
        }
        // Nor is anything served to it.
        QTcpSocket probe;
        QVERIFY(probe.bind(kOther, 0));
        QByteArray got;
        connect(&probe, &QTcpSocket::readyRead, &probe, [&] { got += probe.readAll(); });
        probe.connectToHost(QHostAddress::LocalHost, quint16(panelItem->port));
        QTRY_COMPARE_WITH_TIMEOUT(probe.state(), QAbstractSocket::UnconnectedState, 10000);
        QVERIFY(got.isEmpty());
    }

    // The panel's side: an answer makes it download from the sender at the
    // port it names, so each attempt names a port of ours (X) and is
    // followed by a fresh answer naming another (Y): Y's connection shows
    // the attempt was handled, X's that it was taken. What we serve does not
    // open, so the panel keeps its database.
    {
        QTcpServer x;
        QTcpServer y;
        QVERIFY(x.listen(kOther, 0));
        QVERIFY(y.listen(kOther, 0));
        int xConnections = 0;
        int yConnections = 0;
        const auto serveGarbage = [](QTcpServer &server, int &count) {
            QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, &count] {
                while (QTcpSocket *c = server.nextPendingConnection()) {
                    ++count;
                    c->write("not the database");
                    c->disconnectFromHost();
                }
            });
        };
        serveGarbage(x, xConnections);
        serveGarbage(y, yConnections);
        const auto answer = [&](quint16 port, const QByteArray &key) {
            Json a = panelItem->tpFindCommand().toJson();
            a["port"] = port;
            a["forceSync"] = true;
            return tp_seal::findFrame(own->touchPanels().sealCounters(), a, key, tp_seal::Kind::Answer);
        };
        const auto refusedLines = [&panel] { return panel.printed().count("did not open under this panel's key"); };
        const auto send = [&](const QByteArray &frame) {
            QCOMPARE(other.writeDatagram(frame, QHostAddress(QStringLiteral("127.0.0.2")), boardPort),
                     qint64(frame.size()));
        };
        // Sends the attempt and a fresh answer to Y; true when X was reached.
        // One download runs at a time: a taken attempt keeps Y's answer out.
        const auto taken = [&](const QByteArray &attempt) {
            const int xBefore = xConnections;
            const int yBefore = yConnections;
            const qsizetype linesBefore = refusedLines();
            send(attempt);
            send(answer(y.serverPort(), pairingKey));
            const bool handled =
                QTest::qWaitFor([&] { return yConnections > yBefore || xConnections > xBefore; }, 20000);
            // The download ends (what was served does not open) before the next attempt.
            const bool ended = QTest::qWaitFor([&] { return refusedLines() > linesBefore; }, 20000);
            return !handled || !ended || xConnections > xBefore;
        };
        const QByteArray first = answer(x.serverPort(), pairingKey);
        QVERIFY2(taken(first), panel.report().constData()); // a genuine answer is taken once...
        QVERIFY2(!taken(first), "a replayed master answer was taken");
        const QByteArray older = answer(x.serverPort(), pairingKey);
        const QByteArray newer = answer(y.serverPort(), pairingKey);
        {
            const qsizetype linesBefore = refusedLines();
            send(newer);
            QTRY_VERIFY_WITH_TIMEOUT(refusedLines() > linesBefore, 20000);
        }
        QVERIFY2(!taken(older), "a reordered master answer was taken");
        QByteArray flipped = answer(x.serverPort(), pairingKey);
        flipped[flipped.size() - 30] = char(flipped.at(flipped.size() - 30) ^ 0x01);
        QVERIFY2(!taken(flipped), "a bit-flipped master answer was taken");
        Json byBoardKey = panelItem->tpFindCommand().toJson();
        byBoardKey["port"] = x.serverPort();
        byBoardKey["forceSync"] = true;
        QVERIFY2(!taken(QByteArray("\x01\x07\x01", 3)
                        + Cipher(kPanelPk).encrypt(QByteArray::fromStdString(json::dump(byBoardKey)))),
                 "an answer under the board key alone was taken");
        // Nothing changed on the panel: its database and its account.
        QCOMPARE(readFile(panelDatabase), databaseBefore);
        QCOMPARE(storedKeys().value("user", std::string()), accountBefore);
    }

    // The token is in nothing a holder of the board key can read: not in
    // the finds, the answers, the broker messages or the database served.
    {
        const std::string token = twoProcessStoredAccount(storedKeys()).value("token", std::string());
        QVERIFY(!token.empty());
        std::vector<QByteArray> everything = published;
        everything.insert(everything.end(), answersSent.begin(), answersSent.end());
        for (const auto &[frame, from] : findsHeard)
            everything.push_back(frame);
        everything.push_back(readFile(panelDatabase));
        QVERIFY(!published.empty());
        for (const QByteArray &bytes : everything) {
            const QByteArray readable = twoProcessReadableWithBoardKey(bytes, kPanelPk);
            QVERIFY(!readable.contains(QByteArray::fromStdString(token)));
            QVERIFY(!readable.contains("renewed-token-for-the-panel"));
        }
    }

    // Re-pairing with a new code: what the panel still seals under the old
    // key is refused, and it is served nothing.
    {
        ItemObject object(panelItem, ViewParts::of(currentSession()));
        TouchPanelAccess access;
        access.setItem(&object);
        QCOMPARE(access.pair(kNewPairingCode), QString());
    }
    QVERIFY(panelItem->panelKey() != pairingKey);
    QVERIFY(!panelItem->isOnline);
    const std::size_t answersBefore = answersSent.size();
    const std::size_t heardBefore = findsHeard.size();
    QTRY_VERIFY_WITH_TIMEOUT(findsHeard.size() >= heardBefore + 2, 30000);
    QVERIFY(!panelItem->isOnline);
    QCOMPARE(answersSent.size(), answersBefore);
    QCOMPARE(readFile(panelDatabase), databaseBefore);
    panel.stop();
}

QTEST_MAIN(TestTouchPanelTwoProcesses)
#include "tst_touch_panel_two_processes.moc"
