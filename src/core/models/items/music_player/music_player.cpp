/*
 * Keeps a zone's state in step with its board's reports and holds the machine awake while a song
 * is streamed from it. Reports enter through onUpdateItem(), which filters them by port, passes
 * the body to the handler for the command type and then signals the views. Streaming is a cycle:
 * playLocalSong() offers a song, a matching play report readies the transfer in restartStream(),
 * progress reports refill the awake countdown, and a next report chooses the following song. While
 * m_keepAwakeRunning is true a countdown tick is pending, and the last tick releases the wake
 * lock.
 */
#include "models/items/music_player/music_player.h"

#include "models/communications/commands/audio/audio_commands.h"
#include "classes/clock.h"
#include "classes/wake_lock.h"
#include "models/account_services.h"
#include "models/communications/received_command.h"
#include "models/ftp/ftp.h"
#include "models/ftp/ftp_data.h"
#include "models/knx_device.h"
#include "models/items/item_report.h"

#include <QDebug>
#include <QHostAddress>
#include <QMetaMethod>

#include <stdexcept>

namespace {
// Seconds the machine stays awake after the last progress report of a song
// streamed from it.
constexpr int kKeepAwakeSeconds = 10;
constexpr int kKeepAwakeTickMs = 1000;
} // namespace

MusicPlayer::MusicPlayer(const Item *plain, quint32 shuffleSeed) : Item(plain), m_shuffle(shuffleSeed)
{
    parseOptions();
}

MusicPlayer::~MusicPlayer()
{
    // The wake lock is held under this object's address, so a zone destroyed during the countdown
    // has to give it up here.
    if (m_keepAwakeRunning)
        if (AccountServices *s = services())
            s->wakeLock().release(this);
}

void MusicPlayer::parseOptions()
{
    // Without an options object the zone has no channels and keeps the default input names.
    if (!options || !options->is_object())
        return;
    const Json &o = *options;
    try {
        for (int n = 1; n <= 4; ++n) {
            // For n = 3 this reads "spk3_volume" and "spk3_region_id".
            const std::string prefix = "spk" + std::to_string(n);
            MusicChannel c;
            c.channel = n;
            c.volume = json::optInt(o, (prefix + "_volume").c_str(), 0);
            c.regionId = json::optInt(o, (prefix + "_region_id").c_str(), 0);
            channels.push_back(c);
        }
    } catch (const std::exception &e) {
        // The channels built so far stay; the input names keep their defaults.
        qWarning().noquote() << "music player" << id << "options:" << e.what();
        return;
    }
    for (int n = 1; n <= 2; ++n) {
        const std::string key = "input" + std::to_string(n) + "_title";
        auto it = o.find(key);
        // The loop number serves as the index because the default inputs stand in id order 0, 1,
        // 2. Input 0 is never renamed, and a title that is not a string leaves the default name.
        if (it != o.end() && it->is_string())
            inputs[std::size_t(n)].name = QString::fromStdString(it->get<std::string>());
    }
}

void MusicPlayer::setIp(const QString &address) { (void)QHostAddress(address); }

void MusicPlayer::applyName(const QString &reportedName, const QString &path)
{
    if (!reportedName.isEmpty()) {
        songName = reportedName;
        return;
    }
    // Without a reported name the file name is cut from the path: in "/1:/Rock/a.mp3" the last
    // slash is at index 8, leaving "a.mp3". Backslashes are tried only when there is no forward
    // slash, and a path with neither is used whole.
    int cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        cut = path.lastIndexOf(QLatin1Char('\\'));
    songName = cut < 0 ? path : path.mid(cut + 1);
}

void MusicPlayer::handleGetInfo(const Json &body)
{
    const COMM_AUDIO_GET_INFO info = COMM_AUDIO_GET_INFO::fromJson(body);
    songId = info.id;
    isPlaying = info.isPlaying();
    syncSupportItems.assign(info.syncSupportItems.begin(), info.syncSupportItems.end());
    syncedPlayers.assign(info.syncedPlayers.begin(), info.syncedPlayers.end());
    syncedItem = info.syncedItem;
    const std::optional<PlayModeType> mode = info.mode();
    // The order of assignments decides what survives an error: by now the song id, playing flag
    // and sync lists are updated, while the mode, volume, source, cover and name keep their old
    // values if this throws.
    if (!mode)
        throw std::runtime_error("unknown play mode");
    playMode = *mode;
    if (!info.volume)
        throw std::runtime_error("information report without volume");
    volume = *info.volume;
    source = info.source;
    coverUrl = source == AudioSource::Catalogue ? info.cover : QString();
    // The report names the catalogue song itself: a page opened while it
    // plays, or a board that moved on by itself, shows its record.
    if (source == AudioSource::Catalogue) {
        onlineSongId = info.onlineSongId;
        emit onlineSongChanged();
    }
    applyName(info.name, info.path);
}

