// The local board link against the board emulator on loopback.
//
// (a) Latency, client side only:
//   BM_TelegramToSocket   Item.sendCommand of a switched light's telegram until
//                         the enciphered datagram has left the socket.
//   BM_ReportToView       a board's enciphered state report handed to the
//                         receiver until the light's view callback runs
//                         (in_process: the receiver's work on the datagram;
//                         via_socket: sent by a stand-in at the board's address,
//                         so the kernel and the event loop's wake-up count too).
//   Counters median_us and p99_us over the iterations.
// (b) Throughput of a 1 MiB file (1024 frames of 1024 bytes), with a board
//   that asks for windows of 8 frames and one that asks for 32 (the argument):
//   BM_Upload1MiB, BM_Download1MiB. Counters MiB_per_s and pacing_fraction:
//   the pacing limit of the client (one 1024-byte frame per millisecond,
//   1.024 s for the file) divided by the time taken.
//
//   bench_board_link --benchmark_filter=BM_Upload

#include "bench_link_rig.h"

#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/ftp/ftp.h"
#include "models/items/send_telegram.h"
#include "models/items/swl/swl.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <memory>
#include <vector>
#include "services/session.h"
#include "support/test_session.h"

using namespace link_fixture;

namespace {

constexpr int kMiB = 1024 * 1024;

QCoreApplication *app() { return bench_link::app("bench_board_link"); }

QByteArray pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char(1 + (i * 13) % 251);
    return data;
}

void percentiles(benchmark::State &state, std::vector<double> &us)
{
    if (us.empty())
        return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// A board that asks for windows of 32 frames instead of 8.
const QString kWideUid = QStringLiteral("0f1e2d3c4b5a69788796a5b4");
const QString kWideHost = QStringLiteral("127.0.0.8");

struct Rig
{
    BoardEmulatorProcess emulator;
    Home home;
    std::shared_ptr<KnxDevice> wide;
    std::shared_ptr<Swl> light;
    bool ok = false;

    Rig()
    {
        app();
        const Json files{{"/0:/big.bin", Json{{"base64", pattern(kMiB - 1).toBase64().toStdString()}}}};
        Json building = emulatedBuilding(files);
        building["boards"].push_back(Json{{"uid", kWideUid.toStdString()}, {"id", 14},
                                          {"host", kWideHost.toStdString()}, {"main", false},
                                          {"ftpWindow", 32}, {"files", files}});
        if (!bench_link::startLinkedHome(emulator, home, building, kMainHost))
            return;
        wide = addBoard(*home.building, home.building, 14, kWideUid);
        wide->setIp(QHostAddress(kWideHost));
        wide->setNetworkConnected(true);
        light = bench_link::boardItem<Swl>(home, 101);
        home.building->items[0] = light;
        ok = bench_link::bindBoardLink();
    }
};

Rig &rig() { return bench_link::sharedRig<Rig>(); }

using bench_link::Waiter;

// Lets the answers of the board arrive and be handled, outside the timing.
void settle(int ms = 2) { bench_link::settle(ms); }

qint64 threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Arg 0: the light's board is the emulator. Arg 1: the board's address is a
// socket of this process that nobody waits on, which leaves out the wake-up
// of the receiving process (on a busy machine the kernel may switch to the
// woken emulator inside the send).
void BM_TelegramToSocket(benchmark::State &state)
{
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError("no emulator");
        return;
    }
    QUdpSocket quiet;
    const bool toQuiet = state.range(0) == 1;
    if (toQuiet) {
        if (!quiet.bind(QHostAddress(QStringLiteral("127.0.0.7")), 0)) {
            state.SkipWithError("no quiet socket");
            return;
        }
        r.home.main->setIp(QHostAddress(QStringLiteral("127.0.0.7")));
        currentSession().settings().boardPort = int(quiet.localPort());
    }
    std::vector<double> us, cpu;
    int st = 0;
    for (auto _ : state) {
        const qint64 cpu0 = threadCpuNs();
        QElapsedTimer t;
        t.start();
        sendTelegram(*r.light, SWC_UPDATE_OUTPUT(101, st ^= 1));
        const double elapsed = double(t.nsecsElapsed()) / 1000.0;
        cpu.push_back(double(threadCpuNs() - cpu0) / 1000.0);
        state.SetIterationTime(elapsed / 1e6);
        us.push_back(elapsed);
        state.PauseTiming();
        if (toQuiet)
            while (quiet.hasPendingDatagrams())
                quiet.receiveDatagram();
        else
            settle(1);
        state.ResumeTiming();
    }
    if (toQuiet) {
        r.home.main->setIp(QHostAddress(kMainHost));
        currentSession().settings().boardPort = int(r.emulator.port());
    }
    percentiles(state, us);
    std::sort(cpu.begin(), cpu.end());
    state.counters["median_cpu_us"] = cpu[cpu.size() / 2];
    state.counters["p99_cpu_us"] = cpu[std::min(cpu.size() - 1, cpu.size() * 99 / 100)];
}
BENCHMARK(BM_TelegramToSocket)->Arg(0)->Arg(1)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

