#include "models/music_manager/song_tags.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>

namespace songtags {
namespace {

constexpr char kModule[] = "quorvel_song_tags";

// The module beside the program, else where this build made it (the tests
// and tools run from other folders of the build).
ReadFunction loadReader()
{
    QStringList places;
    if (QCoreApplication::instance())
        places << QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kModule));
#ifdef QUORVEL_SONG_TAGS_MODULE
    places << QStringLiteral(QUORVEL_SONG_TAGS_MODULE);
#endif
    for (const QString &place : places) {
        QLibrary module(place);
        if (!module.load())
            continue;
        if (auto read = reinterpret_cast<ReadFunction>(module.resolve(kReadFunction)))
            return read; // kept loaded: QLibrary leaves it so
        module.unload();
    }
    qWarning().noquote() << "song tags: no tag reader module" << places;
    return nullptr;
}

} // namespace

std::optional<SongTags> read(const QString &path)
{
    static const ReadFunction reader = loadReader();
    if (!reader)
        return std::nullopt;
    SongTags tags;
    if (!reader(path, &tags))
        return std::nullopt;
    return tags;
}

} // namespace songtags
