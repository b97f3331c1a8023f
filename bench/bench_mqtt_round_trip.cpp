// Round trip client -> board -> client on loopback through a real broker
// (mosquitto, TLS) and the board emulator in broker mode. One iteration sends
// COMM_BR_GET_ALL_ITEM_STATES and waits for the board's one reply; a request
// is counted once and a second reply to it is an error.
//
// Two kinds of broker, each in a rig of its own: mosquitto as shipped
// (Nagle's algorithm on for its clients) and one with set_tcp_nodelay. On each
// the client's transport (MQTTServer) is measured next to a plain Eclipse Paho
// client on the same broker subscribed to the reply topic only (so it never
// hears its own request back), which publishes the same request and waits for
// the same reply; the two take turns request by request, so that both meet
// the same load. That is the headline yardstick. The *_NaiveClient rows
// measure ours the same way against a Paho client with the client's own
// subscriptions for the board (its command topic too, so it hears every
// request back and its reply can wait for a delayed acknowledgement), made
// for that row only so that it loads no other row's broker. Each broker
// entry of the client has a broker process of its own; the board is on the
// first. The same request over the local UDP link to the same emulator is
// measured as well.
// Counters: p50_us, p99_us over the iterations (ours), paho_p50_us,
// paho_p99_us, and the ratios p50_vs_paho, p99_vs_paho; the ratios are
// printed again after the run.

#include "bench_link_rig.h"

#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/local_udp.h"
#include "models/communications/mqtt/mqtt_header.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "models/communications/received_command.h"
#include "models/item.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/board_emulator_process.h"
#include "support/mosquitto_process.h"

#include <MQTTAsync.h>
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "support/test_session.h"

namespace {

constexpr int kReplyTimeoutMs = 5000;
const QString kUid = QStringLiteral("QVDEMO000011");

QCoreApplication *app() { return bench_link::app("bench_mqtt_round_trip"); }

quint16 freeUdpPort()
{
    QUdpSocket s;
    s.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    return s.localPort();
}

// Sleeps in the event loop as the application does (processEvents with a
// time limit would spin instead) until done() or the time is up.
template<typename F>
bool waitFor(F done, int timeoutMs = 15000)
{
    static QTimer *wake = [] {
        auto *t = new QTimer; // only ends a wait that nothing else ends
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
        return t;
    }();
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance();
    bool result = true;
    while (!done()) {
        if (deadline.hasExpired()) {
            result = false;
            break;
        }
        // Armed for what is left, so the wait below always ends by the deadline.
        wake->start(int(deadline.remainingTime()) + 1);
        loop->processEvents(QEventLoop::WaitForMoreEvents);
    }
    wake->stop();
    return result;
}

// Runs the event loop for a while: whatever is still on its way arrives.
void settle(int ms = 200)
{
    waitFor([] { return false; }, ms);
}

// The signed-in account and the board's item, shared by every rig.
struct Account
{
    std::shared_ptr<KnxDevice> device;
    std::shared_ptr<Item> item;
    int reports = 0;

    Account()
    {
        QFile account(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
        account.open(QIODevice::ReadOnly);
        auto user = User::fromJson(*json::parse(account.readAll().toStdString()));
        currentSession().auth().setUser(user);
        for (const auto &d : user->devices())
            if (d->uid == kUid)
                device = d;
        for (const auto &i : device->items())
            if (i->id == 101)
                item = i;
        QObject::connect(&*item, &Item::stateChanged, [this]() { ++reports; });
    }
};

Account &account()
{
    static Account a;
    return a;
}

// An Eclipse Paho asynchronous client as an application would use it: its
// own threads, the bench thread waiting for the reply.
class PahoClient
{
public:
    ~PahoClient()
    {
        if (m_handle) {
            MQTTAsync_disconnectOptions d = MQTTAsync_disconnectOptions_initializer;
            d.timeout = 1000;
            MQTTAsync_disconnect(m_handle, &d);
            MQTTAsync_destroy(&m_handle);
        }
    }

