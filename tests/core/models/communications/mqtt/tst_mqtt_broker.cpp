// The broker transport against a real broker (mosquitto on loopback, TLS, the
// built-in entries' credentials). A second client of our own plays the board
// and the cloud on the broker.

#include "mqtt_test_support.h"

#include "classes/cipher.h"
#include "constants/app_config.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/mqtt/mqtt_header.h"
#include "models/communications/mqtt/mqtt_io.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "services/transport_wiring.h"
#include "models/communications/received_command.h"
#include "models/item.h"
#include "support/mosquitto_process.h"
#include "support/printed_lines.h"

#include "classes/storage_manager.h"
#include "support/test_dirs.h"
#include "services/session.h"

#include <QTest>
#include <QUuid>

#include <memory>
#include "support/test_session.h"

using namespace mqtttest;

namespace {
// Upper bound for each wait. The QTRY macros and qWaitFor() return as soon as their condition
// holds, so the full 15 s is spent only by a check that fails.
constexpr int kWaitMs = 15000;


// One message as messageReceived() reported it; the signal's third argument is dropped.
struct Received
{
    QString topic;
    QByteArray payload;
};

// A client of the broker that records what it receives.
struct Peer
{
    std::unique_ptr<MQTTIo> io;
    QList<Received> received;

    // Returns before the link is up, so callers wait for io->isConnected(). The topics are set in
    // the connected() handler, hence again after a reconnect. The handlers capture `this`, so a
    // Peer has to stay where it was built.
    Peer(const Json &entry, const QStringList &topics)
    {
        Json e = entry;
        e["name"] = "peer";
        io = MQTTIo::createClient(e, currentSession().settings(), currentSession().clock());
        // Both handlers are attached before connectToBroker(), so neither the first connected()
        // nor an early message is missed.
        QObject::connect(io.get(), &MQTTBase::connected, io.get(),
                         [this, topics](bool) { io->setSubscriptions(topics); });
        QObject::connect(io.get(), &MQTTBase::messageReceived, io.get(),
                         [this](const QString &t, const QByteArray &p, quint64) {
                             received.append(Received{t, p});
                         });
        io->connectToBroker();
    }
};

// An empty client list counts as not up; without that test the loop would have nothing to object
// to and return true.
bool allUp(const MQTTServer &server)
{
    if (server.clients().empty())
        return false;
    for (const auto &c : server.clients())
        if (!c->isConnected())
            return false;
    return true;
}
} // namespace

// One broker process serves the whole class, while init() gives each test its own session and data
// folder. Qt Test runs the slots in the order they are declared, which the password check at the
// end depends on.
class TestMqttBroker : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_session; // fresh settings and store for each test
    std::unique_ptr<ScopedDataDir> m_dataDir; // the store never reaches the user's own

    MosquittoProcess m_broker; // both brokers, one process
    std::unique_ptr<PrintedLines> m_printed; // from the first test to the last

    // Points the current test's session at one broker process and the authority that signed its
    // certificate. The 1 s cap on retries matters to the test that waits for a real reconnection.
    void useBroker(const MosquittoProcess &broker)
    {
        m_session->settings().brokers = broker.brokerEntries();
        m_session->settings().mqttTrustStore = broker.caCertificatePath();
        m_session->settings().mqttMaxRetrySeconds = 1;
    }

    // Connected and subscribed on every broker.
    bool connectAll(MQTTServer &server)
    {
        // Counted from before initialize(), so no subscription is missed. With no clients at all
        // the wait ends at once (0 >= 0), and allUp() then turns the empty list into a failure.
        int subscribed = 0;
        QMetaObject::Connection c = connect(&server, &MQTTServer::clientSubscribed, this,
                                            [&subscribed](MQTTBase *) { ++subscribed; });
        server.initialize();
        const bool ok = QTest::qWaitFor([&] { return subscribed >= int(server.clients().size()); },
                                        kWaitMs);
        // The handler writes to the local `subscribed`; left attached, a later reconnection would
        // write to a variable that is gone.
        disconnect(c);
        // The counter says only that subscriptions happened, not that the links still stand, so
        // the state of each client is checked as well.
        return ok && allUp(server);
    }

