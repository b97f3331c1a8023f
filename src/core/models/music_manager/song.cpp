#include "models/music_manager/song.h"

#include "models/communications/commands/ftp/ftp_commands.h"

Song Song::fromListingEntry(const SongListingEntry &entry)
{
    Song s;
    s.id = entry.id;
    s.name = entry.name;
    s.path = entry.path;
    s.size = entry.size;
    s.index = entry.index;
    s.folder = entry.folder;
    return s;
}

SongFileType Song::sdFileType(const QString &name, bool folder)
{
    if (folder)
        return SongFileType::folder_sd;
    const QString lower = name.toLower();
    if (lower.contains(QLatin1String(".mp3")))
        return SongFileType::mp3_sd;
    if (lower.contains(QLatin1String(".wav")))
        return SongFileType::wav_pcm_sd;
    return SongFileType::OtherFile;
}

QString Song::parentPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    QString p = path;
    if (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const int cut = p.lastIndexOf(QLatin1Char('/'));
    // A path without any "/" has no folder before it.
    return cut < 0 ? QString() : p.left(cut);
}
