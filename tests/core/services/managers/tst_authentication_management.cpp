// The session with the boards: login results, keep-alives, network devices,
// database version checks, and the database and broker settings uploads
// against the board emulator.

#include "../../models/communications/link_fixture.h"
#include "../../models/model_fixture.h"

#include "classes/storage_manager.h"
#include "logger/logger_controller.h"
#include "models/communications/commands/system/system_commands.h"
#include "services/main_service.h"
#include "services/session.h"
#include "services/managers/authentication_management.h"
#include "support/account_stand_in.h"
#include "support/fake_clock.h"
#include "support/test_dirs.h"
#include "services/session.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include "support/test_session.h"

using namespace link_fixture;

namespace {

Json loginReply(int r, const QString &uid, int dv = 5, int uv = 3, int sv = 2)
{
    return Json{{"r", r},      {"uv", uv},          {"uid", uid.toStdString()}, {"id", 1001},
                {"dv", dv},    {"sv", sv},          {"boardId", uid.toStdString()},
                {"isLinked", 0},
                {"location", Json{{"valid", 1}, {"latitude", 35.7}, {"longitude", 51.4}}}};
}

// Each keep-alive a board sends carries a later tick of its clock.
Json pingReply(int r, const QString &uid, int dv = 5, int uv = 3, int sv = 2)
{
    static int tick = 0;
    return Json{{"r", r}, {"tick", ++tick}, {"dv", dv}, {"uv", uv}, {"id", 1001},
                {"boardId", uid.toStdString()}, {"sv", sv}, {"isLinked", 1}};
}

int countOf(const std::vector<model_fixture::Sent> &sent, CommandTypes type)
{
    int n = 0;
    for (const auto &s : sent)
        n += s.type == type;
    return n;
}

} // namespace

class TestAuthenticationManagement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loginAcceptedAsksForStatesThenNetworkDevices();
    void loginAcceptedReadsTheLocation_data();
    void loginAcceptedReadsTheLocation();
    void loginRefused_data();
    void loginRefused();
    void pingOfUnconfirmedAndSecondaryBoards();
    void networkDevicesSetAndClearAddresses();
    void newerBoardDatabaseSynchronisesOncePerRun();
    void brokerSessionReplies();
    void identityThroughTheRouter_data();
    void identityThroughTheRouter();

    void firstPingUploadsTheDatabaseUntilOneSucceeded();
    void settingsUploadedOnlyToAnOlderBoard_data();
    void settingsUploadedOnlyToAnOlderBoard();

private:
    AuthenticationManagement &auth() { return *m_session->replies().authenticationManagement; }

    std::unique_ptr<ScopedDataDir> m_dir;
    BoardEmulatorProcess emulator;
    Home h;
    // The boards read the session's clock, which also holds the delayed
    // steps until the test runs them: the session of the whole case.
    FakeClock *m_clock = nullptr;
    std::unique_ptr<Session> m_session;
    qint64 now() const { return m_clock->nowMs(); }
    void later(qint64 ms) { m_clock->setNow(m_clock->nowMs() + ms); }
    // Waits for `done` while a transfer runs: file-data frames are paced 1 ms
    // apart on the session's clock, which moves on by that much each round.
    bool transferEnds(const std::function<bool()> &done)
    {
        return QTest::qWaitFor([&] {
            m_clock->advance(Communication::kFramePacingMs);
            return done();
        }, 10000);
    }
};

void TestAuthenticationManagement::initTestCase()
{
    auto clock = std::make_unique<FakeClock>();
    m_clock = clock.get();
    m_session = std::make_unique<TestSession>(std::move(clock)); // first: the folder is its setting
    m_dir = std::make_unique<ScopedDataDir>();
    m_session->store().init();
    QVERIFY2(emulator.start(emulatedBuilding(),
                            {QStringLiteral("--files-dir"), emulator.workDir()}, kMainHost),
             qPrintable(emulator.errorString()));
}

void TestAuthenticationManagement::init()
{
    m_session->replies().reset();
    m_session->store().remove(QStringLiteral("forceDbUpdate"));
    m_clock->drop();
    configureLoopback(emulator.port());
    h = signIn();
    h.building->users_version = 3;
    h.main->dv = 5;
    h.main->setIp(QHostAddress(kMainHost));
    m_session->mainService().serverConfigText.reset();
    m_session->links().localUDP().stopListening();
    m_session->links().initReceiver();
    QVERIFY(m_session->links().localUDP().isBound());
}

