// Wall touch panels: the registration exchange with a board, the identity
// file, the sealed finds, answers, messages and database, the touch-panel
// item's ports, liveness and server, and the panel's download over loopback.

#include "classes/cipher.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/commands/discovery/discovery_commands.h"
#include "models/communications/communication.h"
#include "models/items/touch_panel/touch_panel.h"
#include "models/items/touch_panel/touch_panel_seal.h"
#include "models/knx_device.h"
#include "models/touch_panel_registration.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/touch_panel_manager.h"
#include "support/kind_fixture.h"
#include "support/test_dirs.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kSerial = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kAssignedUid = QStringLiteral("QV-PNL08fedcba9876543210fedcba9876543210");
const QString kPanelPk = QStringLiteral("Pk0123456789abcd");
const QString kOtherKey = QStringLiteral("Other0123456789a");

Json obj(const char *text) { return *json::parse(std::string(text)); }

quint16 freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// The identity a board assigns: the record under the new uid's identity key.
QString assignedData()
{
    TouchPanelRegistration r;
    r.uid = kAssignedUid;
    r.qrCode = QStringLiteral("QR-77");
    r.pk = kPanelPk;
    r.deviceCode = 7;
    return r.encryptData();
}

QByteArray findFrame(const QString &uid, const QString &key, const char *extra)
{
    COMM_TP_FIND find(uid);
    Json j = find.toJson();
    const Json more = obj(extra);
    for (auto it = more.begin(); it != more.end(); ++it)
        j[it.key()] = it.value();
    // Built by hand: a master may add keys (forceSync) the command does not carry.
    const std::string text = json::dump(j);
    return tp_seal::findFrame(find, key).left(3) + Cipher(key).encrypt(QByteArray::fromStdString(text));
}
} // namespace

class TestTouchPanelManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void registration_data();
    void registration();
    void registrationOnlyWhileThePageIsOpen();
    void identityFile_data();
    void identityFile();
    void seals_data();
    void seals();

    void ports();
    void anyFreePort_data();
    void anyFreePort();
    void liveness_data();
    void liveness();
    void serving_data();
    void serving();
    void replacedPanelClosesItsServer();
    void dialogOpens_data();
    void dialogOpens();

    void panelFinds_data();
    void panelFinds();
    void administratorFinds();
    void downloadOverLoopback();

private:
    std::optional<ScopedDataDir> m_data;
    std::optional<QTemporaryDir> m_folders;
    std::vector<std::pair<QByteArray, QHostAddress>> m_sent;
    std::vector<std::function<void()>> m_scheduled;
};

void TestTouchPanelManager::init()
{
    m_data.emplace();
    m_folders.emplace();
    AppConfig &c = AppConfig::instance();
    c.set("documentsDir", (m_folders->path() + "/docs").toStdString());
    c.set("downloadsDir", (m_folders->path() + "/downloads").toStdString());
    c.set("tpMachineSerial", kSerial.toStdString());
    c.set("tpBroadcastAddress", "127.0.0.1");
    c.set("tpServerBindAddress", "127.0.0.1");
    StorageManager::resetForTesting();
    StorageManager::init();
    TouchPanelManager &m = TouchPanelManager::instance();
    m.registration = TouchPanelRegistration();
    m.registration.setUid();
    m.downloading = false;
    m.setRegistrationOpen(false);
    m_sent.clear();
    m_scheduled.clear();
    m.sendDatagram = [this](const QByteArray &b, const QHostAddress &to) { m_sent.emplace_back(b, to); };
    m.schedule = [this](int, std::function<void()> a) { m_scheduled.push_back(std::move(a)); };
    Auth::instance().isTP = false;
}

void TestTouchPanelManager::cleanup()
{
    TouchPanelManager::instance().stopPing();
    TouchPanel::setFindSender({});
    Auth::instance().isTP = false;
    Auth::instance().setUser(nullptr);
    AppConfig::instance().reset();
    m_folders.reset();
    m_data.reset();
}

// ----- Registration -----

