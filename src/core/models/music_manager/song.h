#pragma once
// One song or folder as the music views list it. Only what the SD-card
// browser needs so far: an entry of a board's folder listing with its file
// kind, full path and the board's ordering index.

#include "models/communications/commands/audio/audio_commands.h"
#include "models/communications/commands/audio/audio_types.h"

#include <QString>

struct SongListingEntry;

// The file kinds a song can be (the same vocabulary a play command uses).
using SongFileType = AudioSongFile::Type;

struct Song
{
    int id = 0;
    QString name;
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