void TestAuthenticationManagement::cleanup()
{
    m_session->links().stopListening();
    signOut();
    m_session->auth().useStandIn(nullptr);
    m_session->auth().lastSyncTime.reset();
    m_session->settings().reset();
}

void TestAuthenticationManagement::cleanupTestCase()
{
    QVERIFY(emulator.stop());
    m_dir.reset();
    m_session.reset();
}

void TestAuthenticationManagement::loginAcceptedAsksForStatesThenNetworkDevices()
{
    m_session->store().writeString(QStringLiteral("forceDbUpdate"), QStringLiteral("true"));
    model_fixture::Recorder rec;
    QString loggedIn;
    QObject view;
    connect(&auth(), &AuthenticationManagement::loggedIn, &view,
            [&](const QString &uid) { loggedIn = uid; });
    h.main->setUserBlocked(true);
    const QHostAddress sender(QStringLiteral("127.0.0.9"));

    auth().handleCommand(*h.main, ReceivedCommand(frame(CommandTypes::COMM_SYS_LOGIN)),
                         loginReply(0, kMainUid), sender);

    QCOMPARE(loggedIn, kMainUid);
    QVERIFY(!h.main->userBlocked());
    QVERIFY(h.main->networkConnected());
    QVERIFY(h.main->loginConfirmed);
    QCOMPARE(h.main->boardDv, 5);
    QCOMPARE(h.main->boardSv, 2);
    QCOMPARE(h.building->uv, 3);
    QVERIFY(!h.main->isLinked);
    QCOMPARE(*h.main->ip(), sender);
    QVERIFY(h.main->timerDisconnectActive());
    h.main->timerDisconnectStop();
    // The states at once, the network devices only 3 s later.
    QCOMPARE(countOf(rec.sent, CommandTypes::COMM_BR_GET_ALL_ITEM_STATES), 1);
    QCOMPARE(countOf(rec.sent, CommandTypes::COMM_SYS_NET_DEVICES), 0);
    QCOMPARE(m_clock->delays(), QList<int>{3000});
    m_clock->runDue(3000);
    QCOMPARE(countOf(rec.sent, CommandTypes::COMM_SYS_NET_DEVICES), 1);
    QCOMPARE(rec.sent.back().board, 11);
    // Equal versions with the flag stored: nothing to upload.
    QVERIFY(currentSession().transfers().entries().empty());

    // A reply for a board the user does not have changes nothing (but the
    // waiting dialog still hears of it).
    rec.sent.clear();
    auth().handleCommand(*h.main, ReceivedCommand(frame(CommandTypes::COMM_SYS_LOGIN)),
                         loginReply(0, QStringLiteral("ffffffffffffffffffffffff")), sender);
    QVERIFY(rec.sent.empty());
    // Without a sender address a login reply is ignored.
    loggedIn.clear();
    auth().handleCommand(*h.main, ReceivedCommand(frame(CommandTypes::COMM_SYS_LOGIN)),
                         loginReply(0, kMainUid));
    QVERIFY(loggedIn.isEmpty());
}

void TestAuthenticationManagement::loginAcceptedReadsTheLocation_data()
{
    QTest::addColumn<int>("valid");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<bool>("hasLocation");
    QTest::addColumn<double>("expectedLatitude");
    QTest::newRow("valid position") << 1 << 35.7 << 51.4 << true << 35.7;
    QTest::newRow("latitude 91 keeps the old one") << 1 << 91.0 << 51.4 << true << 10.0;
    QTest::newRow("longitude -181 keeps the old one") << 0 << 35.7 << -181.0 << false << 10.0;
    QTest::newRow("not valid, position still taken") << 0 << -12.5 << 20.0 << false << -12.5;
}

void TestAuthenticationManagement::loginAcceptedReadsTheLocation()
{
    QFETCH(int, valid);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(bool, hasLocation);
    QFETCH(double, expectedLatitude);
    m_session->store().writeString(QStringLiteral("forceDbUpdate"), QStringLiteral("true"));
    model_fixture::Recorder rec;
    h.building->location = GeoPosition{10.0, 20.0};
    Json reply = loginReply(0, kMainUid);
    reply["location"] = Json{{"valid", valid}, {"latitude", latitude}, {"longitude", longitude}};
    auth().handleLoginCommand(reply, QHostAddress(kMainHost));
    h.main->timerDisconnectStop();
    QCOMPARE(h.building->hasLocation, hasLocation);
    QVERIFY(h.building->location);
    QCOMPARE(h.building->location->latitude, expectedLatitude);
}