void TestTouchPanelManager::registration_data()
{
    QTest::addColumn<QStringList>("steps");   // "command@address"
    QTest::addColumn<QStringList>("answers"); // "command@address" of what was sent back
    QTest::addColumn<bool>("assigned");

    QTest::newRow("ask, then assign") << QStringList{"2@127.0.0.2", "1@127.0.0.2"}
                                      << QStringList{"2@127.0.0.2", "1@127.0.0.2"} << true;
    QTest::newRow("assign without asking is dropped") << QStringList{"1@127.0.0.2"} << QStringList{} << false;
    QTest::newRow("assign from another address is dropped")
        << QStringList{"2@127.0.0.2", "1@127.0.0.3"} << QStringList{"2@127.0.0.2"} << false;
    QTest::newRow("the later asker is answered")
        << QStringList{"2@127.0.0.2", "2@127.0.0.3", "1@127.0.0.3"}
        << QStringList{"2@127.0.0.2", "2@127.0.0.3", "1@127.0.0.3"} << true;
    QTest::newRow("other commands are ignored") << QStringList{"3@127.0.0.2", "0@127.0.0.2"} << QStringList{} << false;
}

void TestTouchPanelManager::registration()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, answers);
    QFETCH(bool, assigned);
    TouchPanelManager &m = TouchPanelManager::instance();
    m.setRegistrationOpen(true);
    const QString startUid = m.registration.uid;
    QCOMPARE(startUid, "QV-PNL08" + kSerial);
    QCOMPARE(m.registration.pk.size(), 16);

    QStringList got;
    for (const QString &step : steps) {
        const int command = step.section('@', 0, 0).toInt();
        const QHostAddress from(step.section('@', 1));
        Json message{{"command", command}};
        if (command == 1) {
            message["uid"] = kAssignedUid.toStdString();
            message["data"] = assignedData().toStdString();
        }
        const std::size_t before = m_sent.size();
        m.handleRegistrationCommand(message, from);
        for (std::size_t i = before; i < m_sent.size(); ++i) {
            const Json a = *json::parse(m_sent[i].first.toStdString());
            // The board reads the answer as bare JSON, keys in this order.
            QCOMPARE(QStringList(QList<QString>{"uid", "type", "firmware", "result", "command", "data"}),
                     [&a] { QStringList k; for (auto it = a.begin(); it != a.end(); ++it) k << QString::fromStdString(it.key()); return k; }());
            got << QStringLiteral("%1@%2").arg(a["command"].get<int>()).arg(m_sent[i].second.toString());
            // The data is enciphered under the identity key of the uid it names.
            TouchPanelRegistration reader;
            reader.uid = QString::fromStdString(a["uid"].get<std::string>());
            QVERIFY(reader.decryptData(QString::fromStdString(a["data"].get<std::string>())));
            QCOMPARE(reader.uid, m.registration.uid);
        }
    }
    QCOMPARE(got, answers);
    QCOMPARE(m.registration.uid, assigned ? kAssignedUid : startUid);
    QCOMPARE(TouchPanelRegistration::configExists(), assigned);
    if (assigned) {
        // The next start reads the same identity.
        TouchPanelRegistration next;
        next.setUid();
        QVERIFY(next.read());
        QCOMPARE(next.uid, kAssignedUid);
        QCOMPARE(next.pk, kPanelPk);
        QCOMPARE(next.qrCode, QStringLiteral("QR-77"));
        QCOMPARE(next.deviceCode, qint64(7));
        QCOMPARE(next.generateQr(), QStringLiteral("https://quorvel.example/deviceRegister/QR-77"));
        QFile f(TouchPanelRegistration::configPath());
        QCOMPARE(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }
}

void TestTouchPanelManager::registrationOnlyWhileThePageIsOpen()
{
    TouchPanelManager &m = TouchPanelManager::instance();
    m.handleRegistrationCommand(Json{{"command", 2}}, QHostAddress("127.0.0.2"));
    QVERIFY(m_sent.empty());
    m.setRegistrationOpen(true);
    m.handleRegistrationCommand(Json{{"command", 2}}, QHostAddress("127.0.0.2"));
    QCOMPARE(m_sent.size(), std::size_t(1));
    // Reopening forgets who asked: an assignment needs a fresh ask.
    m.setRegistrationOpen(false);
    m.setRegistrationOpen(true);
    m.handleRegistrationCommand(Json{{"command", 1}, {"uid", kAssignedUid.toStdString()},
                                     {"data", assignedData().toStdString()}},
                                QHostAddress("127.0.0.2"));
    QCOMPARE(m_sent.size(), std::size_t(1));
    QVERIFY(!TouchPanelRegistration::configExists());
    // Without a serial there is no identity to send.
    TouchPanelRegistration none;
    QCOMPARE(none.encryptData(), QString());
    QVERIFY(!none.answer(2));
}