void MusicPlayer::handlePlay(const Json &body)
{
    const COMM_AUDIO_PLAY play = COMM_AUDIO_PLAY::fromJson(body);
    isPlaying = true;
    source = play.source;
    // A streamed song keeps the picture it had.
    if (source != AudioSource::LocalStream)
        coverUrl = source == AudioSource::Catalogue ? play.cover : QString();
    // Unlike the information report, a play report announces the catalogue song only when its id
    // differs from the known one.
    if (source == AudioSource::Catalogue && play.onlineSongId != onlineSongId) {
        onlineSongId = play.onlineSongId;
        emit onlineSongChanged();
    }
    const std::optional<PlayModeType> mode = playModeFromBody(play.playMode, play.shuffle);
    if (!mode)
        throw std::runtime_error("unknown play mode");
    playMode = *mode;
    applyName(play.name, play.path);
    // The path must match as well as the source, because a play report can name a streamed song
    // other than the one this zone offered.
    if (source == AudioSource::LocalStream && currentLocalSong && currentLocalSong->path == play.path)
        restartStream(body);
}

void MusicPlayer::restartStream(const Json &body)
{
    const COMM_AUDIO_PLAY play = COMM_AUDIO_PLAY::fromJson(body);
    AccountServices *s = services();
    const std::shared_ptr<KnxDevice> board = getDevice();
    if (!s || !board)
        return;
    // Only the transfer this zone offered, under the key it offered it: a
    // report naming another key (another zone's, a stale one) restarts nothing.
    if (play.key != streamKey || streamKey == 0)
        return;
    for (const std::shared_ptr<FtpData> &t : s->transfers().of(std::uint32_t(play.key), board->uid)) {
        // Only music transfers may be pointed at the song; others found under the key keep their
        // file.
        if (!t->isMusic)
            continue;
        // The file is taken anew: it may have been replaced since it was offered.
        t->sourceFile = currentLocalSong->path;
        t->sourceSize = currentLocalSong->getMusicSize();
        t->buff = play.buff;
        t->tag = std::uint32_t(play.tag);
        t->idleTicks = 0;
    }
    // The board fetches the song before it reports any progress: a count
    // left at 0 by an earlier stream would let the machine sleep mid-fetch.
    keepAwakeCount = kKeepAwakeSeconds;
    s->wakeLock().hold(this);
    keepAwake();
}

void MusicPlayer::keepAwake()
{
    // A running countdown picks up the refilled count by itself; a second chain of ticks would use
    // it up twice as fast.
    if (m_keepAwakeRunning)
        return;
    AccountServices *s = services();
    if (!s)
        return;
    m_keepAwakeRunning = true;
    s->clock().after(kKeepAwakeTickMs, this, [this] { keepAwakeTick(); });
}

void MusicPlayer::keepAwakeTick()
{
    AccountServices *s = services();
    // From a count of 10, ten ticks bring it to 0 and the eleventh releases the lock, so the
    // machine is let go between 10 and 11 seconds after the last refill.
    if (s && keepAwakeCount > 0) {
        --keepAwakeCount;
        s->clock().after(kKeepAwakeTickMs, this, [this] { keepAwakeTick(); });
        return;
    }
    // Cleared so that the next restartStream() can start a new countdown.
    m_keepAwakeRunning = false;
    if (s)
        s->wakeLock().release(this);
}

bool MusicPlayer::playLocalSong(const Song &song)
{
    const std::shared_ptr<KnxDevice> board = getDevice();
    if (!board)
        return false;
    const auto ftp = std::make_shared<FTP>(board);
    return ftp->playSong(*this, song);
}

void MusicPlayer::handleNext(const Json &body)
{
    const COMM_AUDIO_NEXT report = COMM_AUDIO_NEXT::fromJson(body);
    if (!currentLocalSong)
        return; // the board chooses songs it fetches itself
    const std::optional<Song> chosen =
        chooseNextLocalSong(nowPlayingList, currentLocalSong->path, playMode, report.next == 1, m_shuffle);
    // No choice, or a song that could not be offered, ends the run without a signal.
    if (chosen && playLocalSong(*chosen))
        emit localSongStarted(chosen->path);
}

