#pragma once
// Commands of group 4: playing music in the audio zones of a music board.
// A zone is addressed by its port. Nothing waits for an answer: the board's
// frames of the same type come back later and the readers below decode them.

#include "models/communications/command.h"
#include "models/communications/commands/audio/audio_types.h"

#include <QList>
#include <QString>

// What a play command needs of a song: the file kind decides the source and
// which of the other values are sent.
struct AudioSongFile
{
    enum class Type {
        mp3,        // a file of this computer
        mp3_server, // a song of the online catalogue
        sd,
        folder_sd,
        mp3_sd,
        OtherFile,
        wav_pcm, // a WAV file of this computer
        wav_pcm_sd,
        wav_stream, // a live WAV stream
        wav_online, // an online WAV folder
    };
    Type type = Type::OtherFile;
    int id = 0;
    QString name;
    QString path;
    QString cover;
    qint64 size = 0;
    int imageSize = 0; // the picture inside a catalogue file
    int listId = 0;
    SongListType listType = SongListType::song;
    int channels = 0;
    int sampleRate = 0;
    int bitPerSample = 0;
    int udpPort = 0;
    QString serverFolder;
};

// Starts a song in a zone.
class COMM_AUDIO_PLAY : public Command
{
public:
    // At most this many ids on either side of the song are sent in "listArray".
    static constexpr int ListWindow = 24;

    explicit COMM_AUDIO_PLAY(int port, std::optional<int> r = std::nullopt,
                             std::optional<int> tick = std::nullopt);
    // Defaults: "port" 1, "source" 1, "path"/"cover"/"name"/"dir" "", the rest
    // 0, "listArray" []; "%20" in "name" becomes a blank.
    static COMM_AUDIO_PLAY fromJson(const Json &j);

    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_PLAY; }
    // {"id", "onlineSongId", "listId", "listType", "listArray", "port", "key",
    //  "length", "shuffle", "playMode", "index", "size", "path", "cover", "name",
    //  "source", "dir", "buff", "tag", "fileSize", "tagSize", "channels",
    //  "sampleRate", "bitPerSample", "udpPort", "serverFolder", "r", "tick", "user"}
    Json toJson() const override;

    // Fills the values the song's kind needs (path, dir, source, size, ...)
    // and cuts "listArray" to the window around the song. A local file's size
    // is read from disk (0 when it cannot be read).
    void initWithSongFile(const AudioSongFile &song);
    // The ids around `songId`: from max(0, i - 24) to min(length, i + 24), end
    // excluded, i being the position of songId (-1 when absent).
    static QList<int> cutListWindow(const QList<int> &ids, int songId);

    int id = 0;
    int onlineSongId = 0;
    int listId = 0;
    int listType = 0;
    QList<int> listArray;
    int port = 1;
    int key = 0; // the transfer key of a stream from this computer
    int length = 0;
    int shuffle = 0;
    int playMode = 0;
    int index = 0;
    qint64 size = 0;
    QString path;
    QString cover;
    QString name;
    int source = AudioSource::SdCard;
    QString dir;
    int buff = 0;
    int tag = 0;
    int fileSize = 0;
    int tagSize = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitPerSample = 0;
    int udpPort = 0;
    QString serverFolder;
};

// {"port", "r", "tick", "user"}
class COMM_AUDIO_PAUSE : public Command
{
public:
    explicit COMM_AUDIO_PAUSE(int port = 1) : port(port) {}
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_PAUSE; }
    Json toJson() const override;
    int port;
};

// {"id" 0, "port", "r", "tick", "user"}
class COMM_AUDIO_RESUME : public Command
{
public:
    explicit COMM_AUDIO_RESUME(int port = 1) : port(port) {}
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_RESUME; }
    Json toJson() const override;
    int id = 0;
    int port;
};