void TestTouchPanelManager::identityFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("read");
    const std::string good = json::dump(Json{{"uid", kAssignedUid.toStdString()},
                                             {"data", assignedData().toStdString()}});
    const std::string badData = json::dump(Json{{"uid", kAssignedUid.toStdString()}, {"data", "AAAA"}});
    QTest::newRow("stored identity") << QByteArray::fromStdString(good).toBase64() << true;
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("not base64") << QByteArray("{not base64 at all}") << false;
    QTest::newRow("base64 of no JSON") << QByteArray("aGVsbG8=") << false;
    QTest::newRow("data not under the key") << QByteArray::fromStdString(badData).toBase64() << false;
}

void TestTouchPanelManager::identityFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, read);
    if (!content.isNull()) {
        QDir().mkpath(QFileInfo(TouchPanelRegistration::configPath()).absolutePath());
        QFile f(TouchPanelRegistration::configPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
    }
    TouchPanelRegistration r;
    r.setUid();
    const QString pk = r.pk;
    QCOMPARE(r.read(), read);
    if (read) {
        QCOMPARE(r.uid, kAssignedUid);
        QCOMPARE(r.pk, kPanelPk);
    } else if (content.isNull() || content.startsWith('{') || content == "aGVsbG8=") {
        QCOMPARE(r.uid, "QV-PNL08" + kSerial); // the start identity stays
        QCOMPARE(r.pk, pk);
    }

    // The session's restore in panel mode: a damaged file sends it to the
    // phone sign-in, a missing one keeps this machine's identity for the
    // registration page.
    Auth &auth = Auth::instance();
    TouchPanelManager::install();
    TouchPanel::setPublisher({});
    QVERIFY(auth.touchPanelRegistrationReadHandler);
    QCOMPARE(auth.touchPanelRegistrationReadHandler(), read || content.isNull());
    if (read || content.isNull())
        QCOMPARE(auth.tpUid, read ? kAssignedUid : "QV-PNL08" + kSerial);
    auth.touchPanelIdentityExistsHandler = {};
    auth.touchPanelRegistrationReadHandler = {};
    auth.touchPanelPingStartHandler = {};
}

// ----- Sealed exchanges -----

void TestTouchPanelManager::seals_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("opens");
    COMM_TP_FIND plain(QStringLiteral("P1"));
    plain.fromTP = true;
    QTest::newRow("sealed under the key") << findFrame("P1", kPanelPk, R"({"fromTP":true})") << true;
    QTest::newRow("plain find") << Communication::prepareMessage(plain, QString(), false) << false;
    QTest::newRow("another key") << findFrame("P1", kOtherKey, R"({"fromTP":true})") << false;
    QByteArray cut = findFrame("P1", kPanelPk, R"({"fromTP":true})");
    cut.chop(5);
    QTest::newRow("cut short") << cut << false;
    QByteArray other = findFrame("P1", kPanelPk, R"({"fromTP":true})");
    other[2] = 4; // another command under the same key
    QTest::newRow("not a find") << other << false;
}

void TestTouchPanelManager::seals()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, opens);
    QCOMPARE(bool(tp_seal::openFind(frame, kPanelPk)), opens);

    // Messages and the database: only the same key opens them.
    const QByteArray m = tp_seal::message(Json{{"token", "secret-token"}}, kPanelPk);
    QVERIFY(!m.contains("secret-token"));
    QCOMPARE(json::dump(tp_seal::openMessage(m, kPanelPk).value_or(Json())), std::string(R"({"token":"secret-token"})"));
    QVERIFY(!tp_seal::openMessage(m, kOtherKey));
    QVERIFY(!tp_seal::openMessage(R"({"token":"x"})", kPanelPk));
    const QByteArray db = R"({"token":"secret-token","buildings":[]})";
    const QByteArray sealed = tp_seal::database(db, kPanelPk);
    QVERIFY(!sealed.contains("token"));
    QCOMPARE(tp_seal::openDatabase(sealed, kPanelPk).value_or(QByteArray()), db);
    QVERIFY(!tp_seal::openDatabase(sealed, kOtherKey));
    QVERIFY(!tp_seal::openDatabase(db, kPanelPk));
}

// ----- The administrator's touch-panel item -----

