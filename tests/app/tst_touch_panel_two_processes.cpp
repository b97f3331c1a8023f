// Two processes on loopback: this test is the administrator's client, signed
// in to the demo home through the cloud emulator; the application itself,
// started as a wall panel with a profile of its own (own data folders, own
// bind address 127.0.0.2), is the home's panel. A board (the board emulator)
// registers the panel from its registration page; the panel announces
// itself, the administrator answers with its server's port, the panel
// downloads its building from it, signs in with it and holds exactly the
// access granted to it. A change saved in the administrator's dialog reaches
// the panel after the sync request; a new token reaches it as well.

#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/items/touch_panel/touch_panel.h"
#include "models/touch_panel_registration.h"
#include "services/touch_panel_manager.h"
#include "services/transport_wiring.h"
#include "models/user.h"
#include "qml/item_object.h"
#include "qml/touch_panel_access.h"
#include "services/auth.h"
#include "support/board_emulator_process.h"
#include "support/cloud_session.h"
#include "support/mosquitto_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <set>

namespace {
const QString kPanelUid = QStringLiteral("QV-PNL08d0e0d0e0d0e0d0e0d0e0d0e0d0e00013");
const QString kPanelPk = QStringLiteral("QvDemoPanel13Key");
const QString kPanelQr = QStringLiteral("QR-DEMO-13");
constexpr int kPanelDeviceCode = 7;
constexpr int kPanelItem = 136;
constexpr int kHome = 1;

quint16 twoProcessFreeUdpPort()
{
    // Free on both loopback addresses the two processes bind.
    for (int i = 0; i < 20; ++i) {
        QUdpSocket a;
        if (!a.bind(QHostAddress::LocalHost, 0))
            continue;
        QUdpSocket b;
        if (b.bind(QHostAddress(QStringLiteral("127.0.0.2")), a.localPort()))
            return a.localPort();
    }
    return 0;
}

Json twoProcessReadJsonFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Json::object();
    const std::optional<Json> j = json::parse(f.readAll().toStdString());
    return j && j->is_object() ? *j : Json::object();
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
    void panelRegistersDownloadsAndFollowsChanges();
};