void TestAuthenticationManagement::loginRefused_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("uv");
    QTest::addColumn<bool>("confirmedAfter");
    QTest::addColumn<bool>("addressTaken");
    QTest::addColumn<int>("logins");
    QTest::newRow("5, board knows this user") << 5 << 3 << false << false << 1;
    QTest::newRow("6, board knows this user") << 6 << 3 << true << true << 0;
    QTest::newRow("5, board's users older") << 5 << 2 << true << false << 1;
    QTest::newRow("6, board's users older") << 6 << 2 << true << true << 1;
}

void TestAuthenticationManagement::loginRefused()
{
    QFETCH(int, r);
    QFETCH(int, uv);
    QFETCH(bool, confirmedAfter);
    QFETCH(bool, addressTaken);
    QFETCH(int, logins);
    model_fixture::Recorder rec;
    h.main->loginConfirmed = true;
    h.main->setIp(std::nullopt);
    const QHostAddress sender(kMainHost);

    auth().handleLoginCommand(loginReply(r, kMainUid, 5, uv), sender);

    QVERIFY(h.main->userBlocked());
    QCOMPARE(h.main->connectionMode(), ConnectionMode::Blocked);
    QCOMPARE(h.main->loginConfirmed, confirmedAfter);
    QCOMPARE(h.main->ip().has_value(), addressTaken);
    QCOMPARE(countOf(rec.sent, CommandTypes::COMM_SYS_LOGIN), logins);
    QCOMPARE(countOf(rec.sent, CommandTypes::COMM_BR_GET_ALL_ITEM_STATES), 0);
}

