#pragma once
// One audio zone of a music board, addressed by its port (the item's output
// number): what the zone plays, its play mode, progress and sound settings,
// the zones it plays together with, and the SD-card folder shown for it.

#include "models/communications/commands/audio/audio_types.h"
#include "models/item.h"
#include "models/items/music_player/next_song.h"
#include "models/music_manager/song.h"

#include <QRandomGenerator>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The storage the music page shows for a player.
enum class UsingStorage { server, local, sd };

// One of the four speaker outputs of a player and the region it serves.
struct MusicChannel
{
    int volume = 0;   // level from the options
    int channel = 0;  // 1..4
    int regionId = 0; // 0 when the options name none
};

// An input the zone can select (Volume input ids).
struct VolumeInput
{
    QString name;
    int id = 0;
};

// What the views read of a zone (`item.state`); the lists and the stream
// stay with the player.
struct MusicPlayerState
{
    Q_GADGET
    Q_PROPERTY(bool isPlaying MEMBER isPlaying)
    Q_PROPERTY(QString songName MEMBER songName)
    Q_PROPERTY(int progress MEMBER progress)
    Q_PROPERTY(int source MEMBER source)
    Q_PROPERTY(int songId MEMBER songId)
    Q_PROPERTY(int onlineSongId MEMBER onlineSongId)
    Q_PROPERTY(int playMode READ playModeIndex)
    Q_PROPERTY(QString coverUrl MEMBER coverUrl)

public:
    // The position of `playMode` in PlayModeType (3 shuffle).
    int playModeIndex() const { return int(playMode); }

    UsingStorage storage = UsingStorage::server;
    int keepAwakeCount = 10;
    QString sdFolder = QStringLiteral("/1:");
    QString sdListingPath;
    // The SD-card folder shown: the listing the board's SD handler assembled,
    // shared with every player of the board (not a copy); none until one completes.
    std::shared_ptr<std::vector<Song>> sdListing;
    int songId = 0;
    int onlineSongId = 0;
    PlayModeType playMode = PlayModeType::repeat_all;
    bool isPlaying = false;
    QString songName;
    int progress = 0; // 0..1000
    int source = 0;   // AudioSource values
    // The catalogue's picture of the current online song ("" for the other
    // sources, whose pictures are the client's own).
    QString coverUrl;
    VolumeLevels volume;
    std::vector<VolumeInput> inputs = {{QStringLiteral("سیستم"), 0},
                                       {QStringLiteral("ورودی 1"), 1},
                                       {QStringLiteral("ورودی 2"), 2}};
    std::vector<MusicChannel> channels;
    std::vector<int> syncSupportItems;
    std::vector<int> syncedPlayers;
    int syncedItem = -1; // the player this zone follows; -1 none
    // The song of this computer streaming to the zone (set when it is offered
    // to the board), and the songs of this computer started together.
    std::optional<Song> currentLocalSong;
    std::vector<PlayingSong> nowPlayingList;
    // The transfer key the current stream is offered under; 0 for none.
    int streamKey = 0;
};

class MusicPlayer : public Item, public MusicPlayerState
{
    Q_OBJECT
public:
    // Builds the channels and renames inputs 1 and 2 from the options
    // ("spkN_volume", "spkN_region_id", "input1_title", "input2_title").
    // Never throws.
    // `shuffleSeed` seeds the zone's own random source for shuffled songs
    // of this computer (tests give a fixed one).
    explicit MusicPlayer(const Item *plain, quint32 shuffleSeed = QRandomGenerator::system()->generate());
    ~MusicPlayer() override;

    // The item's name (the debug label while the building is in debug mode).
    QString title() const override { return name(); }
    // Without a received command (an empty update after an SD listing, a
    // scene edit): refreshes the views only. With one: a body for another
    // port (absent or 0 counts as 1) is ignored; otherwise the audio report
    // is applied and the views refreshed.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    QVariant stateValue() const override { return QVariant::fromValue(fields()); }

    int port() const { return on; }
    // Parses the address and keeps nothing (tests watch who may call it).
    virtual void setIp(const QString &address);

    // Streams a song of this computer to the zone (FTP::playSong on the
    // player's board); false when it could not be offered.
    bool playLocalSong(const Song &song);
    // The 1-second countdown that keeps the machine awake while a song of
    // this computer streams is running.
    bool keepingAwake() const { return m_keepAwakeRunning; }

    MusicPlayerState &fields() { return *this; }
    const MusicPlayerState &fields() const { return *this; }

signals:
    // A Bluetooth pin, name or device change was answered (the report is
    // dropped while nobody listens).
    void bluetoothChanged();
    // An information or play report was applied.
    void playingInfoChanged();
    void downloadProgress(int songId, int percent);
    // The board asked for another song of this computer and it was offered.
    void localSongStarted(const QString &path);
    // An information report says the catalogue is the source.
    void onlineSongChanged();

private:
    void parseOptions();
    // Each throws on a malformed body; what was applied before stays.
    void handleGetInfo(const Json &body);
    void handlePlay(const Json &body);
    void handleProgress(const Json &body);
    void applyName(const QString &name, const QString &path);
    void handleNext(const Json &body);
    // A play report of the song being streamed: the board is ready to fetch
    // it under the report's key.
    void restartStream(const Json &body);
    void keepAwake();
    void keepAwakeTick();

    QRandomGenerator m_shuffle;
    bool m_keepAwakeRunning = false;
};