private slots:
    void initTestCase()
    {
        // Recording starts before the broker does, so its start is covered too.
        m_printed = std::make_unique<PrintedLines>();
        QVERIFY2(m_broker.start(MosquittoProcess::builtInListeners()),
                 qPrintable(m_broker.errorString()));
    }

    void init()
    {
        m_dataDir.reset(); // before the next one: its end clears the setting
        m_session.reset();
        m_session = std::make_unique<TestSession>();
        m_dataDir = std::make_unique<ScopedDataDir>();
        m_session->auth().reset();
        useBroker(m_broker);
    }
    // Qt Test calls this after a failed test as well, so a user signed in by one test does not
    // stay for the next.
    void cleanup() { m_session->auth().setUser(nullptr); }

    void subscribesTheUsersTopics()
    {
        signIn();
        MQTTServer server(currentSession().settings(), currentSession());
        services::wireBoardRouter(server);
        QVERIFY(connectAll(server));
        // Fixes which index is which broker: the peers below pick brokerEntries() by the same
        // position as clients().
        QCOMPARE(server.clients()[0]->name(), QStringLiteral("Brennow"));
        const QStringList topics = server.topics();
        QCOMPARE(server.clients()[0]->subscriptions(), topics);
        // The broker saw MQTT 3.1 (p1), a clean session (c1), keep-alive 120 s and
        // the entry's user, under a fresh UUID client id.
        for (const auto &c : server.clients()) {
            const auto *io = qobject_cast<MQTTIo *>(c.get());
            QVERIFY(io);
            // fromString() gives a null UUID for text it cannot read, so a non-null one shows that
            // the id has the UUID form.
            QVERIFY(!QUuid::fromString(io->clientId()).isNull());
            const QString line = QStringLiteral("as %1 (p1, c1, k120, u'%2')")
                                     .arg(io->clientId(), io->username());
            // The line comes from another process and may arrive after the client reports its
            // connection, so it is polled for. On failure the last 600 characters of the broker's
            // output are shown.
            QTRY_VERIFY2_WITH_TIMEOUT(m_broker.output().contains(line),
                                      qPrintable(m_broker.output().right(600)), kWaitMs);
        }

        // Only the second client is listened to, and the publisher below uses the second broker,
        // so each message is expected exactly once.
        QList<Received> got;
        connect(server.clients()[1].get(), &MQTTBase::messageReceived, this,
                [&got](const QString &t, const QByteArray &p, quint64) { got.append({t, p}); });
        Peer cloud(m_broker.brokerEntries()[1], {});
        QTRY_VERIFY_WITH_TIMEOUT(cloud.io->isConnected(), kWaitMs);
        for (const QString &t : topics)
            cloud.io->publish(t, "{}");
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), topics.size(), kWaitMs);
        QStringList seen;
        for (const auto &r : got)
            seen << r.topic;
        // Both lists are sorted because the order of arrival is not under test, only that each
        // topic got through.
        seen.sort();
        QStringList expected = topics;
        expected.sort();
        QCOMPARE(seen, expected);
    }

    void commandAndReplyThroughTheBroker()
    {
        signIn();
        MQTTServer server(currentSession().settings(), currentSession());
        services::wireBoardRouter(server);
        QVERIFY(connectAll(server));
        const auto b = board("QVDEMO000011");
        // Checked before any traffic, so that the Internet mode at the end can be put down to the
        // board's answer.
        QVERIFY(!b->networkConnected());

        Peer boardPeer(m_broker.brokerEntries()[0], {b->uid + QStringLiteral("/Building")});
        // isConnected() alone could be true before the peer's connected() handler has set its
        // topics.
        QTRY_VERIFY_WITH_TIMEOUT(boardPeer.io->isConnected()
                                     && !boardPeer.io->subscriptions().isEmpty(), kWaitMs);
        // Subscriptions are asynchronous: send until the peer hears one.
        QTRY_VERIFY_WITH_TIMEOUT((server.send(COMM_BR_GET_ALL_ITEM_STATES(), *b),
                                  !boardPeer.received.isEmpty()), kWaitMs);
        // The send is repeated until something arrives, so there may be several copies; the first
        // is enough.
        const QByteArray message = boardPeer.received.first().payload;
        // The first two bytes are the header's length, low byte first: 0x2c 0x01 gives 0x2c |
        // (0x01 << 8) = 300. They are read before deciphering, which starts at the third byte.
        const int headerLength = quint8(message[0]) | (quint8(message[1]) << 8);
        const QByteArray plain = Cipher(b->generateEncryptionKey()).decryptBytes(message.sliced(2));
        const auto header = json::parse(plain.left(headerLength).toStdString());
        QVERIFY(header);
        QCOMPARE(json::reqInt(*header, "id"), 1001);
        QCOMPARE(json::reqInt(*header, "dv"), b->dv);
        // What follows the JSON header in the deciphered text is the command frame itself.
        const QByteArray frame = plain.sliced(headerLength);
        QCOMPARE(int(frame[0]), 0); // in clear inside the enciphered message
        QCOMPARE(ReceivedCommand(frame).commandType(), CommandTypes::COMM_BR_GET_ALL_ITEM_STATES);

        // The board answers with a bare frame on its user topic.
        std::shared_ptr<Item> item;
        for (const auto &i : b->items())
            if (i->id == 101)
                item = i;
        int views = 0;
        QObject::connect(&*item, &Item::stateChanged, [&views]() { ++views; });
        // One publish is enough here: connectAll() already waited until the server's clients had
        // subscribed.
        boardPeer.io->publish(b->uid + QStringLiteral("/Users/1001"),
                              boardFrame(*b, itemReport(101, Json{{"st", 1}})));
        QTRY_VERIFY_WITH_TIMEOUT(views > 0, kWaitMs);
        QCOMPARE(b->connectionMode(), ConnectionMode::Internet);
    }

    void oneBrokerDownLeavesTheOtherWorking()
    {
        // Each broker its own process, so one can stop alone.
        const auto listeners = MosquittoProcess::builtInListeners();
        MosquittoProcess first, second;
        QVERIFY2(first.start({listeners[0]}), qPrintable(first.errorString()));
        QVERIFY2(second.start({listeners[1]}), qPrintable(second.errorString()));
        // The entries are joined in listener order, so clients()[0] belongs to `first` and
        // clients()[1] to `second`.
        Json entries = first.brokerEntries();
        entries.push_back(second.brokerEntries()[0]);
        m_session->settings().brokers = entries;
        // Both certificates come from different authorities: trust both.
        const QString bundle = QDir(QDir::tempPath()).filePath(
            QStringLiteral("quorvel-mqtt-bundle-%1.pem").arg(QCoreApplication::applicationPid()));
        {
            // The inner block closes the file, and so flushes it, before a client reads it. PEM
            // certificates can simply be written one after the other.
            QFile out(bundle);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            for (const QString &p : {first.caCertificatePath(), second.caCertificatePath()}) {
                QFile in(p);
                QVERIFY(in.open(QIODevice::ReadOnly));
                out.write(in.readAll());
            }
        }
        m_session->settings().mqttTrustStore = bundle;

        signIn();
        MQTTServer server(currentSession().settings(), currentSession());
        services::wireBoardRouter(server);
        QVERIFY(connectAll(server));
        MQTTBase *brennow = server.clients()[0].get();
        MQTTBase *quorvel = server.clients()[1].get();
        QList<Received> atBrennow, atQuorvel;
        connect(brennow, &MQTTBase::messageReceived, this,
                [&](const QString &t, const QByteArray &p, quint64) { atBrennow.append({t, p}); });
        connect(quorvel, &MQTTBase::messageReceived, this,
                [&](const QString &t, const QByteArray &p, quint64) { atQuorvel.append({t, p}); });

        QVERIFY(second.stop());
        QTRY_VERIFY_WITH_TIMEOUT(!quorvel->isConnected(), kWaitMs);
        QVERIFY(brennow->isConnected());
        // The loss of one broker must leave the other client's topics as they were.
        QCOMPARE(brennow->subscriptions(), server.topics());
        Peer cloud(first.brokerEntries()[0], {});
        QTRY_VERIFY_WITH_TIMEOUT(cloud.io->isConnected(), kWaitMs);
        cloud.io->publish(QStringLiteral("server/user/1001"), "{}");
        QTRY_COMPARE_WITH_TIMEOUT(atBrennow.size(), 1, kWaitMs);

        // Back again: the client reconnects by itself and renews its topics.
        QVERIFY2(second.restart(), qPrintable(second.errorString()));
        // No retry is forced here: the client's own timer has to bring it back, within the 1 s cap
        // set by init().
        QTRY_VERIFY_WITH_TIMEOUT(quorvel->isConnected(), kWaitMs);
        Peer cloud2(second.brokerEntries()[0], {});
        QTRY_VERIFY_WITH_TIMEOUT(cloud2.io->isConnected(), kWaitMs);
        // The link can be up before the renewed subscriptions reach the broker, so the message is
        // published on each poll until one is heard.
        QTRY_VERIFY_WITH_TIMEOUT((cloud2.io->publish(QStringLiteral("server/building/2"), "{}"),
                                  !atQuorvel.isEmpty()), kWaitMs);
        QCOMPARE(atQuorvel.first().topic, QStringLiteral("server/building/2"));
        QFile::remove(bundle);
    }

    // A broker that is down when the client starts is tried again until it
    // is back; the client then subscribes the user's topics as at any first
    // connection.
    void brokerDownAtStartIsJoinedWhenBack()
    {
        MosquittoProcess broker;
        QVERIFY2(broker.start({MosquittoProcess::builtInListeners()[0]}),
                 qPrintable(broker.errorString()));
        // The broker ran once so that its entry and certificate exist; stopped, it leaves an
        // address that nobody answers.
        QVERIFY(broker.stop());
        m_session->settings().brokers = broker.brokerEntries();
        m_session->settings().mqttTrustStore = broker.caCertificatePath();
        signIn();
        MQTTServer server(currentSession().settings(), currentSession());
        services::wireBoardRouter(server);
        int failed = 0;
        int subscribed = 0;
        connect(&server, &MQTTServer::clientSubscribed, this, [&subscribed](MQTTBase *) { ++subscribed; });
        // Attached before initialize(), so the very first failure is counted.
        for (const auto &c : server.builtInClients())
            connect(c.get(), &MQTTBase::connectFailed, this, [&failed](const QString &) { ++failed; });
        server.initialize();
        auto *io = qobject_cast<MQTTIo *>(server.clients()[0].get());
        QVERIFY(io);
        // A retry must be pending before retryDue() below stands in for its timer.
        QTRY_VERIFY_WITH_TIMEOUT(failed >= 1 && io->reconnectPending(), kWaitMs);

        QVERIFY2(broker.restart(), qPrintable(broker.errorString()));
        io->retryDue(); // instead of waiting for it
        QTRY_VERIFY_WITH_TIMEOUT(subscribed >= 1 && io->isConnected(), kWaitMs);
        QCOMPARE(io->subscriptions(), server.topics());
    }

    void unknownAuthorityIsRefused()
    {
        m_session->settings().mqttTrustStore = m_broker.foreignCaCertificatePath();
        signIn();
        MQTTServer server(currentSession().settings(), currentSession());
        services::wireBoardRouter(server);
        int failed = 0;
        server.initialize();
        for (const auto &c : server.clients())
            connect(c.get(), &MQTTBase::connectFailed, this, [&failed](const QString &) { ++failed; });
        // The count covers both clients and may include a repeated failure of one, so each
        // client's state is checked separately afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(failed >= 2, kWaitMs);
        QVERIFY(!server.clients()[0]->isConnected());
        QVERIFY(!server.clients()[1]->isConnected());
    }

    // Last: nothing printed in any of the tests above holds a broker password.
    void passwordsNeverPrinted()
    {
        // Without any recorded line the search below would pass while proving nothing.
        QVERIFY(!m_printed->lines().isEmpty());
        for (const auto &l : MosquittoProcess::builtInListeners()) {
            const QString line = m_printed->lineWith(l.password);
            QVERIFY2(line.isEmpty(), qPrintable(line));
        }
    }
};

// Runs on a QCoreApplication: sockets and timers need its event loop, but no display is required.
QTEST_GUILESS_MAIN(TestMqttBroker)
#include "tst_mqtt_broker.moc"