    bool start(const MosquittoProcess &broker, const QStringList &topics,
               const QString &replyTopic, QString &error, const QString &name = QStringLiteral("paho"))
    {
        const auto l = broker.listeners()[0];
        m_replyTopic = replyTopic.toStdString();
        const QByteArray uri = QStringLiteral("ssl://127.0.0.1:%1").arg(l.port).toUtf8();
        const QByteArray id = QStringLiteral("bench-%1-%2").arg(name).arg(l.port).toUtf8();
        MQTTAsync_createOptions create = MQTTAsync_createOptions_initializer;
        create.MQTTVersion = MQTTVERSION_3_1;
        if (MQTTAsync_createWithOptions(&m_handle, uri.constData(), id.constData(),
                                        MQTTCLIENT_PERSISTENCE_NONE, nullptr, &create)
            != MQTTASYNC_SUCCESS) {
            error = QStringLiteral("Paho: cannot create the client");
            return false;
        }
        MQTTAsync_setCallbacks(m_handle, this, nullptr, &PahoClient::arrived, nullptr);
        const QByteArray ca = broker.caCertificatePath().toUtf8();
        const QByteArray user = l.username.toUtf8();
        const QByteArray pass = l.password.toUtf8();
        MQTTAsync_SSLOptions ssl = MQTTAsync_SSLOptions_initializer;
        ssl.trustStore = ca.constData();
        ssl.enableServerCertAuth = 1;
        ssl.verify = 1;
        ssl.disableDefaultTrustStore = 1;
        MQTTAsync_connectOptions options = MQTTAsync_connectOptions_initializer;
        options.MQTTVersion = MQTTVERSION_3_1;
        options.keepAliveInterval = 120;
        options.cleansession = 1;
        options.ssl = &ssl;
        options.username = user.constData();
        options.password = pass.constData();
        options.context = this;
        options.onSuccess = [](void *c, MQTTAsync_successData *) {
            static_cast<PahoClient *>(c)->signal([](PahoClient &p) { p.m_connected = 1; });
        };
        options.onFailure = [](void *c, MQTTAsync_failureData *) {
            static_cast<PahoClient *>(c)->signal([](PahoClient &p) { p.m_connected = -1; });
        };
        if (MQTTAsync_connect(m_handle, &options) != MQTTASYNC_SUCCESS
            || !wait([this] { return m_connected != 0; }, 15000) || m_connected < 0) {
            error = QStringLiteral("Paho: no connection");
            return false;
        }
        for (const QString &t : topics) {
            const QByteArray topic = t.toUtf8();
            MQTTAsync_responseOptions r = MQTTAsync_responseOptions_initializer;
            r.context = this;
            r.onSuccess = [](void *c, MQTTAsync_successData *) {
                static_cast<PahoClient *>(c)->signal([](PahoClient &p) { ++p.m_subscribed; });
            };
            MQTTAsync_subscribe(m_handle, topic.constData(), 0, &r);
        }
        if (!wait([&] { return m_subscribed >= int(topics.size()); }, 15000)) {
            error = QStringLiteral("Paho: not subscribed");
            return false;
        }
        return true;
    }

    int replies()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_replies;
    }

    bool publish(const QString &topic, const QByteArray &payload)
    {
        const QByteArray t = topic.toUtf8();
        MQTTAsync_responseOptions r = MQTTAsync_responseOptions_initializer;
        return MQTTAsync_send(m_handle, t.constData(), int(payload.size()), payload.constData(), 0,
                              0, &r)
            == MQTTASYNC_SUCCESS;
    }

    bool waitForReplies(int count, int timeoutMs)
    {
        return wait([&] { return m_replies >= count; }, timeoutMs);
    }

private:
    template<typename F>
    void signal(F change)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            change(*this);
        }
        m_changed.notify_all();
    }

    template<typename P>
    bool wait(P done, int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
    }

    // Paho's thread: the board's reply on the user topic counts.
    static int arrived(void *context, char *topicName, int topicLen, MQTTAsync_message *message)
    {
        auto *self = static_cast<PahoClient *>(context);
        const std::string topic = topicLen > 0 ? std::string(topicName, topicLen)
                                               : std::string(topicName);
        const QByteArray payload(static_cast<const char *>(message->payload), message->payloadlen);
        MQTTAsync_freeMessage(&message);
        MQTTAsync_free(topicName);
        if (topic == self->m_replyTopic
            && ReceivedCommand(payload).commandType() == CommandTypes::COMM_BR_GET_ALL_ITEM_STATES)
            self->signal([](PahoClient &p) { ++p.m_replies; });
        return 1;
    }

    MQTTAsync m_handle = nullptr;
    std::string m_replyTopic;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_connected = 0;
    int m_subscribed = 0;
    int m_replies = 0;
};

enum class BrokerKind { Stock, NoDelay };

// Where the board answers the signed-in user.
QString replyTopic() { return kUid + QStringLiteral("/Users/1001"); }

