// The broker client on its own: against a real broker (mosquitto on loopback,
// TLS) for what a broker does, and against stand-in servers with the same
// certificate for what no sound broker does. Timers are fired by hand; the
// back-off's clock (with its retries) and randomness are given to the client.

#include "classes/clock.h"
#include "constants/app_config.h"
#include "models/communications/mqtt/mqtt_io.h"
#include "services/session.h"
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
#include <QTcpSocket>
#include <QTest>
#include <QUuid>

#include <memory>
#include <optional>
#include "support/test_session.h"

namespace {
// Longest time a single wait may take; a condition that comes true ends its wait early.
constexpr int kWaitMs = 15000;


// What a client reported.
struct Recorder
{
    // Lists rather than counters, so a test can compare the whole sequence: {false, true} is a
    // first connection followed by one reconnection.
    QList<bool> connects; // the `reconnected` flag of each connected()
    // Holds failures from before any link was up, including those of repeated tries. Once a client
    // has been connected, a retry that fails adds nothing here.
    QStringList failures;
    QStringList losses;
    QList<QPair<QString, QByteArray>> messages;

    // Attach it before connectToBroker(), or the first outcome may be missed. The handlers capture
    // `this`, so a Recorder must not be copied or moved.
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

// The back-off with a still clock, a fixed random draw and retries that are
// only recorded: the test decides when a retry is due.
struct Retries final : Clock
{
    // Stands still until a test moves it; both clock readings return it, so the two can never
    // disagree.
    qint64 now = 1'000'000;
    double draw = 0.0;
    // Waits asked for, in milliseconds and in order; its size also tells a test that the next
    // retry has been planned.
    QList<int> delays;

    explicit Retries(double draw_ = 0.0) : draw(draw_) {}
    qint64 nowMs() const override { return now; }
    qint64 monotonicMs() const override { return now; }
    // The task is dropped, not stored: nothing happens after the delay until the test calls
    // retryDue() itself.
    void after(int delayMs, const QObject *, Task) override { delays << delayMs; }
};

// A client on the settings of the test's session (the newest), on real time
// or on the test's retries.
std::unique_ptr<MQTTIo> clientFor(const Json &entry, Retries *retries = nullptr)
{
    // Static so that it outlives the clients built on it.
    static SystemClock realTime;
    const AppConfig &settings = currentSession().settings();
    Json e = entry;
    // Only fills a gap: entries that bring a name keep it.
    if (!e.contains("name"))
        e["name"] = "test";
    if (!retries)
        return MQTTIo::createClient(e, settings, realTime);
    // The draw is copied at this point, so changing `retries->draw` later has no effect on the
    // client. The clock is passed as the object itself, so moving `now` does reach it. Declare the
    // Retries before the client, so that it is destroyed after it.
    return MQTTIo::createClient(e, settings, *retries, [draw = retries->draw] { return draw; });
}

// Another client of the broker, subscribed to `topics`.
struct Peer
{
    std::unique_ptr<MQTTIo> io;
    std::unique_ptr<Recorder> seen;

    // Starts connecting and returns at once. The topics are set at each connected(), and a caller
    // that depends on them repeats its publish until a message arrives.
    Peer(const Json &entry, const QStringList &topics)
    {
        io = clientFor(entry);
        seen = std::make_unique<Recorder>(io.get());
        QObject::connect(io.get(), &MQTTBase::connected, io.get(),
                         [this, topics](bool) { io->setSubscriptions(topics); });
        io->connectToBroker();
    }
    // Topic and payload must both match exactly, in any message received so far.
    bool got(const QString &topic, const QByteArray &payload) const
    {
        return seen->messages.contains(qMakePair(topic, payload));
    }
};

// An MQTT packet as the stand-in reads it: just enough framing to look at
// what the client sent.
struct Packet
{
    // The values are the upper four bits of a packet's first byte: 0x30 >> 4 = 3, a PUBLISH. The
    // lower four go to `flags`.
    enum Type : quint8 { Connect = 1, Publish = 3, Puback = 4, Pubrec = 5, Pubcomp = 7,
                         Subscribe = 8, Unsubscribe = 10, Pingreq = 12 };
    quint8 type = 0;
    quint8 flags = 0;
    QByteArray body;

    // Reads two bytes, high byte first: 00 07 gives 7. At the default position this is the packet
    // id of an acknowledgement, a SUBSCRIBE or an UNSUBSCRIBE. The body must hold at least at + 2
    // bytes.
    quint16 word(qsizetype at = 0) const
    {
        return quint16((quint8(body.at(at)) << 8) | quint8(body.at(at + 1)));
    }