// {"position" (0..1000), "port", "r", "tick", "user"}
class COMM_AUDIO_SEEK : public Command
{
public:
    COMM_AUDIO_SEEK(int position, int port) : position(position), port(port) {}
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_SEEK; }
    Json toJson() const override;
    int position;
    int port;
};

// Asked once a second while a zone plays; the board answers with the position.
class COMM_AUDIO_PROGRESS : public Command
{
public:
    COMM_AUDIO_PROGRESS(int id, int port, int source, int position = 1, const QString &path = {},
                        std::optional<int> r = std::nullopt,
                        std::optional<int> tick = std::nullopt);
    // Defaults: "source", "position", "id", "port" 0, "path" "", "r" -1, "tick" -1.
    static COMM_AUDIO_PROGRESS fromJson(const Json &j);

    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_PROGRESS; }
    // {"source", "position", "path", "id", "port", "r", "tick", "user"}
    Json toJson() const override;

    // Only positions 0..1000 are shown.
    bool hasShowablePosition() const { return position >= 0 && position <= 1000; }

    int source;
    int position;
    QString path;
    int id;
    int port;
};

// The zone's sound settings.
// {"treble", "bass", "input", "master", "ch1", "ch2", "ch3", "ch4", "port", "r", "tick", "user"}
class COMM_AUDIO_SET_OPTIONS : public Command
{
public:
    COMM_AUDIO_SET_OPTIONS(int port, const VolumeLevels &volume) : port(port), volume(volume) {}
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_SET_OPTIONS; }
    Json toJson() const override;
    int port;
    VolumeLevels volume;
};

// Asks for what a zone plays; the answer describes the zone.
class COMM_AUDIO_GET_INFO : public Command
{
public:
    explicit COMM_AUDIO_GET_INFO(int port = 1) : port(port) {}
    // Defaults: "source" 1, "position" 1, "path"/"name"/"cover" "", "id" 0,
    // "onlineSongId" 0, "playState" 0, "playMode" 1, "shuffle" 0, "port" 1,
    // "volume" none, "hasBT" false, "ssp" 0, "syncedPlayers" and
    // "syncSupportItems" [], "syncedItem" -1, "sync" false, "r" -1, "tick" 0.
    // "sourceIp" must be an integer when present but is not kept; "%20" in
    // "name" becomes a blank.
    static COMM_AUDIO_GET_INFO fromJson(const Json &j);

    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_GET_INFO; }
    // The request: {"port", "r", "tick", "user"}.
    Json toJson() const override;

    bool isPlaying() const { return isPlayingState(playState); }
    std::optional<PlayModeType> mode() const { return playModeFromBody(playMode, shuffle); }

    int port;
    int source = AudioSource::SdCard;
    int position = 1;
    QString path;
    QString name;
    QString cover;
    int id = 0;
    int onlineSongId = 0;
    int playState = 0;
    int playMode = 1;
    int shuffle = 0;
    std::optional<VolumeLevels> volume;
    bool hasBT = false;
    int ssp = 0;
    QList<int> syncedPlayers;    // item ids
    QList<int> syncSupportItems; // item ids
    int syncedItem = -1;         // -1 none
    bool sync = false;
};

// Next (1) or previous (0) song; the board sends it too when it wants the next
// song of a list streamed from this computer.
class COMM_AUDIO_NEXT : public Command
{
public:
    COMM_AUDIO_NEXT(int next, int port) : next(next), port(port) {}
    // "next" and "port" required; "r" -1, "tick" 0.
    static COMM_AUDIO_NEXT fromJson(const Json &j);
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_NEXT; }
    // {"next", "port", "r", "tick", "user"}
    Json toJson() const override;
    int next;
    int port;
};

