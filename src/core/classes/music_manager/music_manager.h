#pragma once
// The online music catalogue: one page of songs, playlists, albums or
// artists per call, and adding a song to or taking it from a playlist. Every
// call is a POST with the signed-in user's token and its values in the query;
// a page counts only when the reply says "msg" "ok".
//
// The paging of a list lives in its PaginateModel, which the showing view
// owns and which must live as long as the call's context: a finished list
// asks nothing; a reply that is not "ok" is an empty page and ends it; a
// failed call (no reply, an error status, a body that is no JSON object, a
// missing record array) leaves it as it was, so the next call asks for the
// same page again.

#include "models/music_manager/catalogue_records.h"
#include "models/paginate_model.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class AccountServices;
class AppConfig;
class COMM_AUDIO_PLAY;
class MusicPlayer;
class QObject;

// The catalogue's records are listed 24 to a page.
inline constexpr int kMusicPageSize = 24;

struct SongQuery
{
    MusicSortType sort = MusicSortType::top;
    std::optional<int> albumId;
    std::optional<int> artistId;
    std::optional<int> playlistId;
    std::optional<int> id;
    QString name;
    bool onlyFavorites = false;
    bool onlyNewMusics = false;
    bool onlySpecials = false;
};

struct PlaylistQuery
{
    MusicSortType sort = MusicSortType::top;
    int limitation = kMusicPageSize;
    QString name;
    bool onlySpecials = false;
    QString songId; // the song's uuid: each list then says whether it holds it
    bool withFavorites = false;
};

struct AlbumQuery
{
    std::optional<int> artistId;
    QString name;
};

struct ArtistQuery
{
    MusicSortType sort = MusicSortType::top;
    std::optional<int> id;
    int limitation = kMusicPageSize;
    QString name;
    bool onlySpecials = false;
};

namespace music_catalogue {

// The request values, in the order they travel (every value is text).
// `page` is given when the list is paged.
Json songsParams(const SongQuery &q, std::optional<int> page);
Json playlistsParams(const PlaylistQuery &q, std::optional<int> page);
Json albumsParams(const AlbumQuery &q, std::optional<int> page);
Json artistsParams(const ArtistQuery &q, std::optional<int> page);

// Where the catalogue's files and pictures lie: the setting
// "musicFileBase", or the main server's "/musicFiles/" when it is empty;
// always ending in "/".
QString fileBase(const AppConfig &settings);

// The list identity every song of a getSongs page carries.
void markSongList(Song &song, const SongQuery &q);

} // namespace music_catalogue

// One page of one list. `done` gets the records of the page (none when the
// list had ended, the reply was not "ok" or the call failed); by then the
// page is in `model` when one is given. Each call answers `context`: once it
// has gone the reply is dropped.
class MusicManager
{
public:
    template <class T>
    using PageDone = std::function<void(const QList<T> &records)>;

    MusicManager(AccountServices &account, const QObject *context);

    void getSongs(const SongQuery &q, PaginateModel<Song> *model, PageDone<Song> done);
    void getPlayLists(const PlaylistQuery &q, PaginateModel<Playlist> *model, PageDone<Playlist> done);
    void getAlbums(const AlbumQuery &q, PaginateModel<Album> *model, PageDone<Album> done);
    void getArtists(const ArtistQuery &q, PaginateModel<Artist> *model, PageDone<Artist> done);

    // Takes the song (its `id`) from the playlist when the list holds it
    // (`inPlaylist`), else adds it; `done` says whether the server agreed.
    // The flag itself is not changed.
    void addRemoveFromPlaylist(const Playlist &playlist, int songId, std::function<void(bool ok)> done);

    // Plays `song`, chosen from `list` (in the order shown), in the zone. A
    // song the board fetches itself (SD card, catalogue, online WAV) is one
    // COMM_AUDIO_PLAY with the ids of the list around it, returned as sent,
    // and the zone no longer streams from this computer. A song of this
    // computer replaces the zone's now-playing list by `list`, numbered from
    // 0, and is streamed (nothing is returned). Any other file (a folder)
    // does nothing.
    static std::optional<COMM_AUDIO_PLAY> playAudio(MusicPlayer &player, const Song &song, const QList<Song> &list);

private:
    AccountServices &m_account;
    const QObject *m_context;
};