    // Cuts the first whole packet off the front of `buffer`. If it is not complete yet, the result
    // is empty and the buffer stays untouched, so the caller can add the next read and ask again.
    static std::optional<Packet> take(QByteArray &buffer)
    {
        qsizetype length = 0, at = 1;
        // Each length byte carries seven bits, lowest group first, and its top bit says that
        // another follows: c1 02 gives 0x41 + (2 << 7) = 65 + 256 = 321.
        for (int shift = 0;; shift += 7, ++at) {
            // MQTT allows four length bytes, at positions 1 to 4; a longer field is never taken as
            // a packet.
            if (at >= buffer.size() || at > 4)
                return std::nullopt;
            length |= qsizetype(quint8(buffer.at(at)) & 0x7f) << shift;
            if (!(quint8(buffer.at(at)) & 0x80))
                break;
        }
        // The break skipped the loop's own step, so `at` still stands on the last length byte;
        // from here on it is where the body starts.
        ++at;
        if (buffer.size() < at + length)
            return std::nullopt;
        Packet p{quint8(quint8(buffer.at(0)) >> 4), quint8(buffer.at(0) & 0x0f),
                 buffer.mid(at, length)};
        // Removes only this packet, leaving the start of the next one at the front for another
        // call.
        buffer.remove(0, at + length);
        return p;
    }
};

// The reverse of the loop in Packet::take(): 321 gives 321 % 128 = 65 with 2 left over, hence
// 0xc1, then 0x02. The do-while makes a length of 0 one zero byte instead of none.
QByteArray remainingLength(qsizetype n)
{
    QByteArray b;
    do {
        quint8 d = n % 128;
        n /= 128;
        b.append(char(n ? d | 0x80 : d));
    } while (n);
    return b;
}

// A QoS 0 PUBLISH, `retained` or not.
QByteArray publishPacket(const QString &topic, const QByteArray &payload, bool retained = false)
{
    // The length prefix counts UTF-8 bytes, not characters, so the topic is encoded before it is
    // measured.
    const QByteArray t = topic.toUtf8();
    // Two-byte topic length, high byte first, then topic and payload; QoS 0 has no packet id
    // between them. Starting from a QByteArray makes each `+` append a byte instead of adding
    // numbers.
    const QByteArray body = QByteArray(1, char(t.size() >> 8)) + char(t.size() & 0xff) + t + payload;
    // The lowest bit of the first byte is the retain flag, the only difference between the two
    // values.
    return QByteArray(1, retained ? '\x31' : '\x30') + remainingLength(body.size()) + body;
}

// The size is given because the packet contains zero bytes, where a plain C string would end.
const QByteArray kConnackAccepted("\x20\x02\x00\x00", 4);

// A TLS server with the broker fixture's certificate that answers a CONNECT
// with the bytes it is given, and records the packets it reads.
class StandInBroker : public QObject
{
public:
    QSslServer server;
    // Written in one go for each CONNECT. Packets appended to the CONNACK therefore follow it
    // directly, which lets a test place them ahead of anything the client does next. Set it before
    // the client connects.
    QByteArray answerToConnect = kConnackAccepted;
    // In order of arrival, over all connections since start(); a reconnecting client adds to the
    // same list.
    QList<Packet> packets;
    // Guarded pointers: an entry turns null when its socket is deleted, so a loop over them has to
    // test each one.
    QList<QPointer<QSslSocket>> sockets;

    // Uses the fixture's certificate and key, so a client that trusts the fixture's authority
    // accepts this server as well. Returns false if either file cannot be opened or the port
    // cannot be taken.
    bool start(const MosquittoProcess &fixture)
    {
        QFile cert(fixture.serverCertificatePath());
        QFile key(fixture.serverKeyPath());
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(cert.readAll(), QSsl::Pem));
        tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem));
        // No certificate is asked of the client; only the server proves who it is.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(tls);
        // An SSL server queues a connection only after its TLS handshake, so the sockets adopted
        // here are already encrypted. The loop empties the queue, as one signal may stand for
        // several connections.
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, this, [this]() {
            while (QTcpSocket *s = server.nextPendingConnection())
                adopt(qobject_cast<QSslSocket *>(s));
        });
        return server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    }

    Json entry() const
    {
        // Carries no user name or password; a test that wants them in the CONNECT adds them to its
        // copy.
        return Json{{"name", "stand-in"}, {"address", "127.0.0.1"}, {"port", server.serverPort()}};
    }

    // Counts over all connections, so the number of CONNECT packets is the number of tries that
    // got as far as MQTT.
    int countOf(quint8 type) const
    {
        int n = 0;
        for (const Packet &p : packets)
            n += p.type == type;
        return n;
    }

    void sendToAll(const QByteArray &bytes)
    {
        // Sockets of earlier connections may be gone by now, hence the test for null.
        for (const auto &s : std::as_const(sockets))
            if (s)
                s->write(bytes);
    }

private:
    void adopt(QSslSocket *socket)
    {
        sockets << socket;
        // One buffer per connection, kept alive by the handler that shares it. Half a packet from
        // one link can thus never be joined to bytes from another.
        auto inbox = std::make_shared<QByteArray>();
        QObject::connect(socket, &QIODevice::readyRead, this, [this, socket, inbox]() {
            *inbox += socket->readAll();
            // One read may hold several packets or only part of one: the loop takes what is
            // complete and leaves the rest for the next readyRead.
            while (const auto p = Packet::take(*inbox)) {
                packets << *p;
                if (p->type == Packet::Connect)
                    socket->write(answerToConnect);
                else if (p->type == Packet::Pingreq)
                    socket->write(QByteArray("\xd0\x00", 2));
            }
        });
    }
};