void TestTouchPanelManager::ports()
{
    KindFixture f;
    AppConfig::instance().set("tpFirstPort", 2714); // a test run's default is 0 (see anyFreePort)
    TouchPanel::setNextPort(-1); // read from the setting again
    auto a = f.make(ItemTypes::TouchPanel, 40, 1);
    auto b = f.make(ItemTypes::TouchPanel, 41, 1);
    QCOMPARE(static_cast<TouchPanel &>(*a).port, 2714);
    QCOMPARE(static_cast<TouchPanel &>(*b).port, 2715);
    QVERIFY(static_cast<TouchPanel &>(*a).timerActive());
    // A synchronisation rebuilds both: new objects, new ports.
    a = f.make(ItemTypes::TouchPanel, 40, 1);
    b = f.make(ItemTypes::TouchPanel, 41, 1);
    QCOMPARE(static_cast<TouchPanel &>(*a).port, 2716);
    QCOMPARE(static_cast<TouchPanel &>(*b).port, 2717);
    QCOMPARE(static_cast<TouchPanel &>(*a).ip, QHostAddress("127.0.0.1")); // the broadcast setting
}

void TestTouchPanelManager::anyFreePort_data()
{
    QTest::addColumn<QString>("setting"); // "" = a test run's default
    QTest::newRow("a test run's default") << QString();
    QTest::newRow("0 set") << QStringLiteral("0");
}

void TestTouchPanelManager::anyFreePort()
{
    // Parallel test runs: every server takes a free port of its own, and a
    // find answer tells the port actually bound, never 0.
    QFETCH(QString, setting);
    if (!setting.isEmpty())
        AppConfig::instance().set("tpFirstPort", setting.toInt());
    QCOMPARE(AppConfig::instance().integer("tpFirstPort"), 0);
    KindFixture f;
    f.building->isAdmin = true;
    f.board->pk = kPanelPk;
    TouchPanel::setNextPort(-1);
    // Something already holds the usual first port: nobody minds.
    QTcpServer squatter;
    squatter.listen(QHostAddress::LocalHost, quint16(TouchPanel::FirstPort));
    auto a = f.addItem(ItemTypes::TouchPanel, 40, 1);
    auto b = f.addItem(ItemTypes::TouchPanel, 41, 1);
    auto &first = static_cast<TouchPanel &>(*a);
    auto &second = static_cast<TouchPanel &>(*b);
    QCOMPARE(first.port, 0);
    std::vector<std::pair<QByteArray, QHostAddress>> answers;
    TouchPanel::setFindSender([&answers](const QByteArray &bytes, const QHostAddress &to) { answers.emplace_back(bytes, to); });
    // Heard before its server was opened: it opens now and tells its port.
    first.onUpdateItem(Json{{"uid", "B3"}, {"fromTP", true}, {"ip", "127.0.0.1"}});
    QVERIFY(first.listening());
    QVERIFY(first.port > 0);
    QCOMPARE(answers.size(), std::size_t(1));
    const auto answer = tp_seal::openFind(answers[0].first, kPanelPk);
    QVERIFY(answer);
    QCOMPARE(answer->value("port", -1), first.port);
    QVERIFY(second.prepareSocketForTouchPanel());
    QVERIFY(second.port > 0);
    QVERIFY(second.port != first.port);
    QTcpSocket c;
    c.connectToHost(QHostAddress::LocalHost, quint16(first.port));
    QVERIFY(c.waitForConnected(5000));
    // Not bound and not an administrator: no answer carrying port 0.
    f.building->isAdmin = false;
    auto staff = f.addItem(ItemTypes::TouchPanel, 42, 1);
    static_cast<TouchPanel &>(*staff).onUpdateItem(Json{{"uid", "B3"}, {"fromTP", true}, {"ip", "127.0.0.1"}});
    QCOMPARE(answers.size(), std::size_t(1));
}

void TestTouchPanelManager::liveness_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("silent");
    QTest::addColumn<int>("redraws");
    QTest::newRow("five ticks: still online") << 5 << true << 5 << 0;
    QTest::newRow("sixth tick: offline, one redraw") << 6 << false << 6 << 1;
    QTest::newRow("forty ticks: capped at 30") << 40 << false << 30 << 1;
}

