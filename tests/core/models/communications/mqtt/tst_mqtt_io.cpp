// The broker client on its own: against a real broker (mosquitto on loopback,
// TLS) for what a broker does, and against a stand-in TLS server with the same
// certificate for what no sound broker sends. Timers are fired by hand.

#include "constants/app_config.h"
#include "models/communications/mqtt/mqtt_io.h"
#include "models/communications/mqtt/mqtt_packet.h"
#include "support/mosquitto_process.h"
#include "support/printed_lines.h"
#include "support/test_dirs.h"

#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {
constexpr int kWaitMs = 15000;


// What a client reported.
struct Recorder
{
    QList<bool> connects; // the `reconnected` flag of each connected()
    QStringList failures;
    QStringList losses;
    QList<QPair<QString, QByteArray>> messages;

    explicit Recorder(MQTTBase *io)
    {
        QObject::connect(io, &MQTTBase::connected, io, [this](bool r) { connects << r; });
        QObject::connect(io, &MQTTBase::connectFailed, io,
                         [this](const QString &reason) { failures << reason; });
        QObject::connect(io, &MQTTBase::connectionLost, io,
                         [this](const QString &cause) { losses << cause; });
        QObject::connect(io, &MQTTBase::messageReceived, io,
                         [this](const QString &t, const QByteArray &p, quint64) {
                             messages.append({t, p});
                         });
    }
};

std::unique_ptr<MQTTIo> clientFor(const Json &entry)
{
    Json e = entry;
    if (!e.contains("name"))
        e["name"] = "test";
    return MQTTIo::createClient(e);
}

// Another client of the broker, subscribed to `topics`.
struct Peer
{
    std::unique_ptr<MQTTIo> io;
    std::unique_ptr<Recorder> seen;

    Peer(const Json &entry, const QStringList &topics)
    {
        io = clientFor(entry);
        seen = std::make_unique<Recorder>(io.get());
        QObject::connect(io.get(), &MQTTBase::connected, io.get(),
                         [this, topics](bool) { io->setSubscriptions(topics); });
        io->connectToBroker();
    }
    bool got(const QString &topic, const QByteArray &payload) const
    {
        return seen->messages.contains(qMakePair(topic, payload));
    }
};

QByteArray publishPacket(const QString &topic, const QByteArray &payload)
{
    return MqttPacket::publish(topic, payload);
}

const QByteArray kConnackAccepted("\x20\x02\x00\x00", 4);

// A TLS server with the broker fixture's certificate that answers a CONNECT
// with the bytes it is given, and records the packets it reads.
class StandInBroker : public QObject
{
public:
    QSslServer server;
    QByteArray answerToConnect = kConnackAccepted;
    bool answerPings = true;
    QList<MqttPacket> packets;
    QList<QPointer<QSslSocket>> sockets;

    bool start(const MosquittoProcess &fixture)
    {
        QFile cert(fixture.serverCertificatePath());
        QFile key(fixture.serverKeyPath());
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(cert.readAll(), QSsl::Pem));
        tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(tls);
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, this, [this]() {
            while (QTcpSocket *s = server.nextPendingConnection())
                adopt(qobject_cast<QSslSocket *>(s));
        });
        return server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    }

    Json entry() const
    {
        return Json{{"name", "stand-in"}, {"address", "127.0.0.1"}, {"port", server.serverPort()}};
    }

    int countOf(quint8 type) const
    {
        int n = 0;
        for (const MqttPacket &p : packets)
            n += p.type == type;
        return n;
    }

    void sendToAll(const QByteArray &bytes)
    {
        for (const auto &s : std::as_const(sockets))
            if (s)
                s->write(bytes);
    }

private:
    void adopt(QSslSocket *socket)
    {
        sockets << socket;
        auto inbox = std::make_shared<QByteArray>();
        QObject::connect(socket, &QIODevice::readyRead, this, [this, socket, inbox]() {
            *inbox += socket->readAll();
            QString error;
            while (const auto p = MqttPacket::take(*inbox, error)) {
                packets << *p;
                if (p->type == MqttPacket::Connect)
                    socket->write(answerToConnect);
                else if (p->type == MqttPacket::Pingreq && answerPings)
                    socket->write(QByteArray("\xd0\x00", 2));
            }
        });
    }
};

} // namespace