// A plain TCP listener: silent, or answering whatever comes in clear (a
// broker without TLS), counting the connections it took.
class PlainListener : public QObject
{
public:
    QTcpServer server;
    QByteArray answer; // empty: never says anything
    // Entries are never removed, so the size is the number of connections taken, closed ones
    // included.
    QList<QPointer<QTcpSocket>> sockets;

    bool start()
    {
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, this, [this]() {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                sockets << s;
                QObject::connect(s, &QIODevice::readyRead, s, [this, s]() {
                    // What the client says does not matter here; reading it only empties the
                    // socket.
                    s->readAll();
                    if (!answer.isEmpty()) {
                        s->write(answer);
                        // Closes only after the answer has been written out, so the client gets
                        // the bytes before the end of the connection.
                        s->disconnectFromHost();
                    }
                });
            }
        });
        return server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    }
    Json entry() const
    {
        return Json{{"name", "plain"}, {"address", "127.0.0.1"}, {"port", server.serverPort()}};
    }
};

// Lets the system pick a free port and releases it on return, which is less likely to meet a
// running service than a fixed number.
quint16 closedPort()
{
    QTcpServer s;
    s.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    return s.serverPort(); // nothing listens there once `s` is gone
}

} // namespace

// The two brokers started in initTestCase() are shared, so a test that has to stop a broker starts
// one of its own. The slots run in declaration order, with the password check last.
class TestMqttIo : public QObject
{
    Q_OBJECT

    // A session of each test's own, for its settings; its data folder goes first.
    std::unique_ptr<Session> m_session;
    std::unique_ptr<ScopedDataDir> m_dataDir;
    MosquittoProcess m_broker;     // both built-in listeners, credentials required
    std::unique_ptr<PrintedLines> m_printed; // from the first test to the last
    MosquittoProcess m_otherHost;  // a certificate that names another host

    // The first built-in listener, with its credentials, as a fresh copy that a test may change.
    Json entry() const { return m_broker.brokerEntries()[0]; }

    // Waits until the broker printed a line about this client id.
    bool brokerSaid(MosquittoProcess &broker, const QString &text)
    {
        // Polls, because the broker is a separate process whose output may lag behind what the
        // client already knows. Gives false after kWaitMs and leaves the failure to the caller's
        // QVERIFY.
        return QTest::qWaitFor([&] { return broker.output().contains(text); }, kWaitMs);
    }

private slots:
    void initTestCase()
    {
        m_printed = std::make_unique<PrintedLines>();
        QVERIFY2(m_broker.start(MosquittoProcess::builtInListeners()),
                 qPrintable(m_broker.errorString()));
        // Set before start(), so that the broker comes up with a certificate for that name.
        // Clients reach it at its entry's address, which the certificate does not cover.
        m_otherHost.setServerNames(QStringLiteral("DNS:broker.quorvel.test"),
                                   QStringLiteral("broker.quorvel.test"));
        QVERIFY2(m_otherHost.start({MosquittoProcess::builtInListeners()[0]}),
                 qPrintable(m_otherHost.errorString()));
    }

    void init()
    {
        // The folder goes before the session it was made for is replaced, and the new one is made
        // after the new session.
        m_dataDir.reset();
        m_session = std::make_unique<TestSession>();
        m_dataDir = std::make_unique<ScopedDataDir>();
        m_session->settings().brokers = m_broker.brokerEntries();
        m_session->settings().mqttTrustStore = m_broker.caCertificatePath();
        // The cap shows in the expected delays of the reconnection test: 1000, 2000, 4000 and
        // again 4000.
        m_session->settings().mqttMaxRetrySeconds = 4;
    }