void TestTouchPanelTwoProcesses::panelRegistersDownloadsAndFollowsChanges()
{
    QTemporaryDir panelDir;
    QVERIFY(panelDir.isValid());
    const quint16 boardPort = twoProcessFreeUdpPort();
    QVERIFY(boardPort != 0);
    AppConfig &c = AppConfig::instance();

    // One real broker for both, with the client's built-in broker entries.
    MosquittoProcess broker;
    QVERIFY2(broker.start(MosquittoProcess::builtInListeners()), qPrintable(broker.errorString()));
    c.set("brokers", broker.brokerEntries());
    c.set("mqttTrustStore", broker.caCertificatePath().toStdString());

    // The administrator: the demo home, its local link on 127.0.0.1.
    CloudSession session;
    c.set("documentsDir", (panelDir.path() + "/admin-docs").toStdString());
    c.set("downloadsDir", (panelDir.path() + "/admin-downloads").toStdString());
    c.set("boardBindAddress", "127.0.0.1");
    c.set("boardPort", int(boardPort));
    c.set("boardListenPort", int(boardPort));
    c.set("tpServerBindAddress", "127.0.0.1");
    c.set("tpBroadcastAddress", "127.0.0.2");
    c.set("tpFirstPort", 0);
    c.set("boardLinkLoopbackOnly", true);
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
    services::wireTransports();
    TouchPanelManager::install();
    CommunicationManager::instance().initReceiver();
    QVERIFY(session.signIn());
    std::shared_ptr<Building> home = CloudSession::building(kHome);
    QVERIFY(home);
    QVERIFY(home->isAdmin);
    auto panelItem = std::dynamic_pointer_cast<TouchPanel>(home->findItem(kPanelItem));
    QVERIFY(panelItem);
    QCOMPARE(panelItem->panelKey(), kPanelPk);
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
        p["documentsDir"] = (panelDir.path() + "/docs").toStdString();
        p["downloadsDir"] = (panelDir.path() + "/downloads").toStdString();
        p["mainServer"] = session.emulator.mainUrl().toString().toStdString();
        p["secondServer"] = session.emulator.secondUrl().toString().toStdString();
        p["extraTrustedAuthorities"] = session.emulator.caCertificatePath().toStdString();
        p["brokers"] = broker.brokerEntries();
        p["mqttTrustStore"] = broker.caCertificatePath().toStdString();
        QFile f(profile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(json::dump(p)));
    }
    const QString identityFile = panelDir.path() + "/docs/tpConfig";
    const QString panelDatabase = panelDir.path() + "/downloads/tpDB";
    const QString panelStore = panelDir.path() + "/data/settings.json";
    QVERIFY(!QFile::exists(identityFile));
    QProcess panel;
    QByteArray output; // the panel's prints, for the failure messages
    panel.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&panel, &QProcess::readyRead, &panel, [&] { output += panel.readAll(); });
    panel.start(QStringLiteral(QUORVEL_APP_BINARY),
                {QStringLiteral("--config"), profile, QStringLiteral("--data-dir"), panelDir.path() + "/data",
                 QStringLiteral("--touch-panel"), QStringLiteral("--quit-after"), QStringLiteral("400000")});
    QVERIFY2(panel.waitForStarted(10000), qPrintable(panel.errorString()));
    // However the test ends, the panel process ends with it.
    struct PanelStopper
    {
        QProcess &process;
        ~PanelStopper() { stop(); }
        void stop()
        {
            if (process.state() == QProcess::NotRunning)
                return;
            process.terminate();
            if (!process.waitForFinished(10000)) {
                process.kill();
                process.waitForFinished(5000);
            }
        }
    } stopper{panel};

    // Registration: the board asks for the identity and assigns the one the
    // home knows the panel by, from its own address. The page takes commands
    // only once it is open, so the board tries again until the identity is
    // written.
    {
        const Json registerPanel{{"cmd", "registerPanel"},
                                 {"to", QStringLiteral("127.0.0.2:%1").arg(boardPort).toStdString()},
                                 {"uid", kPanelUid.toStdString()},
                                 {"pk", kPanelPk.toStdString()},
                                 {"qrCode", kPanelQr.toStdString()},
                                 {"deviceCode", kPanelDeviceCode}};
        QElapsedTimer waited;
        waited.start();
        bool written = false;
        while (!written && waited.elapsed() < 120000 && panel.state() == QProcess::Running) {
            const std::optional<Json> answer = board.control(registerPanel);
            QVERIFY(answer && answer->value("ok", false));
            written = QTest::qWaitFor([&] { return QFileInfo(identityFile).size() > 0; }, 2000);
        }
        QVERIFY2(written, output.constData());
        QVERIFY(board.waitForFrame(QStringLiteral("out"), QStringLiteral("COMM_TP_REGISTER")));
    }
    // The identity file holds the assigned identity, enciphered.
    c.set("documentsDir", (panelDir.path() + "/docs").toStdString());
    TouchPanelRegistration identity;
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
    c.set("documentsDir", (panelDir.path() + "/admin-docs").toStdString());

    // Heard from the panel's own address under its registered identity,
    // answered, served, downloaded.
    QTRY_VERIFY_WITH_TIMEOUT(panelItem->isOnline, 60000);
    QCOMPARE(panelItem->ip, QHostAddress(QStringLiteral("127.0.0.2")));
    QVERIFY(panelItem->listening());
    QVERIFY(panelItem->port > 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(panelDatabase) && QFileInfo(panelDatabase).size() > 0, 60000);

    // The panel signed in with what it read and keeps it enciphered, in panel mode.
    const auto storedKeys = [&panelStore] { return twoProcessReadJsonFile(panelStore); };
    QTRY_VERIFY2_WITH_TIMEOUT(storedKeys().contains("user"), output.constData(), 60000);
    QCOMPARE(storedKeys().value("isTP", std::string()), std::string("true"));
    QVERIFY(storedKeys().dump().find("Demo home") == std::string::npos);

    // What it keeps of the download is sealed and exactly what it was served.
    {
        c.set("downloadsDir", (panelDir.path() + "/downloads").toStdString());
        TouchPanelManager &m = TouchPanelManager::instance();
        const TouchPanelRegistration saved = m.registration;
        m.registration = identity;
        const std::optional<QByteArray> opened = m.readDatabase();
        m.registration = saved;
        c.set("downloadsDir", (panelDir.path() + "/admin-downloads").toStdString());
        QVERIFY2(opened, output.constData());
        QVERIFY(panelItem->database);
        QCOMPARE(*opened, *panelItem->database);
        QFile raw(panelDatabase);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(!raw.readAll().contains("Demo home"));
    }

    // The building it shows: the home alone, with exactly the access granted.
    {
        const TwoProcessPanelView shown = twoProcessPanelView(twoProcessStoredAccount(storedKeys()));
        QVERIFY2(shown.access, output.constData());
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
        ItemObject object(panelItem);
        TouchPanelAccess access;
        access.setItem(&object);
        access.toggleRegion(202);
        access.toggleRegion(203);
        changed = panelItem->config;
        QCOMPARE(changed.regions, std::vector<int>({201, 203}));
        QSignalSpy saved(&access, &TouchPanelAccess::saved);
        QSignalSpy failed(&access, &TouchPanelAccess::failed);
        access.save();
        QTRY_VERIFY_WITH_TIMEOUT(saved.count() + failed.count() > 0, 60000);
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
        QTRY_VERIFY2_WITH_TIMEOUT(shownNow().regionsShown == std::set<int>({201, 203}), output.constData(), 60000);
        const TwoProcessPanelView shown = shownNow();
        QVERIFY(shown.access && *shown.access == changed);
        QCOMPARE(shown.buildings, std::vector<int>({kHome}));
        // Downloaded again from the cloud: the administrator's synchronisation and the panel's.
        QVERIFY(session.requestCount(QStringLiteral("/api/synchronization")) >= syncsBefore + 2);
    }

    // A new token reaches the panel through the broker, sealed under its
    // key: the panel keeps it in its stored account.
    const std::string signedInAs = storedKeys().value("user", std::string());
    Auth::instance().user()->token = QStringLiteral("renewed-token-for-the-panel");
    QTRY_VERIFY_WITH_TIMEOUT((panelItem->sendToken(), storedKeys().value("user", std::string()) != signedInAs),
                             60000);
    QCOMPARE(twoProcessStoredAccount(storedKeys()).value("token", std::string()),
             std::string("renewed-token-for-the-panel"));
    QVERIFY(storedKeys().dump().find("renewed-token") == std::string::npos);
    stopper.stop();
}

QTEST_MAIN(TestTouchPanelTwoProcesses)
#include "tst_touch_panel_two_processes.moc"
