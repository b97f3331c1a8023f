/*
 * Turns catalogue queries into request values, sends them through ApiManager and reads the replies
 * into typed records. The four list getters share one path: a params function builds the request,
 * musicListCall sends it unless the model has finished, and the getter's own reader turns the
 * reply text into a page or a failure. A page goes into the model first and then to `done`. Adding
 * to or removing from a playlist has its own short call, and playAudio works on a MusicPlayer
 * without any request to the catalogue.
 */
#include "classes/music_manager/music_manager.h"

#include "constants/app_config.h"
#include "models/account_services.h"
#include "models/api/api_manager.h"
#include "models/communications/commands/audio/audio_commands.h"
#include "models/items/music_player/music_player.h"

#include <memory>

namespace {

std::string musicText(const QString &s) { return s.toStdString(); }
std::string musicNumber(int n) { return std::to_string(n); }
std::string musicFlag(bool b) { return b ? "1" : "0"; }

// What a list reply came to.
struct MusicReply
{
    bool failed = true; // no usable reply: the list stays as it was
    bool ok = false;    // "msg" "ok"
    Json records;       // the record array of an "ok" reply; empty otherwise
    Json whole;
};

// `path` names the record array ("songs" or "content", then "data").
MusicReply readMusicReply(const QString &text, const char *outer)
{
    // The result starts out as failed, so each early return below reports a failure unless the
    // flag was cleared first.
    MusicReply r;
    const std::optional<Json> parsed = text.isEmpty() ? std::nullopt : json::parse(text);
    if (!parsed || !parsed->is_object())
        return r;
    r.whole = *parsed;
    const auto msg = parsed->find("msg");
    if (msg == parsed->end() || !msg->is_string() || msg->get<std::string>() != "ok") {
        // Not "ok": an empty page, which ends the list.
        r.failed = false;
        r.records = Json::array();
        return r;
    }
    // An "ok" reply without its record array stays failed rather than becoming an empty page,
    // because an empty page would end the list.
    const auto box = parsed->find(outer);
    if (box == parsed->end() || !box->is_object())
        return r;
    const auto data = box->find("data");
    if (data == box->end() || !data->is_array())
        return r;
    r.failed = false;
    r.ok = true;
    r.records = *data;
    return r;
}

template <class T, class Read>
QList<T> readMusicRecords(const Json &records, Read read)
{
    // An element that `read` gives nothing for is skipped without failing the page, so the result
    // can be shorter than the array: 24 elements with one unreadable give 23 records.
    QList<T> out;
    for (const Json &element : records)
        if (std::optional<T> record = read(element))
            out.append(std::move(*record));
    return out;
}

// Sends one list request unless the list has ended; `take` turns the reply
// text into the page, or none for a failed call.
template <class T>
void musicListCall(AccountServices &account, const QObject *context, Urls url, Json params,
                   PaginateModel<T> *model, std::function<std::optional<QList<T>>(const QString &)> take,
                   std::function<void(const QList<T> &)> done)
{
    // Here `done` runs before this function returns, while for a request it runs from the reply
    // handler; callers must cope with both.
    if (model && model->finished) {
        if (done)
            done({});
        return;
    }
    std::shared_ptr<ApiManager> api = ApiManager::create(account, context, url, true, std::move(params));
    // `model` is captured as a plain pointer and used when the reply arrives, so nothing here
    // keeps it alive.
    api->connect([model, take = std::move(take), done = std::move(done)](const QString &text) {
        const std::optional<QList<T>> page = take(text);
        // The model is not touched on a failure, so its page number still names the page that was
        // asked for.
        if (!page) {
            if (done)
                done({});
            return;
        }
        if (model)
            model->addMoreModels(*page);
        if (done)
            done(*page);
    });
}

} // namespace