void TestTouchPanelManager::liveness()
{
    QFETCH(int, ticks);
    QFETCH(bool, online);
    QFETCH(int, silent);
    QFETCH(int, redraws);
    KindFixture f;
    auto item = f.make(ItemTypes::TouchPanel, 40, 1);
    auto &panel = static_cast<TouchPanel &>(*item);
    f.board->pk = kPanelPk;
    TouchPanel::setFindSender([](const QByteArray &, const QHostAddress &) {});
    panel.onUpdateItem(obj(R"({"uid":"B3","fromTP":true,"ip":"127.0.0.7"})"));
    QVERIFY(panel.isOnline);
    int count = 0;
    panel.addCallback([&count] { ++count; });
    for (int i = 0; i < ticks; ++i)
        panel.tick();
    QCOMPARE(panel.isOnline, online);
    QCOMPARE(panel.silentTicks, silent);
    QCOMPARE(count, redraws);
    // Offline from the start: ticks at 30 stay there and redraw nothing.
    auto idle = f.make(ItemTypes::TouchPanel, 41, 1);
    int idleCount = 0;
    idle->addCallback([&idleCount] { ++idleCount; });
    static_cast<TouchPanel &>(*idle).tick();
    QCOMPARE(static_cast<TouchPanel &>(*idle).silentTicks, 30);
    QCOMPARE(idleCount, 0);
}

void TestTouchPanelManager::serving_data()
{
    QTest::addColumn<QString>("heardFrom"); // "" never heard
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("served");
    QTest::newRow("the panel's address, online") << "127.0.0.1" << 0 << true;
    QTest::newRow("another address") << "127.0.0.9" << 0 << false;
    QTest::newRow("never heard") << "" << 0 << false;
    QTest::newRow("heard, then silent too long") << "127.0.0.1" << 6 << false;
}

void TestTouchPanelManager::serving()
{
    QFETCH(QString, heardFrom);
    QFETCH(int, ticks);
    QFETCH(bool, served);
    KindFixture f;
    f.building->isAdmin = true;
    f.board->pk = kPanelPk;
    f.user->token = QStringLiteral("secret-token");
    TouchPanel::setNextPort(freePort());
    auto item = f.addItem(ItemTypes::TouchPanel, 40, 1);
    auto &panel = static_cast<TouchPanel &>(*item);
    TouchPanel::setFindSender([](const QByteArray &, const QHostAddress &) {});
    QVERIFY(panel.prepareConfiguration());
    QVERIFY(panel.prepareSocketForTouchPanel());
    if (!heardFrom.isEmpty())
        panel.onUpdateItem(Json{{"uid", "B3"}, {"fromTP", true}, {"ip", heardFrom.toStdString()}});
    for (int i = 0; i < ticks; ++i)
        panel.tick();

    QTcpSocket c;
    QByteArray got;
    connect(&c, &QTcpSocket::readyRead, &c, [&] { got += c.readAll(); });
    c.connectToHost(QHostAddress::LocalHost, quint16(panel.port));
    // The server answers on the event loop: the end of the stream ends the wait.
    QTRY_COMPARE_WITH_TIMEOUT(c.state(), QAbstractSocket::UnconnectedState, 10000);
    got += c.readAll();
    if (!served) {
        QVERIFY(got.isEmpty());
        return;
    }
    // Exactly the snapshot, sealed; nothing of it readable on the wire.
    QVERIFY(!got.contains("secret-token"));
    QCOMPARE(tp_seal::openDatabase(got, kPanelPk).value_or(QByteArray()), *panel.database);
    QVERIFY(panel.database->contains("secret-token"));
}

void TestTouchPanelManager::replacedPanelClosesItsServer()
{
    KindFixture f;
    f.building->isAdmin = true;
    TouchPanel::setNextPort(freePort());
    auto item = f.make(ItemTypes::TouchPanel, 40, 1);
    auto *panel = static_cast<TouchPanel *>(item.get());
    const int port = panel->port;
    QVERIFY(panel->prepareSocketForTouchPanel());
    QVERIFY(panel->listening());
    QVERIFY(panel->timerActive());
    item.reset(); // replaced by a synchronisation
    QTcpServer probe;
    QVERIFY2(probe.listen(QHostAddress::LocalHost, quint16(port)), "the old port is still taken");
    // Support staff get no server.
    f.building->isAdmin = false;
    auto staff = f.make(ItemTypes::TouchPanel, 41, 1);
    QVERIFY(!static_cast<TouchPanel &>(*staff).prepareSocketForTouchPanel());
}

