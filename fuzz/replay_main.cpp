// The fuzz targets as plain programs, for the test suite: each replays its
// seed corpus (the files and folders given) and a few hundred inputs made
// from those seeds by fixed rules (cut short, bytes changed, nested deep),
// so that a target that no longer compiles, or that fails on inputs it once
// took, fails the suite. libFuzzer is not needed; the sanitizers of the tree
// are what a finding trips, as in a fuzzing run.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

void run(const QByteArray &input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(input.constData()), std::size_t(input.size()));
}

// A fixed sequence, so that a failure is the same at every run.
std::uint32_t g_state = 0x2545F491u;
std::uint32_t next()
{
    g_state ^= g_state << 13;
    g_state ^= g_state >> 17;
    g_state ^= g_state << 5;
    return g_state;
}

// Inputs made from one seed: its first byte (the target's selector) kept.
std::vector<QByteArray> variants(const QByteArray &seed)
{
    std::vector<QByteArray> made;
    if (seed.isEmpty())
        return made;
    for (qsizetype cut : {qsizetype(1), qsizetype(3), seed.size() / 2, seed.size() - 1})
        if (cut > 0 && cut < seed.size())
            made.push_back(seed.left(cut));
    for (int i = 0; i < 12; ++i) {
        QByteArray changed = seed;
        const int edits = 1 + int(next() % 4);
        for (int e = 0; e < edits && changed.size() > 1; ++e)
            changed[1 + qsizetype(next() % std::uint32_t(changed.size() - 1))] = char(next() & 0xff);
        made.push_back(changed);
    }
    const qsizetype at = qMin<qsizetype>(seed.size(), 4);
    for (int levels : {65, 2000})
        made.push_back(seed.left(at) + QByteArray(levels, '[') + QByteArray(levels, ']') + seed.mid(at));
    made.push_back(seed + seed.mid(1));
    return made;
}

} // namespace

int main(int argc, char **argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<QByteArray> seeds;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QStringList files;
        if (QFileInfo(path).isDir()) {
            const QDir dir(path);
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
                files << dir.filePath(name);
        } else {
            files << path;
        }
        for (const QString &name : files) {
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
                return 1;
            }
            seeds.push_back(file.readAll());
        }
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seed inputs given\n");
        return 1;
    }
    std::size_t count = 0;
    for (const QByteArray &seed : seeds) {
        run(seed);
        ++count;
    }
    for (const QByteArray &seed : seeds)
        for (const QByteArray &input : variants(seed)) {
            run(input);
            ++count;
        }
    std::printf("replayed %zu inputs (%zu seeds)\n", count, seeds.size());
    return 0;
}
