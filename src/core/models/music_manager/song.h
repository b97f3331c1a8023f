#pragma once
// One song or folder as the music views list it: an entry of a board's
// folder listing with its file kind, full path and the board's ordering
// index, or a song file of this computer with what its tags say.

#include "models/communications/commands/audio/audio_commands.h"
#include "models/communications/commands/audio/audio_types.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct SongListingEntry;

// A category of a catalogue song.
struct MusicCategory
{
    int id = 0;
    QString name;
    QString faName;

    // {"id" as decimal text, "name", "fa_name"}.
    Json toJson() const;
};

// The file kinds a song can be (the same vocabulary a play command uses).
using SongFileType = AudioSongFile::Type;

struct Song
{
    int id = 0;
    QString name;
    QString artist;
    QString path;
    qint64 size = 0;
    int imageSize = 0;
    int listId = 0;
    SongListType listType = SongListType::song;
    QString cover;
    SongFileType fileType = SongFileType::OtherFile;
    int channels = 0;
    int sampleRate = 0;
    int bitPerSample = 0;
    int udpPort = 0;
    QString serverFolder;
    int index = 0;
    bool folder = false; // a folder of a listing
    // What the catalogue adds: its own key of the song, the name in
    // English, the artist's id, the user's like, the large picture and the
    // categories.
    QString uuid;
    QString enName;
    int artistId = 0;
    bool likedByUser = false;
    QString specialCover;
    std::vector<MusicCategory> categories;
    // A catalogue song's reply row as the server sent it (the dialogs read it).
    Json row;
    // The picture the file's tags carry (its encoded bytes); empty for none.
    QByteArray attachedPicture;

    // What a play command needs of the song.
    AudioSongFile songFile() const;

    // A song file of this computer, named after the file; an MP3 unless the
    // name ends in ".wav".
    static Song localFile(const QString &path);

    // Reads the ID3 tags of the file at path: version 1 first, then version
    // 2, so what version 2 says wins. A title replaces the name; an artist
    // replaces the artist, and a tag set without one clears it; a version 2
    // picture becomes attachedPicture. An unreadable file or damaged tags
    // leave the song as it was (a warning is printed). Returns *this.
    Song &withTagParse();
    // All bytes of the file at path; empty when it cannot be read.
    QByteArray getData() const;
    // The length of the file at path in bytes; 0 when it cannot be read.
    qint64 getMusicSize() const;

    // An entry of a board's folder listing, its file kind not yet set.
    static Song fromListingEntry(const SongListingEntry &entry);

    // The kind of an SD-card entry: a folder is folder_sd; otherwise a name
    // holding ".mp3" (in any case) is mp3_sd, ".wav" wav_pcm_sd, anything
    // else OtherFile.
    static SongFileType sdFileType(const QString &name, bool folder);
    // Sets fileType from the name and the folder flag.
    void prepareSdEntry() { fileType = sdFileType(name, folder); }

    // The folder that holds a path: "" stays ""; one trailing "/" is dropped;
    // the text before the last "/" remains ("/1:/Music/New/" gives "/1:/Music").
    static QString parentPath(const QString &path);
};