namespace music_catalogue {

Json songsParams(const SongQuery &q, std::optional<int> page)
{
    Json p = Json::object();
    p["type"] = musicText(musicSortTypeName(q.sort));
    p["only_specials"] = musicFlag(q.onlySpecials);
    p["only_favorites"] = musicFlag(q.onlyFavorites);
    p["only_new_musics"] = musicFlag(q.onlyNewMusics);
    // Without a model there is no page number, and the key is left out rather than sent as 0 or 1.
    if (page)
        p["page"] = musicNumber(*page);
    p["limitation"] = musicNumber(kMusicPageSize);
    if (q.id)
        p["id"] = musicNumber(*q.id);
    if (!q.name.isEmpty())
        p["name"] = musicText(q.name);
    // At most one list is named, the playlist before the artist before the album: playlistId 5
    // with artistId 9 sends only "playlist_id" "5". markSongList uses the same order, and the two
    // must change together.
    if (q.playlistId)
        p["playlist_id"] = musicNumber(*q.playlistId);
    else if (q.artistId)
        p["artist_id"] = musicNumber(*q.artistId);
    else if (q.albumId)
        p["album_id"] = musicNumber(*q.albumId);
    return p;
}

Json playlistsParams(const PlaylistQuery &q, std::optional<int> page)
{
    Json p = Json::object();
    p["type"] = musicText(musicSortTypeName(q.sort));
    p["only_specials"] = musicFlag(q.onlySpecials);
    p["with_favorites"] = musicFlag(q.withFavorites);
    if (!q.songId.isEmpty())
        p["song_id"] = musicText(q.songId);
    if (page)
        p["page"] = musicNumber(*page);
    // The page size comes from the query here and for artists, while songs and albums use the
    // fixed kMusicPageSize.
    p["limitation"] = musicNumber(q.limitation);
    if (!q.name.isEmpty())
        p["name"] = musicText(q.name);
    return p;
}

Json albumsParams(const AlbumQuery &q, std::optional<int> page)
{
    Json p = Json::object();
    // AlbumQuery carries no sort, so the order is fixed.
    p["type"] = "top";
    if (q.artistId)
        p["artist_id"] = musicNumber(*q.artistId);
    if (page)
        p["page"] = musicNumber(*page);
    p["limitation"] = musicNumber(kMusicPageSize);
    if (!q.name.isEmpty())
        p["name"] = musicText(q.name);
    return p;
}

Json artistsParams(const ArtistQuery &q, std::optional<int> page)
{
    Json p = Json::object();
    p["type"] = musicText(musicSortTypeName(q.sort));
    p["only_specials"] = musicFlag(q.onlySpecials);
    if (page)
        p["page"] = musicNumber(*page);
    p["limitation"] = musicNumber(q.limitation);
    // An id of 0 counts as no id, unlike in songsParams, where any id that is set is sent.
    if (q.id && *q.id != 0)
        p["id"] = musicNumber(*q.id);
    if (!q.name.isEmpty())
        p["name"] = musicText(q.name);
    return p;
}

QString fileBase(const AppConfig &settings)
{
    QString base = settings.musicFileBase;
    if (base.isEmpty()) {
        base = settings.mainServer;
        // Trailing slashes go before the folder is added, so "host//" becomes "host/musicFiles/"
        // and not "host///musicFiles/".
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        base += QStringLiteral("/musicFiles/");
    }
    // This matters for a base taken from the setting, as the one built above already ends in "/".
    // Without it, a file name joined to the base would run into its last folder.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

void markSongList(Song &song, const SongQuery &q)
{
    // The first id that is set wins, in the order songsParams sends them, so the mark names the
    // list the server was asked for. Favourites count only when no id is set: onlyFavorites with
    // artistId 9 marks the song as artist list 9.
    if (q.playlistId) {
        song.listType = SongListType::playlist;
        song.listId = *q.playlistId;
    } else if (q.artistId) {
        song.listType = SongListType::artist;
        song.listId = *q.artistId;
    } else if (q.albumId) {
        song.listType = SongListType::album;
        song.listId = *q.albumId;
    } else if (q.onlyFavorites) {
        song.listType = SongListType::favorite;
        song.listId = 0;
    } else {
        song.listType = SongListType::song;
        song.listId = 0;
    }
}

} // namespace music_catalogue

// The account is held by reference and the context as a plain pointer, so the account must outlive
// the manager.
MusicManager::MusicManager(AccountServices &account, const QObject *context) : m_account(account), m_context(context)
{
}

void MusicManager::getSongs(const SongQuery &q, PaginateModel<Song> *model, PageDone<Song> done)
{
    // The base is read before the request and captured by value with a copy of the query, because
    // the reader runs when the reply comes, after the caller's `q` may have gone.
    const QString base = music_catalogue::fileBase(m_account.settings());
    musicListCall<Song>(
        m_account, m_context, Urls::getSongs,
        music_catalogue::songsParams(q, model ? std::optional<int>(model->page) : std::nullopt), model,
        [base, q](const QString &text) -> std::optional<QList<Song>> {
            const MusicReply r = readMusicReply(text, "songs");
            if (r.failed)
                return std::nullopt;
            QList<Song> songs = readMusicRecords<Song>(
                r.records, [&base](const Json &j) { return catalogue::songFrom(j, base); });
            // The records are marked before they are returned, so the model and `done` both get
            // songs that already know their list.
            for (Song &s : songs)
                music_catalogue::markSongList(s, q);
            return songs;
        },
        std::move(done));
}

void MusicManager::getPlayLists(const PlaylistQuery &q, PaginateModel<Playlist> *model, PageDone<Playlist> done)
{
    const QString base = music_catalogue::fileBase(m_account.settings());
    // The title is looked up when the request is made, so a reply that arrives after a language
    // change still carries the earlier text.
    const QString favourites = m_account.text("musicFavouritesList");
    musicListCall<Playlist>(
        m_account, m_context, Urls::getPlaylists,
        music_catalogue::playlistsParams(q, model ? std::optional<int>(model->page) : std::nullopt), model,
        [base, favourites, withFavorites = q.withFavorites](const QString &text) -> std::optional<QList<Playlist>> {
            const MusicReply r = readMusicReply(text, "content");
            if (r.failed)
                return std::nullopt;
            QList<Playlist> lists;
            // The favourites entry is considered only for an "ok" reply. Otherwise it would fill
            // the empty page that is meant to end the list.
            if (withFavorites && r.ok) {
                const auto has = r.whole.find("hasFavorite");
                // Once favourites were asked for, a reply without a boolean "hasFavorite" fails as
                // a whole, even if its records could be read.
                if (has == r.whole.end() || !has->is_boolean())
                    return std::nullopt;
                // The entry comes ahead of the records and in addition to them, so a page of 24
                // playlists can hand 25 to the model.
                if (has->get<bool>())
                    lists.append(catalogue::favouritesList(base, favourites));
            }
            lists.append(readMusicRecords<Playlist>(
                r.records, [&base](const Json &j) { return catalogue::playlistFrom(j, base); }));
            return lists;
        },
        std::move(done));
}

void MusicManager::getAlbums(const AlbumQuery &q, PaginateModel<Album> *model, PageDone<Album> done)
{
    const QString base = music_catalogue::fileBase(m_account.settings());
    musicListCall<Album>(
        m_account, m_context, Urls::getAlbums,
        music_catalogue::albumsParams(q, model ? std::optional<int>(model->page) : std::nullopt), model,
        [base](const QString &text) -> std::optional<QList<Album>> {
            // Albums, artists and playlists arrive under "content", songs under "songs"; the wrong
            // name would make every "ok" reply a failed call.
            const MusicReply r = readMusicReply(text, "content");
            if (r.failed)
                return std::nullopt;
            return readMusicRecords<Album>(r.records,
                                           [&base](const Json &j) { return catalogue::albumFrom(j, base); });
        },
        std::move(done));
}

void MusicManager::getArtists(const ArtistQuery &q, PaginateModel<Artist> *model, PageDone<Artist> done)
{
    const QString base = music_catalogue::fileBase(m_account.settings());
    musicListCall<Artist>(
        m_account, m_context, Urls::getArtists,
        music_catalogue::artistsParams(q, model ? std::optional<int>(model->page) : std::nullopt), model,
        [base](const QString &text) -> std::optional<QList<Artist>> {
            const MusicReply r = readMusicReply(text, "content");
            if (r.failed)
                return std::nullopt;
            return readMusicRecords<Artist>(r.records,
                                            [&base](const Json &j) { return catalogue::artistFrom(j, base); });
        },
        std::move(done));
}

void MusicManager::addRemoveFromPlaylist(const Playlist &playlist, int songId, std::function<void(bool ok)> done)
{
    Json params = Json::object();
    params["playlist_id"] = musicNumber(playlist.id);
    params["song_id"] = musicNumber(songId);
    // The flag in `playlist` alone picks the endpoint. A caller that keeps the playlist must
    // update the flag itself after a success, or the next call repeats the same request.
    std::shared_ptr<ApiManager> api = ApiManager::create(
        m_account, m_context, playlist.inPlaylist ? Urls::removeFromPlaylist : Urls::addToPlaylist, true,
        std::move(params));
    api->connect([done = std::move(done)](const QString &text) {
        // An empty reply, a body that does not parse and a "msg" other than "ok" all reach `done`
        // as false, with no way to tell them apart.
        const std::optional<Json> parsed = text.isEmpty() ? std::nullopt : json::parse(text);
        bool ok = false;
        if (parsed && parsed->is_object()) {
            const auto msg = parsed->find("msg");
            ok = msg != parsed->end() && msg->is_string() && msg->get<std::string>() == "ok";
        }
        if (done)
            done(ok);
    });
}

std::optional<COMM_AUDIO_PLAY> MusicManager::playAudio(MusicPlayer &player, const Song &song,
                                                       const QList<Song> &list)
{
    using T = SongFileType;
    switch (song.fileType) {
    case T::mp3_sd:
    case T::wav_pcm_sd:
    case T::mp3_server:
    case T::wav_online:
    case T::wav_stream: {
        COMM_AUDIO_PLAY play(player.port());
        // The ids go in list order, because `index` below refers to a position among them.
        for (const Song &s : list)
            play.listArray.append(s.id);
        play.length = int(list.size());
        // Shuffle travels as a flag of its own with playMode 0; any other mode is sent as its
        // number with shuffle 0.
        const bool shuffled = player.playMode == PlayModeType::shuffle;
        play.shuffle = shuffled ? 1 : 0;
        play.playMode = shuffled ? 0 : int(player.playMode);
        // The index is the song's own and is not looked up in `list`, so the caller must pass a
        // song whose index matches its place there.
        play.index = song.index;
        play.initWithSongFile(song.songFile());
        player.sendCommand(play);
        // Forgetting the local song marks that this computer is no longer the zone's source.
        player.currentLocalSong.reset();
        return play;
    }
    case T::mp3:
    case T::wav_pcm: {
        // `song` is copied only after this clear, so it must not be a reference to an entry of
        // nowPlayingList.
        player.nowPlayingList.clear();
        for (int i = 0; i < list.size(); ++i) {
            PlayingSong entry{list[i], false};
            // The index a song had in another list is overwritten, so that it equals its position
            // in this one.
            entry.song.index = i;
            player.nowPlayingList.push_back(entry);
        }
        // The song as the list numbers it, so that next and previous find it.
        Song chosen = song;
        // Songs are matched by path and the first match wins: with the same path at positions 2
        // and 5, play starts as number 2. If no path matches, the song keeps the index it came
        // with.
        for (const PlayingSong &entry : player.nowPlayingList)
            if (entry.song.path == song.path) {
                chosen = entry.song;
                break;
            }
        player.playLocalSong(chosen);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}
