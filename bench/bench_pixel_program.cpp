// A light program of 200 steps over the board's file channel, against the
// board emulator on loopback:
//   BM_PixelProgramUpload    Pixel::saveProgram until the board's result
//                            arrives (encoding included), beside the paced
//                            send of the same bytes by hand: the same chunks
//                            (checksummed, enciphered) sent from a socket of
//                            its own on absolute deadlines 1 ms apart to a
//                            quiet socket, timed to the last arrival. The two
//                            take turns, each going first every other time.
//   BM_PixelProgramDownload  Pixel::loadProgram until the program is read
//                            back (parsing included).
// Counters: bytes (the file with its closing zero), frames (1024-byte chunks)
// and pacing_share: the client's pacing limit for that many frames (one frame
// per millisecond) divided by the time taken; 1.0 would mean the transfer
// runs at the limit. For a download the limit is the upload's, as a yardstick:
// the board's frames are not paced by the client. The upload's figures are
// medians of the iterations (a mean for the download); it adds hand_ms
// (the paced send by hand), ratio (ours / by hand), and the waits the
// protocol makes hard: start_wait_ms (the board's answer to the start, before
// the first chunk may leave), done_wait_ms (from the last chunk to the
// board's result); allowed_share is the pacing share those two waits leave
// at most, and chunk_share the share of the chunks alone (first to last).
//
//   bench_pixel_program

#include "bench_link_rig.h"

#include "models/communications/communication.h"
#include "models/items/pixel/pixel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace link_fixture;

namespace {

constexpr int kStrip = 57;
constexpr int kSteps = 200;

QCoreApplication *app() { return bench_link::app("bench_pixel_program"); }

PixelProgram program200()
{
    PixelProgram p(kStrip, QStringLiteral("Benchmark"), QStringLiteral("35"));
    p.repeat = true;
    p.rc = 5;
    for (int i = 0; i < kSteps; ++i) {
        PixelRow row;
        row.id = 1 + i % 4;
        row.deviceId = 11;
        row.pixelStart = 60 * (i % 4);
        row.pixelCount = 60;
        PixelRowProgram s = PixelRowProgram::forRow(row, false);
        s.offset = i * 25;
        s.duration = 300 + i;
        s.tr = i % 3;
        s.direction = i % 2;
        s.offsetOff = i % 5 == 0 ? 1500 : 0;
        s.onColor = 0xFF000000u | quint32(i * 104729);
        p.rows.push_back(s);
    }
    return p;
}

struct Rig
{
    BoardEmulatorProcess emulator;
    Home home;
    std::shared_ptr<Pixel> strip;
    bool ok = false;

