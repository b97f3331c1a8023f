#pragma once
// What the play bar and the now-playing dialog do with a zone: the
// transport buttons, the play-mode cycle, seeking and the volume slider, the
// catalogue record of the online song with its like and the board's
// download progress, and the once-a-second progress poll, which runs only
// while the dialog is open and the zone plays.
//
// A record looked up for one online song and answered after the zone moved
// on to another is dropped, never shown, liked or downloaded for the wrong
// song; the lookup then runs for the new song.

#include "models/items/music_player/music_player.h"

#include <QObject>

#include <memory>
#include <optional>

class AccountServices;

class MusicPlayingController : public QObject
{
    Q_OBJECT
public:
    // Its REST calls and its clock are the account's.
    explicit MusicPlayingController(AccountServices &account, QObject *parent = nullptr);

    void setPlayer(const std::shared_ptr<MusicPlayer> &player);
    std::shared_ptr<MusicPlayer> player() const { return m_player.lock(); }

    // The dialog came up (the poll starts afresh) or went (it stops).
    void setOpen(bool open);
    bool isOpen() const { return m_open; }

    void previous();
    void next();
    void playPause();
    // repeat_all, repeat_one, list, shuffle, then again; the zone's mode
    // changes when the board reports it.
    void cyclePlayMode();
    // A position 0..1000 (others are brought into range).
    void seek(int position);
    // A slider position 0..60: the master level on its logarithmic scale.
    void setVolume(int position);

    // The catalogue record of the zone's online song (none for the other
    // sources); looked up again by lookUpSong.
    const std::optional<Song> &song() const { return m_song; }
    void lookUpSong();
    bool fetchingSong() const { return m_fetching; }
    // -1 while the board has said nothing of the song's download.
    int downloadProgress() const { return m_downloadProgress; }
    // Likes or unlikes the song on the catalogue; its flag follows the reply.
    void like();
    bool liking() const { return m_liking; }

signals:
    void changed();

private:
    void armPoll();
    void pollTick(int generation);
    void sendToPlayer(const Command &command);

    AccountServices &m_account;
    std::weak_ptr<MusicPlayer> m_player;
    QMetaObject::Connection m_onlineChanged;
    QMetaObject::Connection m_download;
    bool m_open = false;
    int m_pollGeneration = 0;
    std::optional<Song> m_song;
    bool m_fetching = false;
    int m_fetchingId = 0;
    int m_downloadProgress = -1;
    bool m_liking = false;
};