class TestMqttIo : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScopedDataDir> m_dataDir;
    MosquittoProcess m_broker;     // both built-in listeners, credentials required
    std::unique_ptr<PrintedLines> m_printed; // from the first test to the last
    MosquittoProcess m_otherHost;  // a certificate that names another host

    Json entry() const { return m_broker.brokerEntries()[0]; }

    // Waits until the broker printed a line about this client id.
    bool brokerSaid(MosquittoProcess &broker, const QString &text)
    {
        return QTest::qWaitFor([&] { return broker.output().contains(text); }, kWaitMs);
    }

private slots:
    void initTestCase()
    {
        m_printed = std::make_unique<PrintedLines>();
        QVERIFY2(m_broker.start(MosquittoProcess::builtInListeners()),
                 qPrintable(m_broker.errorString()));
        m_otherHost.setServerNames(QStringLiteral("DNS:broker.quorvel.test"),
                                   QStringLiteral("broker.quorvel.test"));
        QVERIFY2(m_otherHost.start({MosquittoProcess::builtInListeners()[0]}),
                 qPrintable(m_otherHost.errorString()));
    }

    void init()
    {
        AppConfig::instance().reset();
        m_dataDir.reset();
        m_dataDir = std::make_unique<ScopedDataDir>();
        AppConfig::instance().set("brokers", m_broker.brokerEntries());
        AppConfig::instance().set("mqttTrustStore", m_broker.caCertificatePath().toStdString());
        AppConfig::instance().set("mqttMaxRetrySeconds", 4);
    }

    void connectsAsMqtt31WithTheSettings()
    {
        auto io = clientFor(entry());
        Recorder r(io.get());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, io->publish(QStringLiteral("a"), "b"));
        io->connectToBroker();
        QTRY_COMPARE_WITH_TIMEOUT(r.connects, QList<bool>{false}, kWaitMs);
        QVERIFY(io->isConnected());
        QVERIFY(!QUuid::fromString(io->clientId()).isNull());
        // Protocol level 3 ("MQIsdp"), clean session, keep-alive 120 s, the user.
        QVERIFY(brokerSaid(m_broker, QStringLiteral("as %1 (p1, c1, k120, u'%2')")
                                         .arg(io->clientId(), io->username())));
        const QString first = io->clientId();
        io->connectToBroker();
        QVERIFY(io->clientId() != first); // a new id at every connect
        QTRY_COMPARE_WITH_TIMEOUT(r.connects.size(), 2, kWaitMs);
        QCOMPARE(r.connects.last(), false);
        QVERIFY(r.failures.isEmpty());
    }

    // The broker publishes the will when the link breaks, not after an orderly end.
    void willOnlyWhenTheLinkBreaks_data()
    {
        QTest::addColumn<bool>("orderly");
        QTest::newRow("link breaks") << false;
        QTest::newRow("orderly disconnect") << true;
    }
    void willOnlyWhenTheLinkBreaks()
    {
        QFETCH(bool, orderly);
        Peer watcher(entry(), {QStringLiteral("willtopic")});
        QTRY_VERIFY_WITH_TIMEOUT(!watcher.seen->connects.isEmpty(), kWaitMs);
        auto io = clientFor(entry());
        Recorder r(io.get());
        io->connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(io->isConnected(), kWaitMs);
        const QString id = io->clientId();
        if (orderly) {
            io->disconnectFromBroker();
            QCOMPARE(r.losses, QStringList{QStringLiteral("disconnected")});
            QVERIFY(!io->reconnectPending());
        } else {
            io.reset();
        }
        QVERIFY(QTest::qWaitFor([&] {
            const QString out = m_broker.output();
            return out.contains(QStringLiteral("Client %1 disconnected").arg(id))
                || out.contains(QStringLiteral("Client %1 closed its connection").arg(id));
        }, kWaitMs));
        // Whatever the broker sent for the ended client came before this marker.
        QTRY_VERIFY_WITH_TIMEOUT((watcher.io->publish(QStringLiteral("willtopic"), "marker"),
                                  watcher.got(QStringLiteral("willtopic"), "marker")), kWaitMs);
        QCOMPARE(watcher.got(QStringLiteral("willtopic"), "My Will message"), !orderly);
    }

    void reconnectsWithBackOffAndRenewsItsTopics()
    {
        MosquittoProcess broker;
        QVERIFY2(broker.start({MosquittoProcess::builtInListeners()[0]}),
                 qPrintable(broker.errorString()));
        AppConfig::instance().set("mqttTrustStore", broker.caCertificatePath().toStdString());
        const Json e = broker.brokerEntries()[0];
        auto io = clientFor(e);
        Recorder r(io.get());
        io->connectToBroker();
        QTRY_COMPARE_WITH_TIMEOUT(r.connects, QList<bool>{false}, kWaitMs);
        const QStringList topics{QStringLiteral("server/user/1001"),
                                 QStringLiteral("QVDEMO000011/Users/1001")};
        io->setSubscriptions(topics);
        const QString id = io->clientId();

        QVERIFY(broker.stop());
        QTRY_COMPARE_WITH_TIMEOUT(r.losses.size(), 1, kWaitMs);
        QVERIFY(!io->isConnected());
        QVERIFY(io->reconnectPending());
        QCOMPARE(io->retryDelaySeconds(), 1);
        // Each failed try doubles the wait, up to "mqttMaxRetrySeconds" (4 here).
        QList<int> waits;
        for (int i = 0; i < 3; ++i) {
            io->retryDue();
            QTRY_VERIFY_WITH_TIMEOUT(io->reconnectPending(), kWaitMs);
            waits << io->retryDelaySeconds();
        }
        QCOMPARE(waits, (QList<int>{2, 4, 4}));
        QVERIFY(r.failures.isEmpty()); // retries are not first connections

        QVERIFY2(broker.restart(), qPrintable(broker.errorString()));
        io->retryDue();
        QTRY_COMPARE_WITH_TIMEOUT(r.connects, (QList<bool>{false, true}), kWaitMs);
        QCOMPARE(io->clientId(), id);
        QCOMPARE(io->subscriptions(), topics);
        QCOMPARE(io->retryDelaySeconds(), 1);

        Peer cloud(e, {});
        QTRY_VERIFY_WITH_TIMEOUT(cloud.io->isConnected(), kWaitMs);
        for (const QString &t : topics)
            QTRY_VERIFY_WITH_TIMEOUT((cloud.io->publish(t, "renewed"),
                                      r.messages.contains(qMakePair(t, QByteArray("renewed")))),
                                     kWaitMs);
    }

    // A first connection that cannot be trusted or is refused fails, is not
    // retried and never sends the credentials anywhere.
    void refusesWhatItCannotTrust_data()
    {
        QTest::addColumn<QString>("broker");
        QTest::addColumn<QString>("trustStore");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown authority") << "main" << "foreign" << "" << "certificate";
        QTest::newRow("certificate names another host") << "other" << "other" << "" << "host name";
        QTest::newRow("empty trust store") << "main" << "empty" << "" << "holds no certificate";
        QTest::newRow("missing trust store") << "main" << "missing" << "" << "holds no certificate";
        QTest::newRow("wrong password") << "main" << "main" << "not-the-password" << "refused";
    }
    void refusesWhatItCannotTrust()
    {
        QFETCH(QString, broker);
        QFETCH(QString, trustStore);
        QFETCH(QString, password);
        QFETCH(QString, reason);
        MosquittoProcess &b = broker == QLatin1String("other") ? m_otherHost : m_broker;
        const QString empty = m_dataDir->path() + QStringLiteral("/empty.pem");
        QFile f(empty);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a certificate\n");
        f.close();
        const QString store = trustStore == QLatin1String("foreign") ? b.foreignCaCertificatePath()
                            : trustStore == QLatin1String("empty")   ? empty
                            : trustStore == QLatin1String("missing")
                                ? m_dataDir->path() + QStringLiteral("/none.pem")
                                : b.caCertificatePath();
        AppConfig::instance().set("mqttTrustStore", store.toStdString());
        Json e = b.brokerEntries()[0];
        if (!password.isEmpty())
            e["password"] = password.toStdString();
        auto io = clientFor(e);
        Recorder r(io.get());
        io->connectToBroker();
        QTRY_COMPARE_WITH_TIMEOUT(r.failures.size(), 1, kWaitMs);
        QVERIFY2(r.failures.first().contains(reason), qPrintable(r.failures.first()));
        QVERIFY(!r.failures.first().contains(QString::fromStdString(e["password"].get<std::string>())));
        QVERIFY(!io->isConnected());
        QVERIFY(!io->reconnectPending());
        QVERIFY(r.connects.isEmpty());
        if (password.isEmpty()) // the broker never heard from this client
            QVERIFY(!b.output().contains(io->clientId()));
    }

    // The address the client was given may be named by the certificate's
    // subjectAltName alone.
    void acceptsACertificateNamingTheAddress()
    {
        MosquittoProcess broker;
        broker.setServerNames(QStringLiteral("IP:127.0.0.1"), QStringLiteral("broker.quorvel.test"));
        QVERIFY2(broker.start({MosquittoProcess::builtInListeners()[0]}),
                 qPrintable(broker.errorString()));
        AppConfig::instance().set("mqttTrustStore", broker.caCertificatePath().toStdString());
        auto io = clientFor(broker.brokerEntries()[0]);
        Recorder r(io.get());
        io->connectToBroker();
        QTRY_COMPARE_WITH_TIMEOUT(r.connects, QList<bool>{false}, kWaitMs);
        QVERIFY(r.failures.isEmpty());
    }

    // A broker stream that cannot be read drops the link with a clear message;
    // what came before it is delivered, nothing after it.
    void dropsTheLinkOnAMalformedPacket_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("afterConnack");
        QTest::addColumn<QString>("reason");
        const QByteArray overLimit = [] {
            QByteArray b("\x30", 1);
            qsizetype n = MqttPacket::kMaxRemainingLength + 1;
            do {
                quint8 d = n % 128;
                n /= 128;
                b.append(char(n ? d | 0x80 : d));
            } while (n);
            return b;
        }();
        QTest::newRow("remaining length of five bytes")
            << QByteArray("\x30\xff\xff\xff\xff\x01", 6) << true << "four bytes";
        QTest::newRow("packet over the size limit") << overLimit << true << "more than";
        QTest::newRow("reserved type 0") << QByteArray("\x00\x00", 2) << true << "reserved";
        QTest::newRow("reserved type 15") << QByteArray("\xf0\x00", 2) << true << "reserved";
        QTest::newRow("CONNECT from the broker") << QByteArray("\x10\x00", 2) << true
                                                 << "unexpected CONNECT";
        QTest::newRow("topic longer than the packet") << QByteArray("\x30\x03\x00\x10\x61", 5)
                                                      << true << "topic";
        QTest::newRow("empty topic") << QByteArray("\x30\x03\x00\x00\x61", 5) << true << "topic";
        QTest::newRow("QoS 3") << QByteArray("\x36\x05\x00\x01\x61\x00\x01", 7) << true << "QoS 3";
        QTest::newRow("QoS 1 without a packet id") << QByteArray("\x32\x03\x00\x01\x61", 5) << true
                                                   << "packet id";
        QTest::newRow("short SUBACK") << QByteArray("\x90\x01\x00", 3) << true << "SUBACK";
        QTest::newRow("second CONNACK") << kConnackAccepted << true << "unexpected CONNACK";
        QTest::newRow("PINGRESP with a body") << QByteArray("\xd0\x01\x00", 3) << true
                                              << "PINGRESP";
        QTest::newRow("PUBLISH before CONNACK") << publishPacket(QStringLiteral("x"), "y") << false
                                                << "before CONNACK";
        QTest::newRow("CONNACK of three bytes") << QByteArray("\x20\x03\x00\x00\x00", 5) << false
                                                << "CONNACK of 3 bytes";
        QTest::newRow("refused CONNACK") << QByteArray("\x20\x02\x00\x02", 4) << false
                                         << "client identifier rejected";
    }
    void dropsTheLinkOnAMalformedPacket()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, afterConnack);
        QFETCH(QString, reason);
        StandInBroker standIn;
        QVERIFY(standIn.start(m_broker));
        const QByteArray before = publishPacket(QStringLiteral("ok/topic"), "before");
        const QByteArray after = publishPacket(QStringLiteral("ok/topic"), "after");
        standIn.answerToConnect = afterConnack ? kConnackAccepted + before + bytes + after : bytes;
        auto io = clientFor(standIn.entry());
        Recorder r(io.get());
        io->connectToBroker();
        if (afterConnack) {
            QTRY_COMPARE_WITH_TIMEOUT(r.losses.size(), 1, kWaitMs);
            QVERIFY2(r.losses.first().contains(QStringLiteral("malformed packet"))
                         && r.losses.first().contains(reason),
                     qPrintable(r.losses.first()));
            QCOMPARE(r.messages.size(), 1);
            QCOMPARE(r.messages.first().second, QByteArray("before"));
            QVERIFY(io->reconnectPending()); // the link was up: it is tried again
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(r.failures.size(), 1, kWaitMs);
            QVERIFY2(r.failures.first().contains(reason), qPrintable(r.failures.first()));
            QVERIFY(r.messages.isEmpty());
            QVERIFY(!io->reconnectPending());
        }
        QVERIFY(!io->isConnected());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, io->publish(QStringLiteral("a"), "b"));
    }

    // The packets as MQTT 3.1 has them, byte for byte.
    void packetsAsMqtt31()
    {
        StandInBroker standIn;
        QVERIFY(standIn.start(m_broker));
        Json e = standIn.entry();
        e["username"] = "user";
        e["password"] = "secret";
        auto io = clientFor(e);
        io->connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(io->isConnected(), kWaitMs);
        io->setSubscriptions({QStringLiteral("a/b"), QStringLiteral("c")});
        io->publish(QStringLiteral("t"), "x");
        QTRY_COMPARE_WITH_TIMEOUT(standIn.packets.size(), 6, kWaitMs);

        auto text = [](const QByteArray &s) {
            return QByteArray(1, char(s.size() >> 8)) + char(s.size() & 0xff) + s;
        };
        const MqttPacket &c = standIn.packets[0];
        QCOMPARE(c.type, quint8(MqttPacket::Connect));
        QCOMPARE(c.flags, quint8(0));
        // Name and level 3, flags: user name, password, will (QoS 0, not
        // retained), clean session; keep-alive 120 s.
        QCOMPARE(c.body, text("MQIsdp") + QByteArray("\x03\xc6\x00\x78", 4)
                             + text(io->clientId().toUtf8()) + text("willtopic")
                             + text("My Will message") + text("user") + text("secret"));

        const QList<QPair<quint8, QByteArray>> expected{
            {MqttPacket::Unsubscribe, text("a/b")}, {MqttPacket::Subscribe, text("a/b") + '\0'},
            {MqttPacket::Unsubscribe, text("c")},   {MqttPacket::Subscribe, text("c") + '\0'}};
        for (int i = 0; i < expected.size(); ++i) {
            const MqttPacket &p = standIn.packets[i + 1];
            QCOMPARE(p.type, expected[i].first);
            QCOMPARE(p.flags, quint8(0x02));
            QCOMPARE(p.body.sliced(2), expected[i].second); // after the packet id
            QVERIFY(p.word() != 0);
        }
        const MqttPacket &pub = standIn.packets[5];
        QCOMPARE(pub.type, quint8(MqttPacket::Publish));
        QCOMPARE(pub.flags, quint8(0)); // QoS 0, not retained
        QCOMPARE(pub.body, text("t") + "x");

        // Without a user name, no credentials at all.
        StandInBroker anonymous;
        QVERIFY(anonymous.start(m_broker));
        auto io2 = clientFor(anonymous.entry());
        io2->connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(io2->isConnected(), kWaitMs);
        QCOMPARE(anonymous.packets[0].body.at(9), '\x06');
        QVERIFY(anonymous.packets[0].body.endsWith(text("My Will message")));
    }

    // Our subscriptions ask for QoS 0; a broker that delivers with more still
    // gets its acknowledgements, and the messages arrive.
    void acknowledgesDeliveriesAboveQos0()
    {
        StandInBroker standIn;
        QVERIFY(standIn.start(m_broker));
        auto io = clientFor(standIn.entry());
        Recorder r(io.get());
        io->connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(io->isConnected(), kWaitMs);
        standIn.sendToAll(QByteArray("\x32\x06\x00\x01\x61\x00\x07\x31", 8)    // QoS 1, id 7
                          + QByteArray("\x34\x06\x00\x01\x62\x00\x08\x32", 8)  // QoS 2, id 8
                          + QByteArray("\x62\x02\x00\x08", 4));                // PUBREL 8
        QTRY_COMPARE_WITH_TIMEOUT(standIn.countOf(MqttPacket::Pubcomp), 1, kWaitMs);
        QCOMPARE(standIn.countOf(MqttPacket::Puback), 1);
        QCOMPARE(standIn.countOf(MqttPacket::Pubrec), 1);
        for (const MqttPacket &p : std::as_const(standIn.packets)) {
            if (p.type == MqttPacket::Puback)
                QCOMPARE(p.word(), quint16(7));
            if (p.type == MqttPacket::Pubrec || p.type == MqttPacket::Pubcomp)
                QCOMPARE(p.word(), quint16(8));
        }
        QCOMPARE(r.messages.size(), 2);
        QCOMPARE(r.messages[0], qMakePair(QStringLiteral("a"), QByteArray("1")));
        QCOMPARE(r.messages[1], qMakePair(QStringLiteral("b"), QByteArray("2")));
        QVERIFY(io->isConnected());
    }

    // A listener may drop the client while more packets of the same read wait.
    void listenerMayDeleteTheClient()
    {
        StandInBroker standIn;
        QVERIFY(standIn.start(m_broker));
        standIn.answerToConnect = kConnackAccepted + publishPacket(QStringLiteral("t"), "1")
                                + publishPacket(QStringLiteral("t"), "2");
        auto *io = MQTTIo::createClient(standIn.entry()).release();
        QPointer<MQTTIo> alive(io);
        int heard = 0;
        connect(io, &MQTTBase::messageReceived, this, [&heard, io](const QString &, const QByteArray &, quint64) {
            ++heard;
            delete io;
        });
        io->connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, kWaitMs);
        QCOMPARE(heard, 1);
    }

    void keepAlive_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("broker answers") << true;
        QTest::newRow("broker silent") << false;
    }
    void keepAlive()
    {
        QFETCH(bool, answered);
        StandInBroker standIn;
        QVERIFY(standIn.start(m_broker));
        standIn.answerPings = answered;
        auto io = clientFor(standIn.entry());
        Recorder r(io.get());
        io->connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(io->isConnected(), kWaitMs);
        io->keepAliveDue();
        QVERIFY(io->awaitingPingResponse());
        QTRY_COMPARE_WITH_TIMEOUT(standIn.countOf(MqttPacket::Pingreq), 1, kWaitMs);
        if (answered) {
            QTRY_VERIFY_WITH_TIMEOUT(!io->awaitingPingResponse(), kWaitMs);
            io->keepAliveDue();
            QTRY_COMPARE_WITH_TIMEOUT(standIn.countOf(MqttPacket::Pingreq), 2, kWaitMs);
            QVERIFY(io->isConnected());
            QVERIFY(r.losses.isEmpty());
        } else {
            io->keepAliveDue(); // a whole interval without an answer
            QCOMPARE(r.losses.size(), 1);
            QVERIFY2(r.losses.first().contains(QStringLiteral("keep-alive")),
                     qPrintable(r.losses.first()));
            QVERIFY(io->reconnectPending());
        }
    }

    void keepAliveAgainstTheBroker()
    {
        auto io = clientFor(entry());
        io->connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(io->isConnected(), kWaitMs);
        io->keepAliveDue();
        QVERIFY(io->awaitingPingResponse());
        QTRY_VERIFY_WITH_TIMEOUT(!io->awaitingPingResponse(), kWaitMs);
        QVERIFY(io->isConnected());
    }

    // A peer that takes the connection and says nothing: the connect timeout ends it.
    void connectTimesOut()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        auto io = clientFor(Json{{"name", "silent"}, {"address", "127.0.0.1"},
                                 {"port", silent.serverPort()}});
        Recorder r(io.get());
        io->connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), kWaitMs);
        QVERIFY(r.failures.isEmpty());
        io->connectTimedOut();
        QCOMPARE(r.failures, QStringList{QStringLiteral("no connection within 5000 ms")});
        QVERIFY(!io->reconnectPending());
        QVERIFY(!io->isConnected());
    }

    // Last: nothing printed above holds a broker password.
    void passwordsNeverPrinted()
    {
        QVERIFY(!m_printed->lines().isEmpty());
        for (const auto &l : MosquittoProcess::builtInListeners()) {
            const QString line = m_printed->lineWith(l.password);
            QVERIFY2(line.isEmpty(), qPrintable(line));
        }
    }
};

QTEST_GUILESS_MAIN(TestMqttIo)
#include "tst_mqtt_io.moc"
