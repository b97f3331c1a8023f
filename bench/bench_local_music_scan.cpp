// The search of this computer's music folders for songs: 5,000 files in 50
// folders (4,000 ".mp3"s, a fifth of them tagged, and 1,000 other files),
// scanned by MusicDeviceController in slices on the event loop, beside the
// same work done by hand in the same run: the same tree walked, every ".mp3"
// looked at, opened and its tags read (title, artist, album and the attached
// picture, with TagLib as the scan reads them) into a plain list. The two take
// turns, each going first every other iteration.
//
// While the scan runs a 1 ms timer stands for the window's events; the
// longest wait it sees shows how long the loop was held at once.
//
// Counters: files_per_s (files looked at by the scan a second), hand_files_per_s
// (the hand-made scan's), ratio (scan time / hand time), songs (found by the
// scan), hand_songs (found by hand, the same number),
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

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <algorithm>
#include <memory>
#include <vector>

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

// What the scan keeps of a song, read by hand.
struct HandSong
{
    QString path, title, artist, album;
    QByteArray picture;
};

void applyTags(HandSong &song, const TagLib::Tag &tag)
{
    if (!tag.title().isEmpty())
        song.title = QString::fromStdString(tag.title().to8Bit(true));
    if (!tag.artist().isEmpty())
        song.artist = QString::fromStdString(tag.artist().to8Bit(true));
    if (!tag.album().isEmpty())
        song.album = QString::fromStdString(tag.album().to8Bit(true));
}

// The scan's work without its frame: walk the tree, and for every regular,
// non-empty ".mp3" check that it opens and read its tags.
std::vector<HandSong> scanByHand(const QString &root, int &seen)
{
    std::vector<HandSong> songs;
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        ++seen;
        if (!info.fileName().endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive) || !info.isFile()
            || info.size() < 1)
            continue;
        HandSong song;
        song.path = info.filePath();
        QFile file(song.path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.close();
        const QByteArray encoded = QFile::encodeName(song.path);
        TagLib::MPEG::File mp3(encoded.constData(), false);
        if (mp3.isValid()) {
            if (TagLib::ID3v1::Tag *v1 = mp3.ID3v1Tag(false); v1 && !v1->isEmpty())
                applyTags(song, *v1);
            if (TagLib::ID3v2::Tag *v2 = mp3.ID3v2Tag(false); v2 && !v2->isEmpty()) {
                applyTags(song, *v2);
                for (TagLib::ID3v2::Frame *frame : v2->frameListMap()["APIC"])
                    if (auto *picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame *>(frame)) {
                        const TagLib::ByteVector bytes = picture->picture();
                        if (!bytes.isEmpty()) {
                            song.picture = QByteArray(bytes.data(), int(bytes.size()));
                            break;
                        }
                    }
            }
        }
        songs.push_back(std::move(song));
    }
    return songs;
}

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

    double scanS = 0, handS = 0, longestWaitMs = 0;
    qint64 songs = 0, handSongs = 0, ticksPerScan = 0;
    int rounds = 0;
    bool handFirst = false;
    for (auto _ : state) {
        const auto byHand = [&] {
            QElapsedTimer t;
            t.start();
            int seen = 0;
            const std::vector<HandSong> found = scanByHand(tree.root(), seen);
            handS += double(t.nsecsElapsed()) / 1e9;
            handSongs = qint64(found.size());
            if (seen != kFolders * kFilesPerFolder)
                state.SkipWithError("the tree is not complete");
        };
        if (handFirst)
            byHand();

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
        QElapsedTimer t;
        t.start();
        sinceBeat.start();
        beat.start();
        controller.onLoaded();
        loop.exec();
        beat.stop();
        const double scan = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(scan);

        if (!handFirst)
            byHand();
        handFirst = !handFirst;

        scanS += scan;
        longestWaitMs = std::max(longestWaitMs, longest);
        songs = qint64(controller.songs().size());
        ticksPerScan += ticks;
        ++rounds;
    }
    if (rounds == 0)
        return;
    const double files = double(kFolders * kFilesPerFolder) * rounds;
    state.counters["files_per_s"] = files / scanS;
    state.counters["hand_files_per_s"] = files / handS;
    state.counters["ratio"] = scanS / handS;
    state.counters["songs"] = double(songs);
    state.counters["hand_songs"] = double(handSongs);
    state.counters["longest_wait_ms"] = longestWaitMs;
    state.counters["beats_per_scan"] = double(ticksPerScan) / rounds;
    if (songs != handSongs)
        state.SkipWithError("the scan and the hand-made scan found different songs");
}

} // namespace

BENCHMARK(BM_LocalMusicScan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
