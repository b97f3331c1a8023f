// Round trip client -> board -> client on loopback: through a real broker
// (mosquitto, TLS) and the board emulator in broker mode, next to the same
// request over the local UDP link to the same emulator. One iteration sends
// COMM_BR_GET_ALL_ITEM_STATES and runs the event loop until the board's state
// report has reached the item. Counters: p50_us, p99_us over the iterations.

#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/local_udp.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "models/item.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "support/board_emulator_process.h"
#include "support/mosquitto_process.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QUdpSocket>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

QCoreApplication *app()
{
    static int argc = 1;
    static char name[] = "bench_mqtt_round_trip";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *a = new QCoreApplication(argc, argv);
    return a;
}

quint16 freeUdpPort()
{
    QUdpSocket s;
    s.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    return s.localPort();
}

struct Rig
{
    MosquittoProcess broker;
    BoardEmulatorProcess board;
    std::unique_ptr<MQTTServer> mqtt;
    std::unique_ptr<LocalUDP> udp;
    std::shared_ptr<KnxDevice> device;
    std::shared_ptr<Item> item;
    int reports = 0;
    bool ok = false;
    QString error;

    Rig()
    {
        app();
        AppConfig &config = AppConfig::instance();
        if (!broker.start(MosquittoProcess::builtInListeners())) {
            error = broker.errorString();
            return;
        }
        const auto brennow = broker.listeners()[0];
        const QString pwFile = board.workDir() + QStringLiteral("/broker-password");
        QFile f(pwFile);
        f.open(QIODevice::WriteOnly);
        f.write(brennow.password.toUtf8() + "\n");
        f.close();
        const quint16 clientPort = freeUdpPort();
        Json item{{"id", 101}, {"kind", "swl"}, {"state", Json{{"st", 0}}}};
        Json b{{"uid", "QVDEMO000011"}, {"pk", "0123456789abcdef"}, {"id", 11}, {"main", true},
               {"items", Json::array({item})}};
        if (!board.start(Json{{"boards", Json::array({b})}},
                         {QStringLiteral("--broker"), QStringLiteral("127.0.0.1:%1").arg(brennow.port),
                          QStringLiteral("--broker-ca"), broker.caCertificatePath(),
                          QStringLiteral("--broker-user"), brennow.username,
                          QStringLiteral("--broker-password-file"), pwFile,
                          QStringLiteral("--reply-port"), QString::number(clientPort)})) {
            error = board.errorString();
            return;
        }
        config.set("brokers", broker.brokerEntries());
        config.set("mqttTrustStore", broker.caCertificatePath().toStdString());
        config.set("boardLinkLoopbackOnly", true);
        config.set("boardBindAddress", "127.0.0.1");
        config.set("boardListenPort", clientPort);
        config.set("boardPort", board.port());
        for (const char *key : {"boardMulticastAddress", "boardAccessPointAddress", "boardBroadcastAddress"})
            config.set(key, "127.0.0.1");

        QFile account(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
        account.open(QIODevice::ReadOnly);
        auto user = User::fromJson(*json::parse(account.readAll().toStdString()));
        Auth::instance().setUser(user);
        for (const auto &d : user->devices())
            if (d->uid == QLatin1String("QVDEMO000011"))
                device = d;
        for (const auto &i : device->items())
            if (i->id == 101)
                this->item = i;
        this->item->addCallback([this]() { ++reports; });

        mqtt = std::make_unique<MQTTServer>();
        int subscribed = 0;
        QObject::connect(mqtt.get(), &MQTTServer::clientSubscribed, mqtt.get(),
                         [&subscribed](MQTTBase *) { ++subscribed; });
        mqtt->initialize();
        if (!waitFor([&] { return subscribed >= 2; })) {
            error = QStringLiteral("brokers not connected");
            return;
        }
        udp = std::make_unique<LocalUDP>();
        udp->setScheduler([](int, std::function<void()> action) { action(); });
        udp->startListening();
        if (!waitFor([&] { return udp->isBound(); })) {
            error = QStringLiteral("UDP not bound");
            return;
        }
        device->setIp(QHostAddress(QStringLiteral("127.0.0.1")));
        // One broker only, so the board hears each request once.
        device->brokerName = QStringLiteral("Brennow");
        ok = true;
    }

    template<typename F>
    static bool waitFor(F done, int timeoutMs = 15000)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return true;
    }
};

Rig &rig()
{
    // Destroyed at exit: the broker and the emulator are stopped by their pids.
    static Rig r;
    return r;
}

void roundTrip(benchmark::State &state, bool broker)
{
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError(qPrintable(QStringLiteral("rig not ready: ") + r.error));
        return;
    }
    // Only the path under test may deliver: the other one ignores the board.
    r.device->setNetworkConnected(!broker);
    std::vector<double> us;
    const COMM_BR_GET_ALL_ITEM_STATES request;
    for (auto _ : state) {
        const int before = r.reports;
        QElapsedTimer t;
        t.start();
        if (broker)
            r.mqtt->send(request, *r.device);
        else
            r.udp->send(request, *r.device);
        if (!Rig::waitFor([&] { return r.reports > before; }, 5000)) {
            state.SkipWithError("no reply within 5 s");
            break;
        }
        const double elapsed = double(t.nsecsElapsed()) / 1000.0;
        us.push_back(elapsed);
        state.SetIterationTime(elapsed / 1e6);
    }
    if (us.empty())
        return;
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void BM_BrokerRoundTrip(benchmark::State &state) { roundTrip(state, true); }
void BM_UdpRoundTrip(benchmark::State &state) { roundTrip(state, false); }

} // namespace

BENCHMARK(BM_BrokerRoundTrip)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UdpRoundTrip)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);