    void connectsAsMqtt31WithTheSettings()
    {
        auto io = clientFor(entry());
        Recorder r(io.get());
        // Without a link publish() throws instead of queueing or silently dropping the message.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, io->publish(QStringLiteral("a"), "b"));
        io->connectToBroker();
        QTRY_COMPARE_WITH_TIMEOUT(r.connects, QList<bool>{false}, kWaitMs);
        QVERIFY(io->isConnected());
        QVERIFY(!QUuid::fromString(io->clientId()).isNull());
        // Protocol level 3 ("MQIsdp"), clean session, keep-alive 120 s, the user.
        QVERIFY(brokerSaid(m_broker, QStringLiteral("as %1 (p1, c1, k120, u'%2')")
                                         .arg(io->clientId(), io->username())));
        // A call to connectToBroker() on a connected client starts over: the id is already new
        // when the call returns, and connected() reports false, as for a first connection. A retry
        // differs in both: it keeps the id and reports true.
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
        // Subscribed to the topic that the clients name for their will, so it hears the will if
        // the broker publishes it.
        Peer watcher(entry(), {QStringLiteral("willtopic")});
        QTRY_VERIFY_WITH_TIMEOUT(!watcher.seen->connects.isEmpty(), kWaitMs);
        auto io = clientFor(entry());
        Recorder r(io.get());
        io->connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(io->isConnected(), kWaitMs);
        // Kept apart because the client may be deleted before its id is looked up in the broker's
        // output.
        const QString id = io->clientId();
        if (orderly) {
            // The loss is reported before the call returns, so it is checked without waiting. An
            // end that was asked for plans no retry.
            io->disconnectFromBroker();
            QCOMPARE(r.losses, QStringList{QStringLiteral("disconnected")});
            QVERIFY(!io->reconnectPending());
        } else {
            // Deleting the client ends the link without the orderly disconnect, which is what
            // makes the broker publish the will.
            io.reset();
        }
        // The broker words the two endings differently, so either line will do. The wait makes
        // sure that it has noticed the end before the marker is sent.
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
        // A broker of this test's own: stopping the shared one would break the other tests.
        MosquittoProcess broker;
        QVERIFY2(broker.start({MosquittoProcess::builtInListeners()[0]}),
                 qPrintable(broker.errorString()));
        m_session->settings().mqttTrustStore = broker.caCertificatePath();
        const Json e = broker.brokerEntries()[0];
        // With a draw of 0.0 no jitter is taken off, so the delays can be compared as round
        // numbers.
        Retries retries;
        auto io = clientFor(e, &retries);
        Recorder r(io.get());
        io->connectToBroker();
        QTRY_COMPARE_WITH_TIMEOUT(r.connects, QList<bool>{false}, kWaitMs);
        const QStringList topics{QStringLiteral("server/user/1001"),
                                 QStringLiteral("QVDEMO000011/Users/1001")};
        io->setSubscriptions(topics);
        // Kept to show after the restart that a retry uses the same client id.
        const QString id = io->clientId();

        QVERIFY(broker.stop());
        // Planning the first retry belongs to the loss itself, so `delays` already has one entry
        // when the loop below starts.
        QTRY_COMPARE_WITH_TIMEOUT(r.losses.size(), 1, kWaitMs);
        QVERIFY(!io->isConnected());
        QVERIFY(io->reconnectPending());
        // Each failed try doubles the wait, up to "mqttMaxRetrySeconds" (4 here).
        for (int i = 0; i < 3; ++i) {
            io->retryDue();
            // The target is i + 2 because the loss gave the first entry: after the first failed
            // try there are two, after the third four.
            QTRY_COMPARE_WITH_TIMEOUT(retries.delays.size(), i + 2, kWaitMs);
        }
        // 1000 doubles to 2000 and 4000; the next step would be 8000 and is held at the cap.
        QCOMPARE(retries.delays, (QList<int>{1000, 2000, 4000, 4000}));
        QCOMPARE(io->retryDelayMs(), 4000);
        QVERIFY(r.failures.isEmpty()); // retries are not first connections

        QVERIFY2(broker.restart(), qPrintable(broker.errorString()));
        io->retryDue();
        // Still one client object: false for its first connection, true for the one a retry
        // brought back.
        QTRY_COMPARE_WITH_TIMEOUT(r.connects, (QList<bool>{false, true}), kWaitMs);
        QCOMPARE(io->clientId(), id);
        QCOMPARE(io->subscriptions(), topics);

        Peer cloud(e, {});
        QTRY_VERIFY_WITH_TIMEOUT(cloud.io->isConnected(), kWaitMs);
        // The renewed topics may reach the broker a little after connected(), so each message is
        // sent again until it is heard.
        for (const QString &t : topics)
            QTRY_VERIFY_WITH_TIMEOUT((cloud.io->publish(t, "renewed"),
                                      r.messages.contains(qMakePair(t, QByteArray("renewed")))),
                                     kWaitMs);
    }