void TestAuthenticationManagement::pingOfUnconfirmedAndSecondaryBoards()
{
    m_session->store().writeString(QStringLiteral("forceDbUpdate"), QStringLiteral("true"));
    model_fixture::Recorder rec;
    const int logsBefore = m_session->logger().getLogs(7).size();

    // The main board was never logged in: the ping asks for a login instead.
    auth().handlePingCommand(*h.main, pingReply(0, kMainUid), QHostAddress(kMainHost));
    QVERIFY(!h.main->networkConnected());
    QCOMPARE(countOf(rec.sent, CommandTypes::COMM_SYS_LOGIN), 1);
    QCOMPARE(*h.main->ip(), QHostAddress(kMainHost));
    QCOMPARE(m_session->logger().getLogs(7).size(), logsBefore + 1);
    QCOMPARE(m_session->logger().getLogs(7).back().text, QStringLiteral("Ping"));

    // A confirmed main board becomes connected.
    h.main->loginConfirmed = true;
    later(10'000); // past the login throttle
    auth().handlePingCommand(*h.main, pingReply(0, kMainUid), QHostAddress(kMainHost));
    QVERIFY(h.main->networkConnected());

    // A secondary board of a building with a main board is connected by its ping.
    h.second->setIp(QHostAddress(kSecondHost));
    auth().handlePingCommand(*h.second, pingReply(0, kSecondUid), QHostAddress(kSecondHost));
    QVERIFY(h.second->networkConnected());

    // A failed ping changes nothing.
    h.second->setNetworkConnected(false);
    auth().handlePingCommand(*h.second, pingReply(1, kSecondUid), QHostAddress(kSecondHost));
    QVERIFY(!h.second->networkConnected());
    // A malformed one neither.
    auth().handlePingCommand(*h.second, Json{{"r", 0}}, QHostAddress(kSecondHost));
    QVERIFY(!h.second->networkConnected());
}

void TestAuthenticationManagement::networkDevicesSetAndClearAddresses()
{
    h.main->setIp(QHostAddress(kMainHost));
    h.second->setIp(QHostAddress(kSecondHost));
    auto reply = [](Json devices, Json items) {
        return Json{{"r", 0}, {"netItems", std::move(items)}, {"netDevices", std::move(devices)}};
    };
    auto entry = [](int id, const char *ip) {
        return Json{{"id", id}, {"ip", ip}, {"connected", true}};
    };

    // Board 11 listed with 0.0.0.0 keeps its address; board 12 not listed loses it.
    h.main->noteAsked(CommandTypes::COMM_SYS_NET_DEVICES); // each answers a request of ours
    auth().handleCommand(*h.main, ReceivedCommand(frame(CommandTypes::COMM_SYS_NET_DEVICES)),
                         reply(Json::array({entry(11, "0.0.0.0")}), Json::array()));
    QCOMPARE(*h.main->ip(), QHostAddress(kMainHost));
    QVERIFY(!h.second->ip());

    // Listed with an address: taken and connected.
    h.second->localMissCount = 3;
    h.main->noteAsked(CommandTypes::COMM_SYS_NET_DEVICES); // each answers a request of ours
    auth().handleCommand(*h.main, ReceivedCommand(frame(CommandTypes::COMM_SYS_NET_DEVICES)),
                         reply(Json::array({entry(11, "0.0.0.0"), entry(12, "127.0.0.7")}),
                               Json::array()));
    QCOMPARE(*h.second->ip(), QHostAddress(QStringLiteral("127.0.0.7")));
    QVERIFY(h.second->networkConnected());
    QCOMPARE(h.second->localMissCount, 0);

    // An item with its own address gives it to its board.
    h.second->setNetworkConnected(false);
    h.main->noteAsked(CommandTypes::COMM_SYS_NET_DEVICES); // each answers a request of ours
    auth().handleCommand(*h.main, ReceivedCommand(frame(CommandTypes::COMM_SYS_NET_DEVICES)),
                         Json{{"r", 0}, {"netItems", Json::array({entry(201, "127.0.0.8")})}});
    QCOMPARE(*h.second->ip(), QHostAddress(QStringLiteral("127.0.0.8")));
    QVERIFY(h.second->networkConnected());

    // A failed reply, or an address that cannot be read, stops there.
    h.main->noteAsked(CommandTypes::COMM_SYS_NET_DEVICES); // each answers a request of ours
    auth().handleCommand(*h.main, ReceivedCommand(frame(CommandTypes::COMM_SYS_NET_DEVICES)),
                         Json{{"r", 1}, {"netDevices", Json::array()}});
    QVERIFY(h.main->ip());
    h.main->noteAsked(CommandTypes::COMM_SYS_NET_DEVICES); // each answers a request of ours
    auth().handleCommand(*h.main, ReceivedCommand(frame(CommandTypes::COMM_SYS_NET_DEVICES)),
                         reply(Json::array({entry(11, "not an address"), entry(12, "127.0.0.9")}),
                               Json::array()));
    QCOMPARE(*h.second->ip(), QHostAddress(QStringLiteral("127.0.0.8")));
}

void TestAuthenticationManagement::newerBoardDatabaseSynchronisesOncePerRun()
{
    m_session->store().writeString(QStringLiteral("forceDbUpdate"), QStringLiteral("true"));
    int syncs = 0;
    m_session->auth().useStandIn(takesSync([&](std::function<void()>) { ++syncs; }));
    h.main->dv = 5;

    auth().checkVersion(6, *h.main);
    QCOMPARE(syncs, 1);
    QVERIFY(currentSession().transfers().entries().empty());

    // A further board of a building with a main board is not compared.
    auth().checkVersion(6, *h.second);
    QCOMPARE(syncs, 1);

    // Once this run has synchronised, a newer board triggers nothing more.
    m_session->auth().lastSyncTime = QDateTime::currentDateTimeUtc();
    auth().checkVersion(6, *h.main);
    QCOMPARE(syncs, 1);
}

void TestAuthenticationManagement::brokerSessionReplies()
{
    model_fixture::Recorder rec;
    m_session->store().writeString(QStringLiteral("forceDbUpdate"), QStringLiteral("true"));
    const Json login{{"id", 1001}, {"dv", 5}, {"uv", 4}, {"sv", 2}, {"r", 0}, {"tick", 777}};

    h.main->mqttLoginSentAt = now(); // it answers a login of ours
    auth().handleMqttLogin(*h.main, text(login), nullptr);
    QVERIFY(h.main->serverConnected());
    QCOMPARE(h.main->boardTick, 777);
    QCOMPARE(h.main->boardTickAt, now());
    QCOMPARE(h.building->uv, 4);
    QCOMPARE(m_session->logger().getLogs(7).back().text, QStringLiteral("MQTT Login"));
    // The states follow 3 s after the first broker login only.
    QCOMPARE(m_clock->pending(), 1);
    m_clock->runDue(3000);
    QCOMPARE(countOf(rec.sent, CommandTypes::COMM_BR_GET_ALL_ITEM_STATES), 1);
    auth().handleMqttLogin(*h.main, text(login), nullptr);
    QCOMPARE(m_clock->pending(), 0);

    // A refused login changes nothing.
    h.main->setServerConnected(false);
    Json refused = login;
    refused["r"] = 5;
    auth().handleMqttLogin(*h.main, text(refused), nullptr);
    QVERIFY(!h.main->serverConnected());

    // Not valid blocks; extend clears the block.
    auth().handleMqttNotValid(*h.main, text(Json{{"user", 1001}, {"r", 0}, {"tick", 800}}));
    QCOMPARE(h.main->connectionMode(), ConnectionMode::Blocked);
    auth().handleMqttExtendConnection(*h.main, text(Json{{"id", 1001}, {"r", 0}, {"tick", 900}}));
    QVERIFY(!h.main->userBlocked());
    QCOMPARE(h.main->boardTick, 900);

    // Ping of the main board: connected through the broker, signal kept.
    auth().handleMqttPing(*h.main, text(Json{{"id", 1001}, {"dv", 5}, {"uv", 4}, {"sv", 2},
                                             {"connType", 3}, {"signal", 21}, {"r", 0}}),
                          nullptr);
    QVERIFY(h.main->serverConnected());
    QCOMPARE(h.main->connType, 3);
    QCOMPARE(h.main->signal, 21);

    // Reconnect request of the main board: broker link dropped, login asked.
    rec.sent.clear();
    later(10'000);
    auth().handleMqttReconnect(*h.main, text(Json{{"r", 0}, {"tick", 1000}}));
    QVERIFY(!h.main->serverConnected());
    // ... of a further board: only its clock.
    h.second->setServerConnected(true);
    auth().handleMqttReconnect(*h.second, text(Json{{"r", 0}, {"tick", 6}}));
    QVERIFY(h.second->serverConnected());
    QCOMPARE(h.second->boardTick, 6);

    // Garbage is swallowed.
    auth().handleMqttPing(*h.main, QStringLiteral("{not json"), nullptr);
    auth().handleMqttLogin(*h.main, QStringLiteral("[]"), nullptr);
}

void TestAuthenticationManagement::identityThroughTheRouter_data()
{
    QTest::addColumn<bool>("enciphered"); // read under the key of the board it came from
    QTest::addColumn<bool>("fromNamed");  // it came from the board it names
    QTest::addColumn<bool>("moved");
    QTest::newRow("under the named board's key") << true << true << true;
    QTest::newRow("under another board's key") << true << false << false;
    QTest::newRow("in clear") << false << true << false;
}

// Through the broker an identity has no sender address: only the key of the
// board it names may move that board's player.
void TestAuthenticationManagement::identityThroughTheRouter()
{
    QFETCH(bool, enciphered);
    QFETCH(bool, fromNamed);
    QFETCH(bool, moved);
    const auto player = addPlayer(*h.building, 301, 12, kSecondUid);
    const Json body{{"hv", "H1"}, {"sv", 1}, {"name", "Music"}, {"ip", "127.0.0.77"},
                    {"version", 1}, {"dv", 2}, {"uv", 3}, {"uid", kSecondUid.toStdString()},
                    {"id", 12}, {"boardId", kSecondUid.toStdString()}, {"com", 1}, {"r", 0}};
    KnxDevice &from = fromNamed ? *h.second : *h.main;
    from.commandParser(ReceivedCommand(frame(CommandTypes::COMM_SYS_GET_INFO, {}, enciphered)),
                       text(body));
    QCOMPARE(player->addresses, moved ? QStringList{"127.0.0.77"} : QStringList());
}

void TestAuthenticationManagement::firstPingUploadsTheDatabaseUntilOneSucceeded()
{
    QVERIFY(m_session->auth().forceDbUpdate());
    QString updated;
    QObject view;
    connect(&auth(), &AuthenticationManagement::databaseUpdated, &view,
            [&](const QString &uid) { updated = uid; });
    h.main->loginConfirmed = true;
    h.main->setNetworkConnected(true);
    const std::size_t mark = emulator.log().size();

    // Versions agree, yet the first ping of this installation uploads.
    auth().handlePingCommand(*h.main, pingReply(0, kMainUid, 5), QHostAddress(kMainHost));
    QCOMPARE(int(currentSession().transfers().entries().size()), 1);
    QCOMPARE(currentSession().transfers().entries().front()->path, QStringLiteral("/0:/db.json"));
    // A second ping while it is pending starts nothing more.
    auth().handlePingCommand(*h.main, pingReply(0, kMainUid, 5), QHostAddress(kMainHost));
    QCOMPARE(int(currentSession().transfers().entries().size()), 1);

    QVERIFY(transferEnds([&] { return !updated.isEmpty(); }));
    QCOMPARE(updated, kMainUid);
    QVERIFY(h.main->dbUploaded);
    QVERIFY(!m_session->auth().forceDbUpdate());
    QVERIFY(m_session->store().containsKey(QStringLiteral("forceDbUpdate")));

    // The board holds the building's database.
    QFile stored(QDir(emulator.workDir()).filePath(kMainUid + QStringLiteral("/0:/db.json")));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QByteArray content = stored.readAll();
    content.chop(1); // the closing zero
    const std::optional<Json> db = json::parse(content.toStdString());
    QVERIFY(db && db->is_object());
    QCOMPARE((*db)["id"].get<int>(), 7);
    QCOMPARE(QString::fromStdString((*db)["uid"].get<std::string>()), kMainUid);
    // The emulator's log comes through a pipe and may trail its UDP answers.
    QVERIFY(QTest::qWaitFor(
        [&] { return !framesOf(emulator, "in", "COMM_FTP_FILE_DATA", mark).empty(); }, 5000));

    // After the success, equal versions upload nothing ...
    auth().handlePingCommand(*h.main, pingReply(0, kMainUid, 5), QHostAddress(kMainHost));
    QVERIFY(currentSession().transfers().entries().empty());
    // ... and an older board database does.
    auth().handlePingCommand(*h.main, pingReply(0, kMainUid, 4), QHostAddress(kMainHost));
    QCOMPARE(int(currentSession().transfers().entries().size()), 1);
    QVERIFY(transferEnds([] { return currentSession().transfers().entries().empty(); }));
}

void TestAuthenticationManagement::settingsUploadedOnlyToAnOlderBoard_data()
{
    QTest::addColumn<int>("boardSv");
    QTest::addColumn<int>("serverSv");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("uploaded");
    QTest::newRow("older board") << 2 << 3 << true << true;
    QTest::newRow("same version") << 3 << 3 << true << false;
    QTest::newRow("newer board") << 4 << 3 << true << false;
    QTest::newRow("settings not loaded") << 2 << 3 << false << false;
}

void TestAuthenticationManagement::settingsUploadedOnlyToAnOlderBoard()
{
    QFETCH(int, boardSv);
    QFETCH(int, serverSv);
    QFETCH(bool, loaded);
    QFETCH(bool, uploaded);
    m_session->store().writeString(QStringLiteral("forceDbUpdate"), QStringLiteral("true"));
    h.user->mqttVersion = serverSv;
    const QString settings = QStringLiteral("{\"version\":%1,\"brokers\":[]}").arg(serverSv);
    if (loaded)
        m_session->mainService().serverConfigText = settings;
    h.main->loginConfirmed = true;
    h.main->setNetworkConnected(true);

    auth().handlePingCommand(*h.main, pingReply(0, kMainUid, 5, 3, boardSv), QHostAddress(kMainHost));
    QCOMPARE(currentSession().transfers().pending(AuthenticationManagement::serverConfigFilePath(), *h.main)
                 != nullptr,
             uploaded);
    if (!uploaded) {
        QVERIFY(!h.main->serverConfigSent);
        return;
    }
    QVERIFY(transferEnds([&] { return h.main->serverConfigSent; }));
    QFile stored(QDir(emulator.workDir()).filePath(kMainUid + QStringLiteral("/0:/serverConfig.txt")));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), settings.toUtf8() + QByteArray(1, '\0'));

    // Offered once per run, even to a board that still reports the old version.
    auth().handlePingCommand(*h.main, pingReply(0, kMainUid, 5, 3, boardSv), QHostAddress(kMainHost));
    QVERIFY(!currentSession().transfers().pending(AuthenticationManagement::serverConfigFilePath(), *h.main));
}

QTEST_MAIN(TestAuthenticationManagement)
#include "tst_authentication_management.moc"
