// What a sign-in does to the brokers, as main wires the session: the
// sign-in, the synchronisation and the download of the server's broker
// settings each prepare the broker clients, and a real mosquitto on loopback
// counts the connections that makes. Each broker entry gets one client and
// one connection; an entry the server changes gets a new client once, and
// the one it replaces ends in order (no will is published for it).

#include "constants/app_config.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "services/auth.h"
#include "services/main_service.h"
#include "services/session.h"
#include "services/transport_wiring.h"
#include "support/cloud_session.h"
#include "support/mosquitto_process.h"
#include "support/printed_lines.h"
#include "classes/log_throttle.h"
#include "models/communications/mqtt/mqtt_io.h"
#include "models/building.h"
#include "models/user.h"
#include "support/steered_clock.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>
#include "support/test_session.h"

namespace {

constexpr int kWaitMs = 20000;

int linesWith(const QString &text, const QString &part) { return int(text.count(part)); }

// The transports as main wires them, before anybody signs in, with the
// built-in brokers pointed at the test's own.
MQTTServer *wiredToBroker(Session &session, const MosquittoProcess &broker)
{
    session.settings().brokers = broker.brokerEntries();
    session.settings().mqttTrustStore = broker.caCertificatePath();
    services::wireTransports(session);
    return dynamic_cast<MQTTServer *>(session.links().mqttServer());
}

} // namespace

class TestBrokerSignIn : public QObject
{
    Q_OBJECT

private slots:
    void eachBrokerIsJoinedOnce_data();
    void eachBrokerIsJoinedOnce();
    void undecodableFloodFromTheBrokerPrintsAFewLines();
};

void TestBrokerSignIn::eachBrokerIsJoinedOnce_data()
{
    QTest::addColumn<QString>("backupAddress"); // how the server names the second broker's host
    QTest::addColumn<int>("connections");
    QTest::newRow("server settings as built in") << "127.0.0.1" << 2;
    QTest::newRow("server names one broker otherwise") << "localhost" << 3;
}