class COMM_AUDIO_PLAY_MODE : public Command
{
public:
    COMM_AUDIO_PLAY_MODE(int playMode, int port, int shuffle)
        : playMode(playMode), shuffle(shuffle), port(port)
    {
    }
    // What the play-mode button sends from the zone's current mode.
    static COMM_AUDIO_PLAY_MODE forButton(PlayModeType current, int port);
    // "playMode", "shuffle" and "port" required; "r" -1, "tick" 0.
    static COMM_AUDIO_PLAY_MODE fromJson(const Json &j);
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_PLAY_MODE; }
    // {"playMode", "shuffle", "port", "r", "tick", "user"}
    Json toJson() const override;
    int playMode;
    int shuffle;
    int port;
};

// The region a paired Bluetooth device plays into.
// {"port", "address", "source", "r", "tick", "user"}
class COMM_AUDIO_BT_MODIFY_DEVICE : public Command
{
public:
    COMM_AUDIO_BT_MODIFY_DEVICE(int port, const QString &address, int source)
        : port(port), address(address), source(source)
    {
    }
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_BT_MODIFY_DEVICE; }
    Json toJson() const override;
    int port;
    QString address;
    int source;
};

// {"port", "address", "r", "tick", "user"}
class COMM_AUDIO_BT_REMOVE_DEVICE : public Command
{
public:
    COMM_AUDIO_BT_REMOVE_DEVICE(int port, const QString &address) : port(port), address(address) {}
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_BT_REMOVE_DEVICE; }
    Json toJson() const override;
    int port;
    QString address;
};

// {"port", "pin", "secure" (0/1), "r", "tick", "user"}
class COMM_AUDIO_BT_CHANGE_PIN : public Command
{
public:
    COMM_AUDIO_BT_CHANGE_PIN(int port, const QString &pin, int secure)
        : port(port), pin(pin), secure(secure)
    {
    }
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_BT_CHANGE_PIN; }
    Json toJson() const override;
    int port;
    QString pin;
    int secure;
};

// {"port", "name", "r", "tick", "user"}
class COMM_AUDIO_BT_CHANGE_NAME : public Command
{
public:
    COMM_AUDIO_BT_CHANGE_NAME(int port, const QString &name) : port(port), name(name) {}
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_BT_CHANGE_NAME; }
    Json toJson() const override;
    int port;
    QString name;
};

// Plays this zone together with others. {"port", "sync", "r", "syncedPlayers", "tick", "user"}
class COMM_AUDIO_SYNC : public Command
{
public:
    COMM_AUDIO_SYNC(int port, bool sync, const QList<int> &syncedPlayers)
        : port(port), sync(sync), syncedPlayers(syncedPlayers)
    {
    }
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_SYNC; }
    Json toJson() const override;
    int port;
    bool sync;
    QList<int> syncedPlayers; // item ids of the other zones
};

// Downloads a catalogue song to the board; the one audio request with r 0.
// {"id", "url", "name", "port", "r", "tick", "user"}
class COMM_AUDIO_DOWNLOAD : public Command
{
public:
    COMM_AUDIO_DOWNLOAD(int id, const QString &url, const QString &name, int port);
    // The name the board files the song under: artist + " - " + English title.
    static QString songName(const QString &artist, const QString &englishTitle);
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_DOWNLOAD; }
    Json toJson() const override;
    int id;
    QString url;
    QString name;
    int port;
};

// The answer to a phone's pairing request. {"code", "accept", "port", "r", "tick", "user"}
class COMM_AUDIO_BT_KEY_RESPONSE : public Command
{
public:
    COMM_AUDIO_BT_KEY_RESPONSE(int code, int accept, int port)
        : code(code), accept(accept), port(port)
    {
    }
    static COMM_AUDIO_BT_KEY_RESPONSE accepted(int code, int port) { return {code, 1, port}; }
    static COMM_AUDIO_BT_KEY_RESPONSE rejected(int port) { return {0, 0, port}; }
    CommandTypes commandType() const override { return CommandTypes::COMM_AUDIO_BT_KEY_RESPONSE; }
    Json toJson() const override;
    int code;
    int accept;
    int port;
};