    Rig()
    {
        app();
        const Json files{{"/0:/Pixel_57/35", program200().fileBytes().toStdString()}};
        Json building = emulatedBuilding(files);
        building["boards"][0]["items"].push_back(Json{{"id", kStrip}, {"kind", "pixel"}, {"state", Json{{"st", 0}}}});
        if (!bench_link::startLinkedHome(emulator, home, building, kMainHost))
            return;
        strip = bench_link::boardItem<Pixel>(home, ItemTypes::Pixel, kStrip);
        home.building->items.push_back(strip);
        ok = bench_link::bindBoardLink();
    }
};

Rig &rig() { return bench_link::sharedRig<Rig>(); }

void settle(int ms = 20) { bench_link::settle(ms); }

void counters(benchmark::State &state, double seconds, qint64 bytes)
{
    const qint64 frames = (bytes + Communication::kChunkSize - 1) / Communication::kChunkSize;
    state.counters["bytes"] = double(bytes);
    state.counters["frames"] = double(frames);
    state.counters["pacing_share"] = frames * Communication::kFramePacingMs / 1000.0 / seconds;
}

// The same chunks as the upload sends, sent by hand on absolute deadlines
// (frame n at start + n ms) to a quiet socket: ms from the first send to the
// last arrival, or -1 when frames were lost.
double pacedByHand(const QList<QByteArray> &chunks)
{
    QUdpSocket quiet, sender;
    if (!quiet.bind(QHostAddress(QStringLiteral("127.0.0.7")), 0) || !sender.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0))
        return -1;
    int received = 0;
    qint64 lastArrival = 0;
    QElapsedTimer t;
    bench_link::Waiter w;
    QObject::connect(&quiet, &QUdpSocket::readyRead, &quiet, [&] {
        while (quiet.hasPendingDatagrams()) {
            quiet.receiveDatagram();
            ++received;
        }
        lastArrival = t.nsecsElapsed();
        if (received >= chunks.size())
            w.finish();
    });
    int next = 0;
    QTimer pace;
    pace.setTimerType(Qt::PreciseTimer);
    pace.setSingleShot(true);
    std::function<void()> send = [&] {
        const qint64 now = t.nsecsElapsed();
        while (next < chunks.size() && now >= qint64(next) * 1'000'000)
            sender.writeDatagram(chunks.at(next++), quiet.localAddress(), quiet.localPort());
        if (next < chunks.size()) {
            const qint64 wait = qint64(next) * 1'000'000 - t.nsecsElapsed();
            pace.start(int(std::max<qint64>(0, (wait + 999'999) / 1'000'000)));
        }
    };
    QObject::connect(&pace, &QTimer::timeout, &pace, [&] { send(); });
    t.start();
    send();
    w.wait();
    return received >= chunks.size() ? double(lastArrival) / 1e6 : -1;
}

void BM_PixelProgramUpload(benchmark::State &state)
{
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError("no emulator");
        return;
    }
    const PixelProgram p = program200();
    QByteArray file = p.fileBytes();
    file.append('\0'); // as the transfer sends it
    const QList<QByteArray> chunks = Communication::uploadWindow(
        file, 0, 1, int(file.size() / Communication::kChunkSize) + 1, true, true, r.home.main->generateEncryptionKey());
    {
        // One save untimed: the first transfer with the board pays for what
        // is made once.
        bench_link::Waiter w;
        r.strip->saveProgram(p, [&w](int) { w.finish(); });
        w.wait();
        settle();
    }
    std::vector<double> ours, hand, startWait, doneWait, span, encode;
    bool handFirst = false;
    for (auto _ : state) {
        if (handFirst)
            hand.push_back(pacedByHand(chunks));
        {
            // The client's own work before the start: encoding the program.
            QElapsedTimer e;
            e.start();
            benchmark::DoNotOptimize(p.fileBytes());
            encode.push_back(double(e.nsecsElapsed()) / 1e6);
        }
        bench_link::UploadWatch watch;
        bool ok = false;
        {
            bench_link::Waiter w;
            r.strip->saveProgram(p, [&](int rr) {
                watch.finish();
                ok = rr == 0;
                w.finish();
            });
            w.wait();
        }
        if (!ok) {
            state.SkipWithError("upload failed");
            return;
        }
        const double ms = double(watch.end) / 1e6;
        state.SetIterationTime(ms / 1000);
        ours.push_back(ms);
        startWait.push_back(watch.startWaitMs());
        doneWait.push_back(watch.doneWaitMs());
        span.push_back(watch.chunkSpanMs());
        settle(); // the list asked again after the save, outside the timing
        if (!handFirst)
            hand.push_back(pacedByHand(chunks));
        handFirst = !handFirst;
        if (hand.back() < 0) {
            state.SkipWithError("the paced send by hand lost frames");
            return;
        }
    }
    // Medians: on a loaded machine a stall of the process now and then
    // would otherwise make the figures.
    const auto median = [](std::vector<double> v) {
        if (v.empty())
            return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double oursMs = median(ours), handMs = median(hand);
    counters(state, oursMs / 1000, file.size());
    const double frames = double(chunks.size());
    state.counters["hand_ms"] = handMs;
    state.counters["ratio"] = oursMs / handMs;
    state.counters["start_wait_ms"] = median(startWait);
    state.counters["encode_ms"] = median(encode);
    state.counters["done_wait_ms"] = median(doneWait);
    state.counters["allowed_share"] = frames / (frames - 1 + median(startWait) + median(doneWait));
    state.counters["chunk_share"] = median(span) > 0 ? (frames - 1) / median(span) : 0;
}
BENCHMARK(BM_PixelProgramUpload)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_PixelProgramDownload(benchmark::State &state)
{
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError("no emulator");
        return;
    }
    const qint64 bytes = program200().fileBytes().size() + 1;
    bench_link::Timed timed;
    for (auto _ : state) {
        if (!timed.run(state, "download failed", [&](auto finish) {
                r.strip->loadProgram(
                    QStringLiteral("35"),
                    [finish](const PixelProgram &p) { finish(p.rows.size() == std::size_t(kSteps)); },
                    [finish](const QString &) { finish(false); });
            }))
            return;
        settle(2);
    }
    if (timed.count > 0)
        counters(state, timed.mean(), bytes);
}
BENCHMARK(BM_PixelProgramDownload)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return bench_link::run<Rig>("bench_pixel_program", argc, argv); }