    // A broker that is down, silent, without TLS or broken after CONNACK is
    // tried again and again, each wait twice the one before (with the jitter
    // drawn here: a tenth off), from the very first connection on; nothing
    // tries before the planned retry is due.
    void backsOffFromEveryFailure_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QString>("reason");
        // `peer` chooses the server set up by the test, `reason` is text that each report must
        // contain, whatever its case.
        QTest::newRow("down at start") << "down" << "cannot reach the broker";
        QTest::newRow("silent") << "silent" << "no connection within 5000 ms";
        QTest::newRow("not speaking TLS") << "plain" << "TLS";
        QTest::newRow("malformed packet after CONNACK") << "malformed" << "malformed packet";
        QTest::newRow("closes after CONNACK") << "closing" << "closed";
    }
    // Each round waits for the try, lets it fail, checks that exactly one retry was planned, and
    // then fires that retry by hand. Four rounds give four delays.
    void backsOffFromEveryFailure()
    {
        QFETCH(QString, peer);
        QFETCH(QString, reason);
        PlainListener plain;
        StandInBroker standIn;
        Json entry;
        // Stays empty for the broker that is down, where nobody listens who could count; the
        // checks on it are skipped then.
        std::function<int()> tries;
        if (peer == QLatin1String("down")) {
            entry = Json{{"name", "down"}, {"address", "127.0.0.1"}, {"port", closedPort()}};
        } else if (peer == QLatin1String("silent") || peer == QLatin1String("plain")) {
            if (peer == QLatin1String("plain"))
                plain.answer = kConnackAccepted; // MQTT in clear, then it hangs up
            QVERIFY(plain.start());
            entry = plain.entry();
            tries = [&plain] { return int(plain.sockets.size()); };
        } else {
            QVERIFY(standIn.start(m_broker));
            // The bad packet follows the CONNACK in the same write, so the link comes up and is
            // lost by itself. For "closing" the test hangs up instead.
            standIn.answerToConnect = peer == QLatin1String("malformed")
                                          ? kConnackAccepted + QByteArray("\xf0\x00", 2)
                                          : kConnackAccepted;
            entry = standIn.entry();
            // Counts CONNECT packets where the plain listener counts TCP connections, because here
            // the client gets through TLS.
            tries = [&standIn] { return int(standIn.countOf(Packet::Connect)); };
        }
        // Far above the longest delay expected, 7200 ms, so the doubling is seen without the cap.
        m_session->settings().mqttMaxRetrySeconds = 60;
        Retries retries(0.5);
        auto io = clientFor(entry, &retries);
        Recorder r(io.get());
        // Decides where the failure is reported: once the CONNACK is accepted it is a loss, before
        // that a failed connection.
        const bool linkComesUp = peer == QLatin1String("malformed") || peer == QLatin1String("closing");
        io->connectToBroker();
        constexpr int kRounds = 4;
        for (int round = 0; round < kRounds; ++round) {
            if (tries)
                QTRY_COMPARE_WITH_TIMEOUT(tries(), round + 1, kWaitMs);
            // Fires the connection timeout by hand; otherwise each round would last the full 5000
            // ms.
            if (peer == QLatin1String("silent"))
                io->connectTimedOut();
            if (peer == QLatin1String("closing")) {
                // The link has to be up first, or the close would count as a failed connection
                // instead of a loss.
                QTRY_VERIFY_WITH_TIMEOUT(io->isConnected(), kWaitMs);
                for (const auto &s : std::as_const(standIn.sockets))
                    if (s)
                        s->disconnectFromHost();
            }
            QTRY_COMPARE_WITH_TIMEOUT(retries.delays.size(), round + 1, kWaitMs);
            QVERIFY(io->reconnectPending());
            QVERIFY(!io->isConnected());
            // Counted again after the wait was planned: had the client tried on its own, there
            // would be one more.
            if (tries)
                QCOMPARE(tries(), round + 1); // no try of its own between two waits
            // No retry after the last round, so delays and reports stop at kRounds.
            if (round + 1 < kRounds)
                io->retryDue();
        }
        // A draw of 0.5 takes a tenth off each step: 1000, 2000, 4000 and 8000 become 900, 1800,
        // 3600 and 7200. The doubling works on the full step, not on the shortened one.
        QCOMPARE(retries.delays, (QList<int>{900, 1800, 3600, 7200}));
        const QStringList &said = linkComesUp ? r.losses : r.failures;
        QCOMPARE(said.size(), kRounds);
        for (const QString &s : said)
            QVERIFY2(s.contains(reason, Qt::CaseInsensitive), qPrintable(s));
        // Only the first link is new; the three after it were made by retries.
        if (linkComesUp)
            QCOMPARE(r.connects, (QList<bool>{false, true, true, true}));
        else
            QVERIFY(r.connects.isEmpty());
    }

    // The series starts again only after a link stayed up for a minute: a
    // broker that drops each link at once is not retried every second.
    void backOffStartsAgainAfterAStableLink_data()
    {
        QTest::addColumn<qint64>("upForMs");
        QTest::addColumn<int>("nextDelay");
        // The first loss has already cost 1000 ms, so 2000 means that the series went on and 1000
        // that it began again. The rows at 59 and 60 s enclose the limit, with the full minute
        // counting as stable.
        QTest::newRow("dropped at once") << qint64(0) << 2000;
        QTest::newRow("dropped after 59 s") << qint64(59'000) << 2000;
        QTest::newRow("dropped after a minute") << qint64(60'000) << 1000;
    }
    void backOffStartsAgainAfterAStableLink()
    {
        QFETCH(qint64, upForMs);
        QFETCH(int, nextDelay);
        StandInBroker standIn;
        QVERIFY(standIn.start(m_broker));
        Retries retries;
        auto io = clientFor(standIn.entry(), &retries);
        Recorder r(io.get());
        io->connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(io->isConnected(), kWaitMs);
        // A malformed packet makes the client drop the link at a moment the test chooses. The
        // clock has not moved, so the first delay is the base of 1000.
        standIn.sendToAll(QByteArray("\xf0\x00", 2));
        QTRY_COMPARE_WITH_TIMEOUT(retries.delays, QList<int>{1000}, kWaitMs);
        io->retryDue();
        QTRY_VERIFY_WITH_TIMEOUT(io->isConnected(), kWaitMs);
        // Moved while the second link is up, so for the client that link lasted `upForMs` without
        // any real waiting.
        retries.now += upForMs;
        standIn.sendToAll(QByteArray("\xf0\x00", 2));
        QTRY_COMPARE_WITH_TIMEOUT(retries.delays.size(), 2, kWaitMs);
        QCOMPARE(retries.delays.last(), nextDelay);
        QCOMPARE(r.losses.size(), 2);
    }

    // A retained message larger than the client takes is read past and
    // dropped; the link stays, and what follows it arrives.
    void skipsAnOversizeMessage()
    {
        StandInBroker standIn;
        QVERIFY(standIn.start(m_broker));
        // One byte over the limit in the payload alone.
        const QByteArray big(MQTTIo::kMaxMessageBytes + 1, 'x');
        // The oversize message and the small one come right behind the CONNACK. The client has to
        // find the exact end of the first to read the second.
        standIn.answerToConnect = kConnackAccepted
                                + publishPacket(QStringLiteral("QVDEMO000011/Users/1001"), big, true)
                                + publishPacket(QStringLiteral("ok/topic"), "after", true);
        Retries retries;
        auto io = clientFor(standIn.entry(), &retries);
        Recorder r(io.get());
        io->connectToBroker();
        // One message, the small one; the checks after it show that skipping the other cost
        // neither the link nor a retry.
        QTRY_COMPARE_WITH_TIMEOUT(r.messages.size(), 1, kWaitMs);
        QCOMPARE(r.messages.first(), qMakePair(QStringLiteral("ok/topic"), QByteArray("after")));
        QVERIFY(io->isConnected());
        QVERIFY(r.losses.isEmpty());
        QVERIFY(retries.delays.isEmpty());
        // A second CONNECT would mean that the client had dropped the link and come back
        // unnoticed.
        QCOMPARE(standIn.countOf(Packet::Connect), 1);
        // Shows that the link still works in the other direction too.
        io->publish(QStringLiteral("t"), "still up");
        QTRY_COMPARE_WITH_TIMEOUT(standIn.countOf(Packet::Publish), 1, kWaitMs);
    }

    // A first connection that cannot be trusted or is refused fails (and is
    // tried again later, as any failure) and never sends the credentials anywhere.
    void refusesWhatItCannotTrust_data()
    {
        QTest::addColumn<QString>("broker");
        QTest::addColumn<QString>("trustStore");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("reason");
        // `broker` picks the process, `trustStore` the file the client is given. An empty
        // `password` keeps the entry's own.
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
        // A reference, so that the output read at the end is that of the broker actually used.
        MosquittoProcess &b = broker == QLatin1String("other") ? m_otherHost : m_broker;
        const QString empty = m_dataDir->path() + QStringLiteral("/empty.pem");
        // The file exists and can be read but holds no PEM certificate, unlike none.pem, which is
        // never created. Both must lead to the same reason.
        QFile f(empty);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a certificate\n");
        f.close();
        const QString store = trustStore == QLatin1String("foreign") ? b.foreignCaCertificatePath()
                            : trustStore == QLatin1String("empty")   ? empty
                            : trustStore == QLatin1String("missing")
                                ? m_dataDir->path() + QStringLiteral("/none.pem")
                                : b.caCertificatePath();
        m_session->settings().mqttTrustStore = store;
        Json e = b.brokerEntries()[0];
        if (!password.isEmpty())
            e["password"] = password.toStdString();
        Retries retries;
        auto io = clientFor(e, &retries);
        Recorder r(io.get());
        io->connectToBroker();
        QTRY_COMPARE_WITH_TIMEOUT(r.failures.size(), 1, kWaitMs);
        QVERIFY2(r.failures.first().contains(reason), qPrintable(r.failures.first()));
        // The reason may be printed, so it must not quote the password, be it the right one or the
        // wrong one of the last row.
        QVERIFY(!r.failures.first().contains(QString::fromStdString(e["password"].get<std::string>())));
        QVERIFY(!io->isConnected());
        QVERIFY(io->reconnectPending());
        // A refusal is treated like any other failure: one retry, after the base delay.
        QCOMPARE(retries.delays, QList<int>{1000});
        QVERIFY(r.connects.isEmpty());
        // Except for the wrong password, the connection ends before a CONNECT is sent, so the
        // broker cannot know the client id. A wrong password can only be refused by a broker that
        // has received it.
        if (password.isEmpty()) // the broker never heard from this client
            QVERIFY(!b.output().contains(io->clientId()));
    }

    // The certificate must name what the client was given: an address (by
    // the subjectAltName alone) or a host name, which is resolved first and
    // still checked as the name.
    void checksTheConfiguredName_data()
    {
        QTest::addColumn<QString>("serverNames");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("address named") << "IP:127.0.0.1" << "127.0.0.1" << true;
        QTest::newRow("host name named") << "DNS:localhost" << "localhost" << true;
        // The address that localhost stands for is in the certificate but the name is not.
        // Accepting it would mean that the client checks the resolved address instead of the name
        // it was given.
        QTest::newRow("host name not named") << "IP:127.0.0.1,DNS:broker.quorvel.test"
                                             << "localhost" << false;
        QTest::newRow("address not named") << "DNS:localhost" << "127.0.0.1" << false;
    }
    void checksTheConfiguredName()
    {
        QFETCH(QString, serverNames);
        QFETCH(QString, address);
        QFETCH(bool, trusted);
        MosquittoProcess broker;
        // Names first, then start(), so that the certificate in use is the one for this row.
        broker.setServerNames(serverNames, QStringLiteral("broker.quorvel.test"));
        QVERIFY2(broker.start({MosquittoProcess::builtInListeners()[0]}),
                 qPrintable(broker.errorString()));
        m_session->settings().mqttTrustStore = broker.caCertificatePath();
        Json e = broker.brokerEntries()[0];
        // Only the address changes; port and credentials remain those of the running broker.
        e["address"] = address.toStdString();
        Retries retries;
        auto io = clientFor(e, &retries);
        Recorder r(io.get());
        io->connectToBroker();
        if (trusted) {
            QTRY_COMPARE_WITH_TIMEOUT(r.connects, QList<bool>{false}, kWaitMs);
            QVERIFY(r.failures.isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(r.failures.size(), 1, kWaitMs);
            // The message must quote the name as configured, for instance "host name localhost",
            // not what it resolved to.
            QVERIFY2(r.failures.first().contains(QStringLiteral("host name ") + address),
                     qPrintable(r.failures.first()));
            // The mismatch is found during TLS, before the CONNECT with its credentials goes out.
            QVERIFY(!broker.output().contains(io->clientId()));
        }
    }

    // A broker stream that cannot be read drops the link with a clear message;
    // what came before it is delivered, nothing after it.
    void dropsTheLinkOnAMalformedPacket_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("afterConnack");
        QTest::addColumn<QString>("reason");
        // The sizes are written out in these rows because many of the packets contain zero bytes.
        // Here the top bit is still set in the fourth length byte, so a fifth would be needed,
        // which MQTT does not allow.
        QTest::newRow("remaining length of five bytes")
            << QByteArray("\x30\xff\xff\xff\xff\x01", 6) << true << "malformed";
        QTest::newRow("reserved type 0") << QByteArray("\x00\x00", 2) << true << "malformed";
        QTest::newRow("reserved type 15") << QByteArray("\xf0\x00", 2) << true << "malformed";
        QTest::newRow("CONNECT from the broker") << QByteArray("\x10\x00", 2) << true
                                                 << "malformed";
        // The packet has three bytes of body, yet the topic claims 0x0010 = 16; reading on would
        // go past the packet.
        QTest::newRow("topic longer than the packet") << QByteArray("\x30\x03\x00\x10\x61", 5)
                                                      << true << "malformed";
        // 0x36 has both QoS bits set, a value that MQTT does not define.
        QTest::newRow("QoS 3") << QByteArray("\x36\x05\x00\x01\x61\x00\x01", 7) << true
                               << "malformed";
        // Length prefix and the topic "a" use up all three bytes, so nothing is left for the id
        // that QoS 1 requires.
        QTest::newRow("QoS 1 without a packet id") << QByteArray("\x32\x03\x00\x01\x61", 5)
                                                   << true << "malformed";
        QTest::newRow("short SUBACK") << QByteArray("\x90\x01\x00", 3) << true << "malformed";
        QTest::newRow("PUBLISH before CONNACK") << publishPacket(QStringLiteral("x"), "y") << false
                                                << "malformed";
        // A well-formed packet, unlike the others: the broker says no, and the reason comes from
        // its return code.
        QTest::newRow("refused CONNACK") << QByteArray("\x20\x02\x00\x02", 4) << false
                                         << "identifier rejected";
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
        // Everything goes out in one write, so `after` may already be in the client's buffer when
        // the bad packet is met; it still must not be delivered.
        standIn.answerToConnect = afterConnack ? kConnackAccepted + before + bytes + after : bytes;
        Retries retries;
        auto io = clientFor(standIn.entry(), &retries);
        Recorder r(io.get());
        io->connectToBroker();
        if (afterConnack) {
            QTRY_COMPARE_WITH_TIMEOUT(r.losses.size(), 1, kWaitMs);
            QVERIFY2(r.losses.first().contains(reason), qPrintable(r.losses.first()));
            // Exactly one message: the good packet ahead of the bad one counts, the one behind it
            // does not.
            QCOMPARE(r.messages.size(), 1);
            QCOMPARE(r.messages.first().second, QByteArray("before"));
        } else {
            // Without an accepted CONNACK there was no connection to lose, so the report is a
            // failure and not a loss.
            QTRY_COMPARE_WITH_TIMEOUT(r.failures.size(), 1, kWaitMs);
            QVERIFY2(r.failures.first().contains(reason), qPrintable(r.failures.first()));
            QVERIFY(r.messages.isEmpty());
        }
        QVERIFY(io->reconnectPending()); // tried again, after a wait
        QCOMPARE(retries.delays, QList<int>{1000});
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
        // One CONNECT, an UNSUBSCRIBE and a SUBSCRIBE for each of the two topics, and one PUBLISH:
        // 1 + 2 * 2 + 1 = 6.
        QTRY_COMPARE_WITH_TIMEOUT(standIn.packets.size(), 6, kWaitMs);

        // A string as MQTT writes it: two bytes of length, high byte first, then the text.
        auto text = [](const QByteArray &s) {
            return QByteArray(1, char(s.size() >> 8)) + char(s.size() & 0xff) + s;
        };
        // The flag byte expected below is 0xc6 = 0x80 (user name) + 0x40 (password) + 0x04 (will)
        // + 0x02 (clean session), and 0x0078 is 120. The strings after it have a fixed order:
        // client id, will topic, will message, user name, password.
        const Packet &c = standIn.packets[0];
        QCOMPARE(c.type, quint8(Packet::Connect));
        QCOMPARE(c.flags, quint8(0));
        // Name and level 3, flags: user name, password, will (QoS 0, not
        // retained), clean session; keep-alive 120 s.
        QCOMPARE(c.body, text("MQIsdp") + QByteArray("\x03\xc6\x00\x78", 4)
                             + text(io->clientId().toUtf8()) + text("willtopic")
                             + text("My Will message") + text("user") + text("secret"));

        // Each topic is unsubscribed just before it is subscribed. The zero byte after the topic
        // in a SUBSCRIBE is the QoS asked for.
        const QList<QPair<quint8, QByteArray>> expected{
            {Packet::Unsubscribe, text("a/b")}, {Packet::Subscribe, text("a/b") + '\0'},
            {Packet::Unsubscribe, text("c")},   {Packet::Subscribe, text("c") + '\0'}};
        for (int i = 0; i < expected.size(); ++i) {
            const Packet &p = standIn.packets[i + 1];
            QCOMPARE(p.type, expected[i].first);
            // MQTT 3.1 sends both packet types with QoS 1 in the header, which is bit 0x02.
            QCOMPARE(p.flags, quint8(0x02));
            QCOMPARE(p.body.sliced(2), expected[i].second); // after the packet id
            // Zero is not a valid packet id.
            QVERIFY(p.word() != 0);
        }
        const Packet &pub = standIn.packets[5];
        QCOMPARE(pub.type, quint8(Packet::Publish));
        QCOMPARE(pub.flags, quint8(0)); // QoS 0, not retained
        QCOMPARE(pub.body, text("t") + "x");

        // Without a user name, no credentials at all.
        StandInBroker anonymous;
        QVERIFY(anonymous.start(m_broker));
        auto io2 = clientFor(anonymous.entry());
        io2->connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(io2->isConnected(), kWaitMs);
        // Byte 9 holds the flags: 8 bytes of protocol name with its length, then one for the
        // level. 0x06 leaves only will and clean session, so the will message must be the last
        // field.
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
        // In the first packet 00 01 61 is the topic "a", 00 07 the id and 31 the payload "1"; the
        // second is built the same way for "b", id 8 and "2". The PUBREL is sent along without
        // waiting for the client's PUBREC.
        standIn.sendToAll(QByteArray("\x32\x06\x00\x01\x61\x00\x07\x31", 8)    // QoS 1, id 7
                          + QByteArray("\x34\x06\x00\x01\x62\x00\x08\x32", 8)  // QoS 2, id 8
                          + QByteArray("\x62\x02\x00\x08", 4));                // PUBREL 8
        // PUBCOMP answers the last of the three packets, so once it is here the other two
        // acknowledgements can be counted without waiting.
        QTRY_COMPARE_WITH_TIMEOUT(standIn.countOf(Packet::Pubcomp), 1, kWaitMs);
        QCOMPARE(standIn.countOf(Packet::Puback), 1);
        QCOMPARE(standIn.countOf(Packet::Pubrec), 1);
        for (const Packet &p : std::as_const(standIn.packets)) {
            if (p.type == Packet::Puback)
                QCOMPARE(p.word(), quint16(7));
            if (p.type == Packet::Pubrec || p.type == Packet::Pubcomp)
                QCOMPARE(p.word(), quint16(8));
        }
        // The QoS 2 message must arrive once, although two packets from the broker concern it.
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
        // Two messages in one write, so the second is probably already read when the handler for
        // the first runs.
        standIn.answerToConnect = kConnackAccepted + publishPacket(QStringLiteral("t"), "1")
                                + publishPacket(QStringLiteral("t"), "2");
        // Ownership is given up because the handler deletes the client; a unique_ptr would delete
        // it a second time.
        auto *io = clientFor(standIn.entry()).release();
        // Turns null when the client is deleted, which is how the test sees it without touching
        // the dead object.
        QPointer<MQTTIo> alive(io);
        int heard = 0;
        // The test object is the context, as it outlives the client that is deleted inside its own
        // signal.
        connect(io, &MQTTBase::messageReceived, this, [&heard, io](const QString &, const QByteArray &, quint64) {
            ++heard;
            delete io;
        });
        io->connectToBroker();
        QTRY_VERIFY_WITH_TIMEOUT(!alive, kWaitMs);
        // A second message would mean that the client went on with its buffer after its own
        // deletion.
        QCOMPARE(heard, 1);
    }

    // Last: nothing printed above holds a broker password.
    void passwordsNeverPrinted()
    {
        // An empty recording would make the search below pass without having looked at anything.
        QVERIFY(!m_printed->lines().isEmpty());
        for (const auto &l : MosquittoProcess::builtInListeners()) {
            const QString line = m_printed->lineWith(l.password);
            // The offending line itself is the failure message, which shows where the password
            // came from.
            QVERIFY2(line.isEmpty(), qPrintable(line));
        }
    }
};

// A console application with an event loop for sockets and timers, without the need for a display.
QTEST_GUILESS_MAIN(TestMqttIo)
#include "tst_mqtt_io.moc"
