/*
 * Fills songs from a board's listing entries or from local files, adds what a file's tags say, and
 * passes the result on as the AudioSongFile of a play command. A listing entry starts as
 * OtherFile, so prepareSdEntry has to run before songFile can carry its real kind. The calls that
 * read the file work from path alone and give an empty result or 0 when there is no such file.
 */
#include "models/music_manager/song.h"

#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/music_manager/song_tags.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

Json MusicCategory::toJson() const
{
    Json j = Json::object();
    j["id"] = std::to_string(id);
    j["name"] = name.toStdString();
    j["fa_name"] = faName.toStdString();
    return j;
}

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
    // The test looks for a part of the name, not its ending, and ".mp3" is tried first, so
    // "Mix.WAV.mp3" and "mix.mp3.wav" both give mp3_sd.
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
    // A "/" at the very start gives cut 0 and so an empty folder: "/1:/" is chopped to "/1:" and
    // returns "".
    const int cut = p.lastIndexOf(QLatin1Char('/'));
    // A path without any "/" has no folder before it.
    return cut < 0 ? QString() : p.left(cut);
}


AudioSongFile Song::songFile() const
{
    AudioSongFile f;
    f.type = fileType;
    f.id = id;
    f.name = name;
    f.path = path;
    f.cover = cover;
    f.size = size;
    f.imageSize = imageSize;
    f.listId = listId;
    f.listType = listType;
    f.channels = channels;
    f.sampleRate = sampleRate;
    f.bitPerSample = bitPerSample;
    f.udpPort = udpPort;
    f.serverFolder = serverFolder;
    return f;
}

Song Song::localFile(const QString &path)
{
    Song s;
    s.path = path;
    s.name = QFileInfo(path).fileName();
    s.fileType = s.name.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive) ? SongFileType::wav_pcm
                                                                              : SongFileType::mp3;
    return s;
}

Song &Song::withTagParse()
{
    // Checked before the tags are read, so a missing file does not cause the reader's module to be
    // loaded.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        qWarning().noquote() << "song tags: no file" << path;
        return *this;
    }
    const std::optional<SongTags> tags = songtags::read(path);
    if (!tags) {
        qWarning().noquote() << "song tags: not readable" << path;
        return *this;
    }
    // Each set as the walk over the tags does: a title replaces the name, an
    // artist replaces the artist, and its absence clears it.
    for (const SongTagSet &set : tags->sets) {
        if (!set.title.isEmpty())
            name = set.title;
        artist = set.artist;
    }
    // Tags without a picture leave an earlier attachedPicture in place, unlike the artist above.
    if (!tags->picture.isEmpty())
        attachedPicture = tags->picture;
    return *this;
}

QByteArray Song::getData() const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

qint64 Song::getMusicSize() const
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}