void MusicPlayer::handleProgress(const Json &body)
{
    const COMM_AUDIO_PROGRESS p = COMM_AUDIO_PROGRESS::fromJson(body);
    // A position that cannot be shown leaves the previous progress in place.
    if (p.hasShowablePosition())
        progress = p.position;
    // Progress from another source drops the count to 0, so the next tick releases the lock
    // instead of waiting out the remaining seconds. This line only refills; starting the countdown
    // is left to restartStream().
    keepAwakeCount = p.source == AudioSource::LocalStream ? kKeepAwakeSeconds : 0;
    // handlePlay() does not set songId, so this mismatch is what fetches the new id after a song
    // change. The request repeats with each progress report until handleGetInfo() has applied the
    // answer.
    if (p.id != songId)
        sendCommand(COMM_AUDIO_GET_INFO(port())); // the song changed: learn the new one
}

void MusicPlayer::onUpdateItem(const Json &data, const ReceivedCommand *command)
{
    if (!command) {
        emit stateChanged();
        return;
    }
    Json body = report::map(data);
    const auto portIt = body.find("port");
    if (portIt == body.end() || portIt->is_null() || *portIt == 0)
        body["port"] = 1;
    if (!(body["port"] == on))
        return;

    // A handler stops at its first error; what it applied before stays.
    auto guarded = [this](const char *what, const std::function<void()> &handler) {
        try {
            handler();
        } catch (const std::exception &e) {
            qWarning().noquote() << "music player" << id << what << ":" << e.what();
        }
    };
    // Two levels of error handling: a failure inside guarded() is logged there, and both
    // playingInfoChanged and stateChanged still go out, so the views show what was applied. A
    // failure in the progress or next handler reaches the outer catch, which returns without
    // refreshing.
    try {
        switch (command->commandType()) {
        case CommandTypes::COMM_AUDIO_BT_CHANGE_PIN:
        case CommandTypes::COMM_AUDIO_BT_CHANGE_NAME:
        case CommandTypes::COMM_AUDIO_BT_REMOVE_DEVICE:
        case CommandTypes::COMM_AUDIO_BT_MODIFY_DEVICE:
            if (!isSignalConnected(QMetaMethod::fromSignal(&MusicPlayer::bluetoothChanged)))
                return; // nobody asked: the report is dropped
            emit bluetoothChanged();
            break;
        case CommandTypes::COMM_AUDIO_GET_INFO:
            guarded("information report", [&] { handleGetInfo(body); });
            emit playingInfoChanged();
            break;
        case CommandTypes::COMM_AUDIO_PLAY:
            guarded("play report", [&] { handlePlay(body); });
            emit playingInfoChanged();
            break;
        case CommandTypes::COMM_AUDIO_PAUSE:
            isPlaying = false;
            break;
        case CommandTypes::COMM_AUDIO_RESUME:
            // Only a reply with "r" equal to 0 counts as resumed; a missing "r" reads as -1 and
            // leaves the flag alone.
            if (json::optInt(body, "r", -1) == 0)
                isPlaying = true;
            break;
        case CommandTypes::COMM_AUDIO_PLAY_MODE: {
            const int shuffle = json::optInt(body, "shuffle", 0);
            const std::optional<PlayModeType> mode =
                playModeFromBody(json::optInt(body, "playMode", 0), shuffle);
            if (!mode)
                return; // an unknown mode: no refresh
            playMode = *mode;
            break;
        }
        case CommandTypes::COMM_AUDIO_PROGRESS:
            handleProgress(body);
            break;
        case CommandTypes::COMM_AUDIO_NEXT:
            handleNext(body);
            break;
        case CommandTypes::COMM_AUDIO_DOWNLOAD_PROGRESS:
            // A report lacking either field emits no progress but still refreshes the views.
            if (isSignalConnected(QMetaMethod::fromSignal(&MusicPlayer::downloadProgress))
                && report::has(body, "id") && report::has(body, "progress"))
                emit downloadProgress(json::reqInt(body, "id"), json::reqInt(body, "progress"));
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "music player" << id << "report:" << e.what();
        return;
    }
    emit stateChanged();
}