QByteArray reportDatagram(int st)
{
    struct Report : Command
    {
        int st = 0;
        CommandTypes commandType() const override { return CommandTypes::COMM_BR_UPDATE_ITEM; }
        Json toJson() const override
        {
            return Json{{"packets", Json::array({Json{{"id", 101}, {"st", st}}})}, {"r", 0},
                        {"tick", 12345}};
        }
    } report;
    report.st = st;
    return Communication::prepareMessage(report, 0, keyOf(kMainUid), true);
}

void BM_ReportToView_in_process(benchmark::State &state)
{
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError("no emulator");
        return;
    }
    QElapsedTimer clock;
    qint64 seen = -1;
    QObject view; // the view: its end ends the redraws
    QObject::connect(&*r.light, &Item::stateChanged, &view, [&] { seen = clock.nsecsElapsed(); });
    const QByteArray reports[2] = {reportDatagram(0), reportDatagram(1)};
    const QHostAddress board(kMainHost);
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        seen = -1;
        clock.start();
        currentSession().links().localUDP().handleDatagram(reports[++i & 1], board);
        const double elapsed = double(seen < 0 ? clock.nsecsElapsed() : seen) / 1000.0;
        state.SetIterationTime(elapsed / 1e6);
        us.push_back(elapsed);
    }
    percentiles(state, us);
}
BENCHMARK(BM_ReportToView_in_process)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);

void BM_ReportToView_via_socket(benchmark::State &state)
{
    Rig &r = rig();
    QUdpSocket standIn; // speaks from the board's address
    if (!r.ok || !standIn.bind(QHostAddress(kMainHost), 0)) {
        state.SkipWithError("no emulator or no stand-in socket");
        return;
    }
    const quint16 clientPort = currentSession().links().localUDP().localPort();
    QElapsedTimer clock;
    qint64 seen = -1;
    Waiter *waiter = nullptr;
    QObject view; // the view: its end ends the redraws
    QObject::connect(&*r.light, &Item::stateChanged, &view, [&] {
        seen = clock.nsecsElapsed();
        if (waiter)
            waiter->finish();
    });
    const QByteArray reports[2] = {reportDatagram(0), reportDatagram(1)};
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        Waiter w;
        waiter = &w;
        seen = -1;
        clock.start();
        standIn.writeDatagram(reports[++i & 1], QHostAddress(QStringLiteral("127.0.0.1")), clientPort);
        w.wait();
        waiter = nullptr;
        const double elapsed = double(seen < 0 ? clock.nsecsElapsed() : seen) / 1000.0;
        state.SetIterationTime(elapsed / 1e6);
        us.push_back(elapsed);
    }
    percentiles(state, us);
}
BENCHMARK(BM_ReportToView_via_socket)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The counters of a mean transfer time.
void throughput(benchmark::State &state, double seconds, double bytes)
{
    state.counters["MiB_per_s"] = bytes / kMiB / seconds;
    state.counters["pacing_fraction"] = 1.024 / seconds;
}

