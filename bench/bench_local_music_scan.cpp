// The search of this computer's music folders for songs: 5,000 files in 50
// folders (4,000 ".mp3"s, a fifth of them tagged, and 1,000 other files),
// scanned by MusicDeviceController in slices on the event loop, beside a bare
// walk of the same tree (QDirIterator, names only) in the same run and
// interleaved: each iteration walks, then scans.
//
// While the scan runs a 1 ms timer stands for the window's events; the
// longest wait it sees shows how long the loop was held at once.
//
// Counters: files_per_s (files looked at by the scan a second), bare_files_per_s
// (the bare walk's), ratio (bare / scan time), songs (found by the scan),
// longest_wait_ms (the timer's longest wait during a scan), beats_per_scan (turns
// of the event loop the timer got during one scan).
//
//   bench_local_music_scan

#include "models/items/music_player/controllers/music_device_controller.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "services/session.h"
#include "support/mp3_fixtures.h"
#include "support/test_session.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

constexpr int kFolders = 50;
constexpr int kFilesPerFolder = 100; // 80 songs, 20 others

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_local_music_scan";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

class NoPicker final : public FolderPicker
{
public:
    void open() override {}
};

struct Tree
{
    QTemporaryDir dir;
    Tree()
    {
        const QByteArray plain = mp3Bytes({}, {}, 2);
        for (int f = 0; f < kFolders; ++f)
            for (int i = 0; i < kFilesPerFolder; ++i) {
                const QString path = dir.filePath(QStringLiteral("music/f%1/%2").arg(f).arg(i));
                if (i % 5 == 4)
                    writeBytes(path + QStringLiteral(".jpg"), "cover");
                else if (i % 5 == 0)
                    writeMp3(path + QStringLiteral(".mp3"), "Title " + QByteArray::number(i), "Artist", 2);
                else
                    writeBytes(path + QStringLiteral(".mp3"), plain);
            }
    }
    QString root() const { return dir.filePath(QStringLiteral("music")); }
};

void BM_LocalMusicScan(benchmark::State &state)
{
    ensureApplication();
    static Tree tree;
    QTemporaryDir data;
    TestSession session;
    session.settings().dataDir = data.path();
    session.store().writeString(QStringLiteral("deviceFolders"), QStringLiteral("[\"%1\"]").arg(tree.root()));
    NoPicker picker;
    MusicDeviceController controller(session, picker, {});

    double scanS = 0, bareS = 0, longestWaitMs = 0;
    qint64 songs = 0, ticksPerScan = 0;
    int rounds = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        int seen = 0;
        QDirIterator it(tree.root(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++seen;
            benchmark::DoNotOptimize(it.fileName().endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive));
        }
        const double bare = double(t.nsecsElapsed()) / 1e9;
        if (seen != kFolders * kFilesPerFolder)
            state.SkipWithError("the tree is not complete");

        QEventLoop loop;
        QObject::connect(&controller, &MusicDeviceController::scanningChanged, &loop, [&] {
            if (!controller.scanning())
                loop.quit();
        });
        QTimer beat;
        beat.setTimerType(Qt::PreciseTimer);
        beat.setInterval(1);
        QElapsedTimer sinceBeat;
        qint64 ticks = 0;
        double longest = 0;
        QObject::connect(&beat, &QTimer::timeout, &loop, [&] {
            longest = std::max(longest, double(sinceBeat.nsecsElapsed()) / 1e6);
            sinceBeat.restart();
            ++ticks;
        });
        t.restart();
        sinceBeat.start();
        beat.start();
        controller.onLoaded();
        loop.exec();
        beat.stop();
        const double scan = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(scan);

        scanS += scan;
        bareS += bare;
        longestWaitMs = std::max(longestWaitMs, longest);
        songs = qint64(controller.songs().size());
        ticksPerScan += ticks;
        ++rounds;
    }
    const double files = double(kFolders * kFilesPerFolder) * rounds;
    state.counters["files_per_s"] = files / scanS;
    state.counters["bare_files_per_s"] = files / bareS;
    state.counters["ratio"] = scanS / bareS;
    state.counters["songs"] = double(songs);
    state.counters["longest_wait_ms"] = longestWaitMs;
    state.counters["beats_per_scan"] = double(ticksPerScan) / rounds;
}

} // namespace

BENCHMARK(BM_LocalMusicScan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