void TestBrokerSignIn::eachBrokerIsJoinedOnce()
{
    QFETCH(QString, backupAddress);
    QFETCH(int, connections);

    TestSession run(std::make_unique<SteeredClock>());
    MosquittoProcess broker;
    QVERIFY2(broker.start(MosquittoProcess::builtInListeners()), qPrintable(broker.errorString()));
    const MosquittoProcess::Listener brennow = broker.listeners()[0];
    const MosquittoProcess::Listener quorvel = broker.listeners()[1];
    QCOMPARE(brennow.name, QStringLiteral("Brennow"));

    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    auto entry = [](const MosquittoProcess::Listener &l, const QString &host) {
        return Json{{"url", host.toStdString()}, {"port", l.port}, {"username", l.username.toStdString()},
                    {"password", l.password.toStdString()}};
    };
    // The server's "mqtt" is the Quorvel broker, its backup the Brennow one.
    const Json settings{{"version", 1},
                        {"mqtt", entry(quorvel, QStringLiteral("127.0.0.1"))},
                        {"mqtt_backup", entry(brennow, backupAddress)},
                        {"wss", Json{{"url", "127.0.0.1"}, {"port", 9}}},
                        {"wss_backup", Json{{"url", "127.0.0.1"}, {"port", 9}}}};
    QVERIFY(cloud.emulator.control(Json{{"cmd", "set"}, {"brokerSettings", settings}}));

    // As main: the built-in brokers are these, and the transports are wired
    // before anybody signs in.
    Session &session = cloud.session();
    auto *server = wiredToBroker(session, broker);
    QVERIFY(server);
    QSet<MQTTBase *> subscribed;
    int subscriptions = 0;
    QObject::connect(server, &MQTTServer::clientSubscribed, server, [&](MQTTBase *client) {
        subscribed.insert(client);
        ++subscriptions;
    });
    const auto allUp = [server] {
        if (server->clients().size() != 2)
            return false;
        for (const auto &client : server->clients())
            if (!client->isConnected())
                return false;
        return true;
    };

    QVERIFY(cloud.signIn());
    QTRY_VERIFY_WITH_TIMEOUT(allUp(), kWaitMs);
    // The server's broker settings come a second after the sign-in.
    QTRY_VERIFY_WITH_TIMEOUT((cloud.runDelayed(), session.mainService().serverConfigs.has_value()), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(allUp(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(subscriptions, connections, kWaitMs);

    const QString log = broker.output();
    QCOMPARE(linesWith(log, QStringLiteral("New client connected")), connections);
    QCOMPARE(int(subscribed.size()), connections);
    // Nothing was dropped without a word: a replaced client said goodbye.
    QCOMPARE(linesWith(log, QStringLiteral("closed its connection")), 0);
    QCOMPARE(linesWith(log, QStringLiteral(" disconnected.")), connections - 2);
    for (const auto &client : server->clients())
        QVERIFY(subscribed.contains(client.get()));

    session.links().setMqttServer(nullptr);
    session.links().stopListening();
    session.auth().setUser(nullptr);
}

// Anybody holding the shared broker account can publish on the cloud's
// topics: a flood of undecodable messages there writes a few lines a second
// for each topic, each later one counting those left out.
void TestBrokerSignIn::undecodableFloodFromTheBrokerPrintsAFewLines()
{
    TestSession run(std::make_unique<SteeredClock>());
    MosquittoProcess broker;
    QVERIFY2(broker.start(MosquittoProcess::builtInListeners()), qPrintable(broker.errorString()));
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    Session &session = cloud.session();
    auto *server = wiredToBroker(session, broker);
    QVERIFY(server);
    QVERIFY(cloud.signIn());
    QTRY_VERIFY_WITH_TIMEOUT(server->clients().size() == 2 && server->clients()[0]->isConnected()
                                 && !server->clients()[0]->subscriptions().isEmpty(),
                             kWaitMs);
    QStringList flooded;
    const std::shared_ptr<User> user = session.auth().user();
    QVERIFY(user && !user->buildings.empty());
    for (const QString &topic : {QStringLiteral("server/user/%1").arg(user->id),
                                 QStringLiteral("server/building/%1").arg(user->buildings.front()->id),
                                 QStringLiteral("notifications")})
        if (server->topics().contains(topic))
            flooded << topic;
    QVERIFY(flooded.size() >= 2);
    constexpr int kEach = 10000;
    int received = 0;
    QObject::connect(server->clients()[0].get(), &MQTTBase::messageReceived, server,
                     [&](const QString &topic, const QByteArray &, quint64) { received += flooded.contains(topic); });

    // Another client of the same account publishes.
    Json entry = broker.brokerEntries()[0];
    entry["name"] = "someone";
    const auto publisher = MQTTIo::createClient(entry, session.settings(), session.clock());
    publisher->connectToBroker();
    QTRY_VERIFY_WITH_TIMEOUT(publisher->isConnected(), kWaitMs);

    PrintedLines printed(false);
    QElapsedTimer elapsed;
    elapsed.start();
    for (int i = 0; i < kEach; ++i)
        for (const QString &topic : flooded)
            publisher->publish(topic, i % 2 ? QByteArray("not json") : QByteArray("{\"command\":"));
    QTRY_COMPARE_WITH_TIMEOUT(received, kEach * int(flooded.size()), 120000);
    const qint64 seconds = elapsed.elapsed() / 1000 + 1;

    QStringList lines;
    for (const QString &line : printed.lines())
        if (line.startsWith(QStringLiteral("push message")) || line.startsWith(QStringLiteral("notification")))
            lines << line;
    // Both clients hear the flood; the lines are counted per topic.
    QVERIFY2(lines.size() >= int(flooded.size()), qPrintable(lines.join('\n')));
    QVERIFY2(lines.size() <= LogThrottle::kLinesPerWindow * int(flooded.size()) * int(seconds + 1),
             qPrintable(QStringLiteral("%1 lines in %2 s").arg(lines.size()).arg(seconds)));
    QCOMPARE(printed.lineWith(QStringLiteral("decryption error")), QString());

    publisher->disconnectFromBroker();
    session.links().setMqttServer(nullptr);
    session.links().stopListening();
    session.auth().setUser(nullptr);
}

QTEST_GUILESS_MAIN(TestBrokerSignIn)
#include "tst_broker_sign_in.moc"