void BM_Upload1MiB(benchmark::State &state)
{
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError("no emulator");
        return;
    }
    const QByteArray file = pattern(kMiB - 1); // the closing zero makes it 1 MiB
    bench_link::Timed timed;
    for (auto _ : state) {
        std::shared_ptr<FTP> ftp;
        if (!timed.run(state, "upload failed", [&](auto finish) {
                ftp = std::make_shared<FTP>(state.range(0) == 32 ? r.wide : r.home.main);
                QObject::connect(ftp.get(), &FTP::sent, [finish](int rr) { finish(rr == 0); });
                ftp->send(true, QStringLiteral("/0:/upload.bin"), file, true, true);
            }))
            return;
    }
    throughput(state, timed.mean(), kMiB);
}
BENCHMARK(BM_Upload1MiB)->Arg(8)->Arg(32)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The client's pacing alone: 1 MiB written as one window of 1024 chunks to a
// socket of this process (no board turnaround between windows).
void BM_PacingAlone1MiB(benchmark::State &state)
{
    Rig &r = rig();
    QUdpSocket quiet;
    if (!r.ok || !quiet.bind(QHostAddress(QStringLiteral("127.0.0.7")), 0)) {
        state.SkipWithError("no emulator or no quiet socket");
        return;
    }
    auto board = addBoard(*r.home.building, r.home.building, 15, kThirdUid);
    board->setIp(QHostAddress(QStringLiteral("127.0.0.7")));
    currentSession().settings().boardPort = int(quiet.localPort());
    LocalUDP &udp = currentSession().links().localUDP();
    const QByteArray file = pattern(kMiB);
    double total = 0;
    int n = 0;
    const int frames = Communication::uploadChunkCount(file.size(), 0, 1024);
    for (auto _ : state) {
        // Ends when the last frame has arrived (loopback drops nothing at
        // this rate), not at the next look of a poll.
        int received = 0;
        qint64 lastArrival = 0;
        QElapsedTimer t;
        Waiter w;
        QObject::connect(&quiet, &QUdpSocket::readyRead, &quiet, [&] {
            while (quiet.hasPendingDatagrams()) {
                quiet.receiveDatagram();
                ++received;
            }
            lastArrival = t.nsecsElapsed();
            if (received >= frames)
                w.finish();
        });
        t.start();
        udp.writeData(0, 1, 1024, file, board, true, true);
        w.wait();
        quiet.disconnect();
        if (received < frames) {
            state.SkipWithError("frames were lost");
            break;
        }
        const double s = double(lastArrival) / 1e9;
        total += s;
        ++n;
        state.SetIterationTime(s);
    }
    if (n > 0)
        throughput(state, total / n, kMiB);
    currentSession().settings().boardPort = int(r.emulator.port());
    r.home.building->devices.pop_back();
}
BENCHMARK(BM_PacingAlone1MiB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Download1MiB(benchmark::State &state)
{
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError("no emulator");
        return;
    }
    bench_link::Timed timed;
    for (auto _ : state) {
        std::shared_ptr<FTP> ftp;
        if (!timed.run(state, "download failed", [&](auto finish) {
                ftp = std::make_shared<FTP>(state.range(0) == 32 ? r.wide : r.home.main);
                QObject::connect(ftp.get(), &FTP::received,
                                 [finish](const QByteArray &b) { finish(b.size() == kMiB - 1); });
                QObject::connect(ftp.get(), &FTP::failed, [finish](int) { finish(false); });
                ftp->receive(QStringLiteral("/0:/big.bin"));
            }))
            return;
    }
    throughput(state, timed.mean(), kMiB);
}
BENCHMARK(BM_Download1MiB)->Arg(8)->Arg(32)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return bench_link::run<Rig>("bench_board_link", argc, argv); }