struct Rig
{
    BrokerKind kind;
    QTemporaryDir dir;
    MosquittoProcess brokers[2]; // one process per broker entry
    BoardEmulatorProcess board;
    std::unique_ptr<MQTTServer> mqtt;
    std::unique_ptr<LocalUDP> udp;
    PahoClient paho;
    int replies = 0; // through the client's broker transport
    bool ok = false;
    QString error;

    explicit Rig(BrokerKind k) : kind(k)
    {
        app();
        Account &acc = account();
        AppConfig &config = currentSession().settings();
        const auto listeners = MosquittoProcess::builtInListeners();
        Json entries = Json::array();
        QByteArray bundle;
        for (int i = 0; i < 2; ++i) {
            brokers[i].setTcpNoDelay(kind == BrokerKind::NoDelay);
            if (!brokers[i].start({listeners[i]})) {
                error = brokers[i].errorString();
                return;
            }
            entries.push_back(brokers[i].brokerEntries()[0]);
            QFile ca(brokers[i].caCertificatePath());
            ca.open(QIODevice::ReadOnly);
            bundle += ca.readAll();
        }
        // The two brokers' certificates come from different authorities.
        const QString trustStore = dir.filePath(QStringLiteral("trust.pem"));
        QFile store(trustStore);
        store.open(QIODevice::WriteOnly);
        store.write(bundle);
        store.close();

        const auto brennow = brokers[0].listeners()[0];
        const QString pwFile = board.workDir() + QStringLiteral("/broker-password");
        QFile f(pwFile);
        f.open(QIODevice::WriteOnly);
        f.write(brennow.password.toUtf8() + "\n");
        f.close();
        const quint16 clientPort = freeUdpPort();
        Json item{{"id", 101}, {"kind", "swl"}, {"state", Json{{"st", 0}}}};
        Json b{{"uid", kUid.toStdString()}, {"pk", "0123456789abcdef"}, {"id", 11}, {"main", true},
               {"items", Json::array({item})}};
        if (!board.start(Json{{"boards", Json::array({b})}},
                         {QStringLiteral("--broker"), QStringLiteral("127.0.0.1:%1").arg(brennow.port),
                          QStringLiteral("--broker-ca"), brokers[0].caCertificatePath(),
                          QStringLiteral("--broker-user"), brennow.username,
                          QStringLiteral("--broker-password-file"), pwFile,
                          QStringLiteral("--reply-port"), QString::number(clientPort),
                          // A file, not our event loop, takes the emulator's frame log.
                          QStringLiteral("--log"), board.workDir() + QStringLiteral("/board.log")})) {
            error = board.errorString();
            return;
        }
        config.brokers = entries;
        config.mqttTrustStore = trustStore;
        config.boardLinkLoopbackOnly = true;
        config.boardBindAddress = QStringLiteral("127.0.0.1");
        config.boardListenPort = clientPort;
        config.boardPort = board.port();
        for (QString AppConfig::*address : {&AppConfig::boardMulticastAddress, &AppConfig::boardAccessPointAddress,
                                             &AppConfig::boardBroadcastAddress})
            config.*address = QStringLiteral("127.0.0.1");

        mqtt = std::make_unique<MQTTServer>(currentSession().settings(), currentSession());
        // Replies are counted where the transport hands them over, after the
        // board router has applied them to the item.
        QObject::connect(mqtt.get(), &MQTTServer::boardMessageReceived, mqtt.get(),
                         [this](KnxDevice &b, const ReceivedCommand &c, const QString &body) {
                             b.commandParser(c, body);
                             if (c.commandType() == CommandTypes::COMM_BR_GET_ALL_ITEM_STATES)
                                 ++replies;
                         });
        int subscribed = 0;
        QObject::connect(mqtt.get(), &MQTTServer::clientSubscribed, mqtt.get(),
                         [&subscribed](MQTTBase *) { ++subscribed; });
        mqtt->initialize();
        if (!waitFor([&] { return subscribed >= 2; })) {
            error = QStringLiteral("brokers not connected");
            return;
        }
        udp = std::make_unique<LocalUDP>(currentSession().settings(), currentSession());
        udp->startListening();
        if (!waitFor([&] { return udp->isBound(); })) {
            error = QStringLiteral("UDP not bound");
            return;
        }
        acc.device->setIp(QHostAddress(QStringLiteral("127.0.0.1")));
        // The board is on the first broker: publish there only.
        acc.device->brokerName = QStringLiteral("Brennow");

        // The yardstick hears the board's replies and nothing else.
        if (!paho.start(brokers[0], {replyTopic()}, replyTopic(), error))
            return;
        settle();
        ok = true;
    }
};