void TestTouchPanelManager::dialogOpens_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("panelMode");
    QTest::addColumn<bool>("opens");
    QTest::newRow("administrator") << true << false << true;
    QTest::newRow("not an administrator") << false << false << false;
    QTest::newRow("on a panel") << true << true << false;
}

void TestTouchPanelManager::dialogOpens()
{
    QFETCH(bool, admin);
    QFETCH(bool, panelMode);
    QFETCH(bool, opens);
    KindFixture f;
    f.building->isAdmin = admin;
    Auth::instance().isTP = panelMode;
    auto item = f.make(ItemTypes::TouchPanel, 40, 1);
    int opened = 0;
    TouchPanel::setDialogOpener([&opened](const TouchPanel &) { ++opened; });
    item->onClick();
    item->onLongClick();
    TouchPanel::setDialogOpener({});
    QCOMPARE(opened, opens ? 1 : 0);
    // The edit form leaves false flags out.
    auto &panel = static_cast<TouchPanel &>(*item);
    panel.config.settings = true;
    QCOMPARE(json::dump(panel.config.toEditJson()), std::string(R"({"scene":"Disable","settings":1,"regions":[]})"));
}

// ----- The panel's side -----

void TestTouchPanelManager::panelFinds_data()
{
    QTest::addColumn<bool>("signedIn");  // a user with building version 3
    QTest::addColumn<bool>("wasPanel");
    QTest::addColumn<QString>("uid");     // "" = this panel's
    QTest::addColumn<QString>("key");     // "" = this panel's
    QTest::addColumn<QString>("extra");
    QTest::addColumn<bool>("panelMode");
    QTest::addColumn<bool>("download");

    const QString master = R"({"fromMaster":true,"forceUpdate":false,"port":2714)";
    QTest::newRow("no user: downloads whatever the version")
        << false << false << "" << "" << master + R"(,"version":1})" << true << true;
    QTest::newRow("same version: no download") << true << true << "" << "" << master + R"(,"version":3})" << true << false;
    QTest::newRow("higher version: download") << true << true << "" << "" << master + R"(,"version":4})" << true << true;
    QTest::newRow("forceSync: download") << true << true << "" << "" << master + R"(,"version":3,"forceSync":true})"
                                         << true << true;
    QTest::newRow("another uid: no panel mode") << false << false << "QV-PNL08other" << "" << master + R"(,"version":4})"
                                                << false << false;
    QTest::newRow("wrongly keyed: dropped") << false << false << "" << kOtherKey << master + R"(,"version":4})" << false
                                            << false;
    QTest::newRow("a panel's own find: nothing") << false << false << "" << "" << QString(R"({"fromTP":true})") << false
                                                 << false;
    QTest::newRow("no port: no download") << false << false << "" << "" << QString(R"({"fromMaster":true})") << true
                                          << false;
}

void TestTouchPanelManager::panelFinds()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, wasPanel);
    QFETCH(QString, uid);
    QFETCH(QString, key);
    QFETCH(QString, extra);
    QFETCH(bool, panelMode);
    QFETCH(bool, download);
    TouchPanelManager &m = TouchPanelManager::instance();
    if (signedIn) {
        auto user = std::make_shared<User>();
        auto b = std::make_shared<Building>(QStringLiteral("Home"), 7);
        b->version = 3;
        user->buildings.push_back(b);
        Auth::instance().setUser(user);
    }
    Auth::instance().isTP = wasPanel;
    const QString self = m.registration.uid;
    const QByteArray frame = findFrame(uid.isEmpty() ? self : uid, key.isEmpty() ? m.registration.boardKey() : key,
                                       extra.toUtf8().constData());
    m.handleTPFind(frame, QHostAddress("127.0.0.4"));
    QCOMPARE(Auth::instance().isTP, panelMode);
    QCOMPARE(StorageManager().readString("isTP") == "true", panelMode && !wasPanel);
    QCOMPARE(m.downloading, download);
    QCOMPARE(m_scheduled.size(), std::size_t(download ? 1 : 0));
    m.downloading = false;
}

