// A board reached only through a broker: the client, a real broker and the
// board emulator in broker mode, end to end.

#include "mqtt_test_support.h"

#include "constants/app_config.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "services/transport_wiring.h"
#include "models/item.h"
#include "support/board_emulator_process.h"
#include "support/mosquitto_process.h"
#include "widgets/dialogs/building_settings/clock_tab.h"
#include "widgets/dialogs/building_settings/wifi_tab.h"

#include "classes/storage_manager.h"
#include "support/test_dirs.h"
#include "services/session.h"

#include <QTest>
#include "support/test_session.h"

using namespace mqtttest;

namespace {
// Upper bound of each single wait, in milliseconds. A wait ends as soon as its condition holds, so
// 15 s is spent in full only by a failing test.
constexpr int kWaitMs = 15000;

// The emulated side of the home. The uid must also belong to a board of the account fixture,
// because board() looks it up there, and item 101 must exist on both sides for the telegram test
// to find it. The dv of 5 is what the telegram's header is later checked against.
Json description()
{
    Json item{{"id", 101}, {"kind", "swl"}, {"name", "Hall"}, {"state", Json{{"st", 0}}}};
    Json board{{"uid", "QVDEMO000011"}, {"pk", "0123456789abcdef"}, {"id", 11}, {"main", true},
               {"dv", 5}, {"uv", 3}, {"items", Json::array({item})}};
    return Json{{"boards", Json::array({board})}};
}
} // namespace

// Commands leave the client's session through its MQTT server, pass a real broker process and
// reach the emulated board, whose answers return the same way. One broker, one emulator and one
// signed-in session serve all the tests. Qt Test runs the slots in declaration order between
// initTestCase and cleanupTestCase, and a failed QVERIFY in initTestCase keeps the tests from
// running. The tests check both ends: the emulator's frame log for what was sent, and the client's
// objects for what was understood.
class TestMqttBoardEmulator : public QObject
{
    Q_OBJECT

    TestSession m_session; // the test's own settings and store
    std::unique_ptr<ScopedDataDir> m_dataDir; // the store never reaches the user's own