// One rig at a time: the previous one's broker, board and clients end first.
Rig &rig(BrokerKind kind)
{
    static std::unique_ptr<Rig> current;
    if (!current || current->kind != kind) {
        current.reset();
        current = std::make_unique<Rig>(kind);
    }
    return *current;
}

double percentile(std::vector<double> v, int p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * p / 100)];
}

void report(benchmark::State &state, const std::vector<double> &us, int extra)
{
    if (us.empty())
        return;
    state.counters["p50_us"] = percentile(us, 50);
    state.counters["p99_us"] = percentile(us, 99);
    if (extra != 0)
        state.SkipWithError("a request got more than one reply");
}

// Both clients hear every reply (the board answers on the user's topic), so
// each waits for its count of replies to reach the number of requests made so
// far: a late copy never ends a wait early.

// One request through the client's broker transport; the time in us, or a
// negative number without a reply.
double clientRequest(Rig &r, int target)
{
    static const COMM_BR_GET_ALL_ITEM_STATES request;
    QElapsedTimer t;
    t.start();
    r.mqtt->send(request, *account().device);
    if (!waitFor([&] { return r.replies >= target; }, kReplyTimeoutMs))
        return -1;
    return double(t.nsecsElapsed()) / 1000.0;
}

// The same request from the plain Paho client, waiting for the same reply.
double pahoRequest(PahoClient &paho, int target)
{
    KnxDevice &device = *account().device;
    static const QByteArray frame = Communication::prepareMessage(
        COMM_BR_GET_ALL_ITEM_STATES(), 0, device.generateEncryptionKey(), false);
    MqttHeader header;
    header.id = currentSession().auth().user()->id;
    header.tick = device.configTick();
    if (const auto b = device.getBuilding())
        header.uv = b->users_version;
    header.dv = device.dv;
    const QByteArray message = MqttHeader::buildMessage(header, frame, device.generateEncryptionKey());
    const QString topic = device.uid + device.setDeviceType();
    QElapsedTimer t;
    t.start();
    if (!paho.publish(topic, message) || !paho.waitForReplies(target, kReplyTimeoutMs))
        return -1;
    return double(t.nsecsElapsed()) / 1000.0;
}

// The ratios of the run, printed together at its end.
std::vector<std::string> &ratioLines()
{
    static std::vector<std::string> lines;
    return lines;
}

// Our transport and a Paho client take turns on the same broker, so both
// meet the same machine: p50_us and p99_us are ours (and the manual time),
// paho_p50_us and paho_p99_us the yardstick's, *_vs_paho their ratios. The
// yardstick is the rig's (the reply topic only) or, `naive`, one with the
// client's subscriptions for the board, made for this row.
void brokerRoundTrip(benchmark::State &state, const char *name, BrokerKind kind, bool naive = false)
{
    Rig &r = rig(kind);
    if (!r.ok) {
        state.SkipWithError(qPrintable(QStringLiteral("rig not ready: ") + r.error));
        return;
    }
    std::unique_ptr<PahoClient> naiveClient;
    if (naive) {
        QStringList boardTopics;
        for (const QString &t : r.mqtt->topics())
            if (t.startsWith(kUid + QLatin1Char('/')))
                boardTopics << t;
        QString error;
        naiveClient = std::make_unique<PahoClient>();
        if (!naiveClient->start(r.brokers[0], boardTopics, replyTopic(), error, QStringLiteral("naive"))) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    PahoClient &yardstick = naive ? *naiveClient : r.paho;
    account().device->setNetworkConnected(false); // only the broker path delivers
    settle();
    const int clientBase = r.replies;
    const int pahoBase = yardstick.replies();
    int requests = 0; // by both
    // Untimed warm-up: the first request of a fresh link pays for waking the
    // board's side (its first reply may wait for a delayed acknowledgement).
    for (int i = 0; i < 2; ++i) {
        if (clientRequest(r, clientBase + ++requests) < 0
            || pahoRequest(yardstick, pahoBase + ++requests) < 0) {
            state.SkipWithError("no reply to the warm-up requests");
            return;
        }
        settle(2);
    }
    std::vector<double> ours, paho;
    bool pahoFirst = false;
    for (auto _ : state) {
        double mine = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == pahoFirst) {
                ++requests;
                const double us = pahoRequest(yardstick, pahoBase + requests);
                if (us < 0) {
                    state.SkipWithError("Paho: no reply within 5 s");
                    return;
                }
                paho.push_back(us);
                // Untimed: our client reads the copies of Paho's traffic it got.
                settle(2);
            } else {
                ++requests;
                mine = clientRequest(r, clientBase + requests);
                if (mine < 0) {
                    state.SkipWithError("no reply within 5 s");
                    return;
                }
                ours.push_back(mine);
                // Untimed, as ours reads Paho's: the yardstick reads its copy
                // of our reply before its own request, which then carries
                // the acknowledgement (otherwise the broker's Nagle holds its
                // reply until Paho's delayed acknowledgement of the copy).
                yardstick.waitForReplies(pahoBase + requests, kReplyTimeoutMs);
                settle(2);
            }
        }
        pahoFirst = !pahoFirst;
        state.SetIterationTime(mine / 1e6);
    }
    settle();
    yardstick.waitForReplies(pahoBase + requests + 1, 100); // a second reply would show here
    report(state, ours, (r.replies - clientBase - requests) + (yardstick.replies() - pahoBase - requests));
    if (ours.empty() || paho.empty())
        return;
    const double p50 = percentile(paho, 50), p99 = percentile(paho, 99);
    state.counters["paho_p50_us"] = p50;
    state.counters["paho_p99_us"] = p99;
    state.counters["p50_vs_paho"] = percentile(ours, 50) / p50;
    state.counters["p99_vs_paho"] = percentile(ours, 99) / p99;
    char line[200];
    std::snprintf(line, sizeof line, "  %-34s p50 %9.1f us / %9.1f us = %.2fx   p99 %9.1f us / %9.1f us = %.2fx",
                  name, percentile(ours, 50), p50, percentile(ours, 50) / p50,
                  percentile(ours, 99), p99, percentile(ours, 99) / p99);
    ratioLines().push_back(line);
}