void TestTouchPanelManager::administratorFinds()
{
    // Two buildings; the panel's board is in the second.
    KindFixture f(7, 3);
    auto second = std::make_shared<Building>(QStringLiteral("Office"), 8);
    auto board = std::make_shared<KnxDevice>(0x1102, 5, QStringLiteral("QV-PNL08P5"));
    board->pk = kPanelPk;
    second->devices.push_back(board);
    f.user->buildings.push_back(second);
    Item plain;
    plain.id = 60;
    plain.building_id = 8;
    plain.device_id = 5;
    plain.region_id = 1;
    auto item = std::make_shared<TouchPanel>(&plain);
    item->setBuilding(second);
    second->items.push_back(item);
    std::vector<std::pair<QByteArray, QHostAddress>> answers;
    TouchPanel::setFindSender([&answers](const QByteArray &b, const QHostAddress &to) { answers.emplace_back(b, to); });

    TouchPanelManager &m = TouchPanelManager::instance();
    m.handleTPFind(findFrame("QV-PNL08P5", kOtherKey, R"({"fromTP":true})"), QHostAddress("127.0.0.6"));
    QVERIFY(!item->isOnline);
    COMM_TP_FIND plainFind(QStringLiteral("QV-PNL08P5"));
    plainFind.fromTP = true;
    m.handleTPFind(Communication::prepareMessage(plainFind, QString(), false), QHostAddress("127.0.0.6"));
    QVERIFY(!item->isOnline);
    QVERIFY(answers.empty());

    m.handleTPFind(findFrame("QV-PNL08P5", kPanelPk, R"({"fromTP":true})"), QHostAddress("127.0.0.6"));
    QVERIFY(item->isOnline);
    QCOMPARE(item->ip, QHostAddress("127.0.0.6"));
    QCOMPARE(answers.size(), std::size_t(1));
    QCOMPARE(answers[0].second, QHostAddress("127.0.0.6"));
    const auto answer = tp_seal::openFind(answers[0].first, kPanelPk);
    QVERIFY(answer);
    QCOMPARE(QString::fromStdString(json::dump(*answer)),
             QStringLiteral(R"({"uid":"QV-PNL08P5","fromMaster":true,"forceUpdate":false,"version":1,"port":%1})")
                 .arg(item->port));
}

void TestTouchPanelManager::downloadOverLoopback()
{
    // One process plays both ends: the administrator's item serves, the
    // panel's manager downloads and signs in with what it read.
    TouchPanelManager &m = TouchPanelManager::instance();
    KindFixture f;
    f.building->isAdmin = true;
    f.board->uid = m.registration.uid;
    f.board->pk = m.registration.pk;
    f.user->token = QStringLiteral("secret-token");
    TouchPanel::setNextPort(freePort());
    auto item = f.addItem(ItemTypes::TouchPanel, 40, 1);
    auto &panel = static_cast<TouchPanel &>(*item);
    std::vector<std::pair<QByteArray, QHostAddress>> answers;
    TouchPanel::setFindSender([&answers](const QByteArray &b, const QHostAddress &to) { answers.emplace_back(b, to); });
    QVERIFY(panel.prepareConfiguration());
    QVERIFY(panel.prepareSocketForTouchPanel());

    // The panel announces itself; the administrator's client hears it.
    m.ping();
    QCOMPARE(m_sent.size(), std::size_t(1));
    QCOMPARE(m_sent[0].second, QHostAddress("127.0.0.1"));
    m.handleTPFind(m_sent[0].first, QHostAddress::LocalHost);
    QCOMPARE(answers.size(), std::size_t(1));

    // The panel (no user of its own) takes the answer.
    QString signedInWith;
    m.signIn = [&signedInWith](const QString &text) {
        signedInWith = text;
        return true;
    };
    Auth::instance().setUser(nullptr);
    m.handleTPFind(answers[0].first, QHostAddress::LocalHost);
    QVERIFY(Auth::instance().isTP);
    QCOMPARE(m_scheduled.size(), std::size_t(1));
    QSignalSpy done(&m, &TouchPanelManager::downloadFinished);
    m_scheduled[0]();
    QVERIFY(done.wait(10000));
    QCOMPARE(done.at(0).at(0).toBool(), true);
    QCOMPARE(signedInWith.toUtf8(), *panel.database);
    QVERIFY(!m.downloading);
    // Kept sealed and owner-only: not readable as text.
    QFile stored(TouchPanelManager::databasePath());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray raw = stored.readAll();
    QVERIFY(!raw.contains("secret-token"));
    QVERIFY(!raw.contains("buildings"));
    QCOMPARE(stored.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    m.signIn = [](const QString &text) { return Auth::instance().authTouchPanel(text); };
}

QTEST_GUILESS_MAIN(TestTouchPanelManager)
#include "tst_touch_panel_manager.moc"