    MosquittoProcess m_broker;
    BoardEmulatorProcess m_board;
    MQTTServer *m_server = nullptr; // owned by the communication manager

private slots:
    void initTestCase()
    {
        m_dataDir = std::make_unique<ScopedDataDir>();
        QVERIFY2(m_broker.start(MosquittoProcess::builtInListeners()),
                 qPrintable(m_broker.errorString()));
        // The board logs in through the first listener only, while the client below is given the
        // broker's whole list of entries.
        const MosquittoProcess::Listener brennow = m_broker.listeners()[0];
        const QString passwordFile = m_board.workDir() + QStringLiteral("/broker-password");
        QFile file(passwordFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(brennow.password.toUtf8() + "\n");
        // Closing flushes the buffered password to disk; the emulator started next could otherwise
        // find an empty file.
        file.close();
        QVERIFY2(m_board.start(description(),
                               {QStringLiteral("--broker"),
                                QStringLiteral("127.0.0.1:%1").arg(brennow.port),
                                QStringLiteral("--broker-ca"), m_broker.caCertificatePath(),
                                QStringLiteral("--broker-user"), brennow.username,
                                QStringLiteral("--broker-password-file"), passwordFile}),
                 qPrintable(m_board.errorString()));

        AppConfig &config = m_session.settings();
        config.brokers = m_broker.brokerEntries();
        config.mqttTrustStore = m_broker.caCertificatePath();
        // Nothing of this test may leave loopback, whatever the local link does.
        config.boardLinkLoopbackOnly = true;
        // Walks three settings through pointers to members, so the multicast, access point and
        // broadcast addresses all become 127.0.0.1.
        for (QString AppConfig::*address : {&AppConfig::boardMulticastAddress, &AppConfig::boardAccessPointAddress,
                                             &AppConfig::boardBroadcastAddress})
            config.*address = QStringLiteral("127.0.0.1");
        // The account has to be in place before the server is initialized, and board() reads the
        // signed-in user's devices in every test.
        signIn();

        auto server = std::make_unique<MQTTServer>(m_session.settings(), m_session);
        services::wireBoardRouter(*server);
        // Taken before the move below, which leaves the local unique_ptr empty.
        m_server = server.get();
        m_session.links().setMqttServer(std::move(server));
        int subscribed = 0;
        connect(m_server, &MQTTServer::clientSubscribed, this, [&subscribed](MQTTBase *) { ++subscribed; });
        m_server->initialize();
        QTRY_COMPARE_WITH_TIMEOUT(subscribed, 2, kWaitMs);
    }

    void cleanupTestCase()
    {
        // Gives up the server before the account is signed out; m_server must not be used from
        // here on.
        m_session.links().setMqttServer(nullptr);
        m_session.auth().setUser(nullptr);
    }

    void brokerLoginAfterConnecting()
    {
        // Scheduled 1 s after the connection: reaches the board, whose
        // answer on its user topic raises the broker link.
        QVERIFY(m_board.waitForFrame(QStringLiteral("in"), QStringLiteral("COMM_MQTT_LOGIN"), kWaitMs));
        const auto reply = m_board.waitForFrame(QStringLiteral("out"), QStringLiteral("COMM_MQTT_LOGIN"), kWaitMs);
        QVERIFY(reply);
        QCOMPARE(reply->value("topic", ""), std::string("QVDEMO000011/Users/1001"));
        // The log shows that the board has sent its answer, not that the client has handled it, so
        // the flag is polled while the event loop runs.
        QTRY_VERIFY_WITH_TIMEOUT(board("QVDEMO000011")->serverConnected(), kWaitMs);
    }

    void telegramThroughTheBroker()
    {
        const auto b = board("QVDEMO000011");
        // With no local connection, a telegram that arrives can't have relied on the board being
        // on the network.
        QVERIFY(!b->networkConnected());
        std::shared_ptr<Item> hall;
        for (const auto &i : b->items())
            if (i->id == 101)
                hall = i;
        QVERIFY(hall);
        int views = 0;
        // Declared after views and so destroyed before it, which cuts the connection while the
        // counter still exists.
        QObject counting; // the count ends with this test
        QObject::connect(&*hall, &Item::stateChanged, &counting, [&views]() { ++views; });

        COMM_BR_SEND_TELEGRAM telegram;
        telegram.packets.push_back(Json{{"id", 101}, {"com", 1}, {"st", 1}});
        // Taken before sending, so that frames logged earlier can't satisfy the waits below.
        const std::size_t from = m_board.log().size();
        m_session.links().send(telegram, b.get(), ConnectionMode::Internet);

        const auto in = m_board.waitForFrame(QStringLiteral("in"),
                                             QStringLiteral("COMM_BR_SEND_TELEGRAM"), kWaitMs, from);
        QVERIFY(in);
        QCOMPARE(in->value("topic", ""), std::string("QVDEMO000011/Building"));
        QCOMPARE((*in)["header"]["id"].get<int>(), 1001);
        QCOMPARE((*in)["header"]["dv"].get<int>(), 5);
        // Comparing the whole array as text also fails on an extra packet or an added field.
        QCOMPARE(json::dump((*in)["body"]["packets"]),
                 json::dump(Json::array({Json{{"id", 101}, {"com", 1}, {"st", 1}}})));
        QVERIFY(m_board.waitForFrame(QStringLiteral("out"), QStringLiteral("COMM_BR_UPDATE_ITEM"),
                                     kWaitMs, from));
        // Only a change is required, not an exact number, since one report may signal more than
        // once.
        QTRY_VERIFY_WITH_TIMEOUT(views > 0, kWaitMs);
        QCOMPARE(b->connectionMode(), ConnectionMode::Internet);
    }

    // The Wi-Fi and clock commands of the settings tabs reach a board that
    // is only reachable through the broker, and its answers come back.
    void wifiAndClockThroughTheBroker()
    {
        const auto b = board("QVDEMO000011");
        QVERIFY(!b->networkConnected());
        const std::shared_ptr<Building> building = b->getBuilding();
        QVERIFY(building);

        WifiTab wifi(m_session, building);
        // Moved forward before each request in this test, so each wait sees only frames that
        // follow its own request.
        std::size_t from = m_board.log().size();
        QVERIFY(wifi.refresh());
        const auto info = m_board.waitForFrame(QStringLiteral("in"), QStringLiteral("COMM_SYS_WIFI_INFO"), kWaitMs,
                                               from);
        QVERIFY(info);
        QCOMPARE(info->value("topic", ""), std::string("QVDEMO000011/Building"));
        QTRY_VERIFY_WITH_TIMEOUT(wifi.answered(), kWaitMs);

        ClockTab clock(m_session, building);
        clock.setAsksServer(false);
        from = m_board.log().size();
        clock.start();
        const auto get = m_board.waitForFrame(QStringLiteral("in"), QStringLiteral("COMM_SYS_GET_TIME"), kWaitMs,
                                              from);
        QVERIFY(get);
        QCOMPARE(get->value("topic", ""), std::string("QVDEMO000011/Building"));
        // The board's time has to be processed by the tab before synchronize() is called below.
        QTRY_VERIFY_WITH_TIMEOUT(clock.canSynchronize(), kWaitMs);

        from = m_board.log().size();
        QVERIFY(clock.synchronize());
        clock.serverAnswered(QString()); // no server here: the computer's clock stands in
        const auto set = m_board.waitForFrame(QStringLiteral("in"), QStringLiteral("COMM_SYS_SET_TIME"), kWaitMs,
                                              from);
        QVERIFY(set);
        QCOMPARE(set->value("topic", ""), std::string("QVDEMO000011/Building"));
        // Only the presence of the day is checked, as its value depends on when the test runs.
        QVERIFY((*set)["body"].contains("day"));
        QVERIFY(m_board.waitForFrame(QStringLiteral("out"), QStringLiteral("COMM_SYS_SET_TIME"), kWaitMs, from));
    }
};

// Runs on a QCoreApplication, so the tab classes used here must not create widgets, which need a
// QApplication.
QTEST_GUILESS_MAIN(TestMqttBoardEmulator)
#include "tst_mqtt_board_emulator.moc"