void BM_BrokerRoundTrip_Stock(benchmark::State &s) { brokerRoundTrip(s, "stock broker", BrokerKind::Stock); }
void BM_BrokerRoundTrip_Stock_NaiveClient(benchmark::State &s)
{
    brokerRoundTrip(s, "stock broker, naive client", BrokerKind::Stock, true);
}
void BM_BrokerRoundTrip_NoDelay(benchmark::State &s) { brokerRoundTrip(s, "set_tcp_nodelay", BrokerKind::NoDelay); }
void BM_BrokerRoundTrip_NoDelay_NaiveClient(benchmark::State &s)
{
    brokerRoundTrip(s, "set_tcp_nodelay, naive client", BrokerKind::NoDelay, true);
}

void BM_UdpRoundTrip(benchmark::State &state)
{
    Rig &r = rig(BrokerKind::NoDelay);
    if (!r.ok) {
        state.SkipWithError(qPrintable(QStringLiteral("rig not ready: ") + r.error));
        return;
    }
    Account &acc = account();
    acc.device->setNetworkConnected(true); // only the local link delivers
    settle();
    std::vector<double> us;
    const COMM_BR_GET_ALL_ITEM_STATES request;
    for (auto _ : state) {
        // One path, one reply: the item's first refresh after the request ends it.
        const int before = acc.reports;
        QElapsedTimer t;
        t.start();
        r.udp->send(request, *acc.device);
        if (!waitFor([&] { return acc.reports > before; }, kReplyTimeoutMs)) {
            state.SkipWithError("no reply within 5 s");
            return;
        }
        const double elapsed = double(t.nsecsElapsed()) / 1000.0;
        us.push_back(elapsed);
        state.SetIterationTime(elapsed / 1e6);
    }
    report(state, us, 0);
}

} // namespace

// Registration order is run order: each broker kind's rig serves its cases in
// a row. The local link's row runs on the first rig, before any naive client:
// the account outlives the rigs, and a board's replies older than the last
// report applied (from an earlier rig's board, or after a naive client's
// requests) are refused, so the item would not change.
BENCHMARK(BM_BrokerRoundTrip_NoDelay)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UdpRoundTrip)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrokerRoundTrip_NoDelay_NaiveClient)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrokerRoundTrip_Stock)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrokerRoundTrip_Stock_NaiveClient)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    app();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!ratioLines().empty()) {
        std::printf("\nthe client's broker transport / a plain Paho client, in turn on the same broker\n");
        for (const std::string &line : ratioLines())
            std::printf("%s\n", line.c_str());
    }
    return 0;
}
