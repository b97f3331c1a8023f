// A light program of 200 steps over the board's file channel, against the
// board emulator on loopback:
//   BM_PixelProgramUpload    Pixel::saveProgram until the board's result
//                            arrives (encoding included).
//   BM_PixelProgramDownload  Pixel::loadProgram until the program is read
//                            back (parsing included).
// Counters: bytes (the file with its closing zero), frames (1024-byte chunks)
// and pacing_share: the client's pacing limit for that many frames (one frame
// per millisecond) divided by the time taken; 1.0 would mean the transfer
// runs at the limit. For a download the limit is the upload's, as a yardstick:
// the board's frames are not paced by the client.
//
//   bench_pixel_program --benchmark_repetitions=5

#include "bench_link_rig.h"

#include "models/communications/communication.h"
#include "models/items/pixel/pixel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <memory>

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
        Item plain;
        plain.id = kStrip;
        plain.building_id = 7;
        plain.device_id = 11;
        strip = std::make_shared<Pixel>(&plain);
        home.building->items.push_back(strip);
        strip->setBuilding(home.building);
        ok = bench_link::bindBoardLink();
    }
};

Rig *g_rig = nullptr;

Rig &rig()
{
    if (!g_rig)
        g_rig = new Rig;
    return *g_rig;
}

using bench_link::Waiter;

void settle(int ms = 20) { bench_link::settle(ms); }

void counters(benchmark::State &state, double seconds, qint64 bytes)
{
    const qint64 frames = (bytes + Communication::kChunkSize - 1) / Communication::kChunkSize;
    state.counters["bytes"] = double(bytes);
    state.counters["frames"] = double(frames);
    state.counters["pacing_share"] = frames * Communication::kFramePacingMs / 1000.0 / seconds;
}

void BM_PixelProgramUpload(benchmark::State &state)
{
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError("no emulator");
        return;
    }
    const PixelProgram p = program200();
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        int result = 1000;
        Waiter w;
        QElapsedTimer t;
        t.start();
        r.strip->saveProgram(p, [&](int rr) {
            result = rr;
            w.finish();
        });
        w.wait();
        const double s = double(t.nsecsElapsed()) / 1e9;
        if (result != 0) {
            state.SkipWithError("upload failed");
            return;
        }
        total += s;
        ++n;
        state.SetIterationTime(s);
        settle(); // the list asked again after the save, outside the timing
    }
    if (n > 0)
        counters(state, total / n, p.fileBytes().size() + 1);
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
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        bool read = false;
        Waiter w;
        QElapsedTimer t;
        t.start();
        r.strip->loadProgram(
            QStringLiteral("35"),
            [&](const PixelProgram &p) {
                read = p.rows.size() == std::size_t(kSteps);
                w.finish();
            },
            [&](const QString &) { w.finish(); });
        w.wait();
        const double s = double(t.nsecsElapsed()) / 1e9;
        if (!read) {
            state.SkipWithError("download failed");
            return;
        }
        total += s;
        ++n;
        state.SetIterationTime(s);
        settle(2);
    }
    if (n > 0)
        counters(state, total / n, bytes);
}
BENCHMARK(BM_PixelProgramDownload)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    app();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The emulator is a child process: a run must not leave it behind.
    if (g_rig)
        g_rig->emulator.stop();
    return 0;
}
