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

void BM_PixelProgramUpload(benchmark::State &state)
{
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError("no emulator");
        return;
    }
    const PixelProgram p = program200();
    bench_link::Timed timed;
    for (auto _ : state) {
        if (!timed.run(state, "upload failed", [&](auto finish) {
                r.strip->saveProgram(p, [finish](int rr) { finish(rr == 0); });
            }))
            return;
        settle(); // the list asked again after the save, outside the timing
    }
    if (timed.count > 0)
        counters(state, timed.mean(), p.fileBytes().size() + 1);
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
