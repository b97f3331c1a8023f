/*
 * Drives one zone from the play bar by sending commands to its board, and keeps the catalogue
 * record of its online song. The zone's signals start song lookups and update the download
 * percentage, while a timer that arms itself again asks for progress. Timers and replies can
 * arrive after the state has moved on, so each is checked against a generation, zone or song id
 * before it counts.
 */
#include "models/items/music_player/controllers/music_playing_controller.h"

#include "classes/clock.h"
#include "classes/music_manager/music_manager.h"
#include "models/account_services.h"
#include "models/api/api_manager.h"
#include "models/communications/commands/audio/audio_commands.h"

#include <algorithm>

namespace {
constexpr int kPollMs = 1000;
} // namespace

MusicPlayingController::MusicPlayingController(AccountServices &account, QObject *parent)
    : QObject(parent), m_account(account)
{
}

void MusicPlayingController::setPlayer(const std::shared_ptr<MusicPlayer> &player)
{
    if (player == m_player.lock())
        return;
    // The former zone may live on, and its signals would otherwise keep changing the song and
    // progress shown here. A lookup still running is not stopped; its reply finds another zone and
    // starts over.
    QObject::disconnect(m_onlineChanged);
    QObject::disconnect(m_download);
    m_player = player;
    m_song.reset();
    m_downloadProgress = -1;
    if (player) {
        m_onlineChanged = connect(player.get(), &MusicPlayer::onlineSongChanged, this, [this] { lookUpSong(); });
        m_download = connect(player.get(), &MusicPlayer::downloadProgress, this, [this](int songId, int percent) {
            // Progress is taken only for the song whose record is held, so reports that come
            // before the record are dropped.
            if (m_song && m_song->id == songId) {
                m_downloadProgress = percent;
                emit changed();
            }
        });
    }
    emit changed();
}

void MusicPlayingController::setOpen(bool open)
{
    m_open = open;
    // Opening, closing and reopening within a second gives generations 1, 2 and 3. The first timer
    // still fires with 1, finds 3 and ends, so two polls never run side by side.
    ++m_pollGeneration; // a running poll stops; opening starts a new one
    if (open)
        armPoll();
}

void MusicPlayingController::armPoll()
{
    const int generation = m_pollGeneration;
    m_account.clock().after(kPollMs, this, [this, generation] { pollTick(generation); });
}

void MusicPlayingController::pollTick(int generation)
{
    if (generation != m_pollGeneration || !m_open)
        return;
    // A paused zone is not asked, but the poll is armed again below, so requests resume by
    // themselves once it plays.
    if (const std::shared_ptr<MusicPlayer> p = player(); p && p->isPlaying)
        sendToPlayer(COMM_AUDIO_PROGRESS(p->id, p->port(), p->source, 1, QString()));
    armPoll();
}

void MusicPlayingController::sendToPlayer(const Command &command)
{
    if (const std::shared_ptr<MusicPlayer> p = player())
        p->sendCommand(command);
}

void MusicPlayingController::previous()
{
    if (const std::shared_ptr<MusicPlayer> p = player()) {
        p->sendCommand(COMM_AUDIO_NEXT(0, p->port()));
        m_song.reset(); // the next song's record is looked up afresh
        emit changed();
    }
}

void MusicPlayingController::next()
{
    if (const std::shared_ptr<MusicPlayer> p = player()) {
        p->sendCommand(COMM_AUDIO_NEXT(1, p->port()));
        m_song.reset();
        emit changed();
    }
}

void MusicPlayingController::playPause()
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p)
        return;
    // isPlaying is only read here, so the command follows the last known state of the zone.
    if (p->isPlaying)
        p->sendCommand(COMM_AUDIO_PAUSE(p->port()));
    else
        p->sendCommand(COMM_AUDIO_RESUME(p->port()));
}

void MusicPlayingController::cyclePlayMode()
{
    if (const std::shared_ptr<MusicPlayer> p = player())
        p->sendCommand(COMM_AUDIO_PLAY_MODE::forButton(p->playMode, p->port()));
}

void MusicPlayingController::seek(int position)
{
    // Out-of-range positions go to the nearest end: 1200 is sent as 1000, and -5 as 0.
    if (const std::shared_ptr<MusicPlayer> p = player())
        p->sendCommand(COMM_AUDIO_SEEK(std::clamp(position, 0, 1000), p->port()));
}

void MusicPlayingController::setVolume(int position)
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p)
        return;
    // The level must be set before the command is built, since the command is made from p->volume.
    p->volume.setMasterLog(std::clamp(position, 0, VolumeLevels::kSliderMax));
    p->sendCommand(COMM_AUDIO_SET_OPTIONS(p->port(), p->volume));
    emit changed();
}

void MusicPlayingController::lookUpSong()
{
    const std::shared_ptr<MusicPlayer> p = player();
    m_downloadProgress = -1;
    if (!p || p->source != AudioSource::Catalogue) {
        m_song.reset();
        emit changed();
        return;
    }
    // One lookup runs at a time, so quick song changes do not pile up requests.
    if (m_fetching) {
        // The running lookup sees the change when it answers and runs again.
        emit changed();
        return;
    }
    m_fetching = true;
    m_fetchingId = p->onlineSongId;
    SongQuery q;
    q.id = m_fetchingId;
    // Held weakly so that a pending request does not keep the zone alive.
    std::weak_ptr<MusicPlayer> asked = p;
    MusicManager(m_account, this).getSongs(q, nullptr, [this, asked](const QList<Song> &songs) {
        // Must be cleared before the check below, or the repeated lookUpSong would take this
        // finished lookup for a running one and return.
        m_fetching = false;
        // If song 7 was asked for and the zone now plays 9, the reply is dropped and 9 is looked
        // up.
        const std::shared_ptr<MusicPlayer> now = player();
        if (!now || now != asked.lock() || now->source != AudioSource::Catalogue
            || now->onlineSongId != m_fetchingId) {
            // The zone moved on meanwhile: this record is another song's.
            lookUpSong();
            return;
        }
        if (!songs.isEmpty())
            m_song = songs.first();
        emit changed();
    });
    emit changed();
}

void MusicPlayingController::like()
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (m_liking || !m_song || !p)
        return;
    m_liking = true;
    emit changed();
    const int songId = m_song->id;
    std::shared_ptr<ApiManager> api = ApiManager::create(
        m_account, this, Urls::likeSong, true, Json{{"id", std::to_string(p->onlineSongId)}});
    api->connect([this, songId](const QString &text) {
        // Cleared before the reply is examined, so an empty or unreadable one still allows another
        // try.
        m_liking = false;
        const std::optional<Json> reply = text.isEmpty() ? std::nullopt : json::parse(text);
        // The flag changes only on an "ok" reply while the same song's record is still held.
        if (reply && reply->is_object() && reply->value("msg", Json()) == Json("ok") && m_song
            && m_song->id == songId) {
            const auto liked = reply->find("liked");
            // A "liked" that is missing or not a boolean counts as not liked.
            m_song->likedByUser = liked != reply->end() && liked->is_boolean() && liked->get<bool>();
        }
        emit changed();
    });
}
