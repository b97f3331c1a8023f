"""The online music catalogue ("/api/musicManager/...") and its files
(GET /musicFiles/<folder>/<name>, without a token).

The catalogue is a fixed fixture of our own making: ARTISTS artists, each
with ALBUMS_PER_ARTIST albums of SONGS_PER_ALBUM songs, and PUBLIC_PLAYLISTS
public playlists. What an account changes (likes, follows, its own
playlists) is kept in the state under "music" by account id.

Files are made on request, never fetched: a cover is a PNG of a colour
gradient computed from its name, a song a short silent MP3 with ID3 tags.
Pictures whose name ends in "-missing.png" answer 404 so that the client's
fallback pictures show; so does any name that is not one plain segment.

Replies: getSongs {"msg": "ok", "songs": {"data": [...]}}; getPlaylists,
getAlbums and getArtists {"msg": "ok", "content": {"data": [...]}}
(getPlaylists adds "hasFavorite" when asked "with_favorites" "1"). A page
past the end is an empty "data". Every query string reaches the request log
("rawQuery") so that tests can compare what the client sent.
"""

import struct
import zlib

from cloud_emulator.api.pictures import plain_name
from cloud_emulator.api.registry import route
from cloud_emulator.wire import ApiError, Reply, invalid, json_reply

ARTISTS = ("Aria Blue", "Cyrus Vale", "Dune Echo", "Leila Noor", "Night/Day Trio", "Parsa & Friends",
           "Rumi Lights", "Sahar Wind")
ARTISTS_FA = ("آریا آبی", "کوروش واله", "پژواک تپه", "لیلا نور", "سه نفره شب و روز", "پارسا و دوستان",
              "نورهای رومی", "باد سحر")
ALBUMS_PER_ARTIST = 2
SONGS_PER_ALBUM = 3
PUBLIC_PLAYLISTS = 10
SORTS = ("top", "newest", "popular", "mine", "userStyle", "exclusive")
FILE_FOLDER = "musicFiles"


def _artists():
    out = []
    for i, name in enumerate(ARTISTS):
        out.append({"id": i + 1, "name": name, "fa_name": ARTISTS_FA[i],
                    # every third artist's picture is missing on the file host
                    "cover": "cover-missing.png" if i % 3 == 2 else "cover.png",
                    "special_cover": "artist-%d.png" % (i + 1) if i % 2 == 0 else "",
                    "likes": str(10 * (i + 1)), "play_count": str(100 * (i + 1))})
    return out


def _albums():
    out = []
    for a, artist in enumerate(ARTISTS):
        for n in range(ALBUMS_PER_ARTIST):
            aid = a * ALBUMS_PER_ARTIST + n + 1
            out.append({"id": aid, "name": "Album %d" % aid, "fa_name": "آلبوم %d" % aid,
                        "cover": "album-%d.png" % aid, "artist_name": artist, "artist_id": a + 1,
                        "likes": str(aid), "play_count": str(aid * 3)})
    return out


def _songs():
    out = []
    index = 0
    for album in _albums():
        for n in range(SONGS_PER_ALBUM):
            index += 1
            title = "Song %d" % index
            out.append({"id": "song-%04d" % index, "index": index, "title": title,
                        "fa_title": "" if index % 4 == 0 else "آهنگ %d" % index,
                        "artist_name": album["artist_name"], "artist_id": album["artist_id"],
                        "album_id": album["id"],
                        "file_size": len(mp3_file(title, album["artist_name"])), "image_size": 0,
                        "path": "song-%d.mp3" % index,
                        "cover": "song-%d-missing.png" % index if index % 7 == 0 else "song-%d.png" % index,
                        "special_cover": "song-%d.png" % index if index % 5 == 0 else "",
                        "categories": [{"id": 1 + index % 3, "name": ("Pop", "Folk", "Jazz")[index % 3],
                                        "fa_name": ("پاپ", "محلی", "جاز")[index % 3]}],
                        "newest": index > 30})
    return out


def _public_playlists(songs):
    out = []
    for i in range(PUBLIC_PLAYLISTS):
        pid = i + 1
        members = [s["index"] for s in songs if (s["index"] + i) % 4 == 0]
        out.append({"id": pid, "name": "Playlist %d" % pid, "cover": "" if i == 0 else "playlist-%d.png" % pid,
                    "special_cover": "playlist-%d.png" % pid if i < 3 else "", "user_id": 0,
                    "user_name": "Quorvel", "public": 1, "songs": members})
    return out


_SONGS = None
_ARTISTS = None
_ALBUMS = None


def catalogue():
    global _SONGS, _ARTISTS, _ALBUMS
    if _SONGS is None:
        _ARTISTS, _ALBUMS, _SONGS = _artists(), _albums(), _songs()
    return _ARTISTS, _ALBUMS, _SONGS


def _mine(emu, req):
    """The account's own part: likes, follows, playlists (and the next id)."""
    music = emu.state.data.setdefault("music", {})
    if not isinstance(music, dict):
        music = emu.state.data["music"] = {}
    if "public" not in music:
        music["public"] = _public_playlists(catalogue()[2])
        music["nextPlaylist"] = 100
    account = req.account or {}
    key = str(account.get("record", {}).get("id", 0))
    own = music.setdefault("accounts", {}).setdefault(key, {})
    own.setdefault("liked", [])
    own.setdefault("followedPlaylists", [])
    own.setdefault("followedArtists", [])
    return music, own, int(key)


def _flag(req, name):
    value = req.text(name, required=False)
    if value is None:
        return False
    if value not in ("0", "1"):
        raise invalid(name, "The %s must be 0 or 1." % name)
    return value == "1"


def _paged(req, records):
    page = req.integer("page", required=False) or 1
    limit = req.integer("limitation", required=False) or 24
    if page < 1 or limit < 1 or limit > 100:
        raise invalid("page", "The page or limitation is out of range.")
    return records[(page - 1) * limit:page * limit]


def _sort(req, records, key):
    kind = req.text("type", required=False) or "top"
    if kind not in SORTS:
        raise invalid("type", "The selected type is invalid.")
    if kind == "newest":
        return sorted(records, key=lambda r: -r[key])
    if kind == "popular":
        return sorted(records, key=lambda r: (r[key] * 7) % 11)
    return list(records)


def _named(req, records, *fields):
    name = req.text("name", required=False)
    if not name:
        return records
    low = name.lower()
    return [r for r in records if any(low in str(r.get(f, "")).lower() for f in fields)]


def _song_out(s, own):
    out = {k: v for k, v in s.items() if k not in ("album_id", "newest")}
    out["is_liked_by_user"] = 1 if s["index"] in own["liked"] else 0
    return out


def _find_playlist(music, own_id, pid):
    for p in music["public"] + music.get("own", []):
        if p["id"] == pid:
            return p
    return None


@route("getSongs")
def get_songs(emu, req):
    music, own, _ = _mine(emu, req)
    _, _, songs = catalogue()
    songs = list(songs)
    if _flag(req, "only_specials"):
        songs = [s for s in songs if s["special_cover"]]
    if _flag(req, "only_favorites"):
        songs = [s for s in songs if s["index"] in own["liked"]]
    if _flag(req, "only_new_musics"):
        songs = [s for s in songs if s["newest"]]
    sid = req.integer("id", required=False)
    if sid is not None:
        songs = [s for s in songs if s["index"] == sid]
    songs = _named(req, songs, "title", "fa_title", "artist_name")
    pid = req.integer("playlist_id", required=False)
    if pid is not None:
        if pid == 0:
            songs = [s for s in songs if s["index"] in own["liked"]]
        else:
            p = _find_playlist(music, None, pid)
            if p is None:
                return json_reply({"msg": "error", "error": "no such playlist"})
            songs = [s for s in songs if s["index"] in p["songs"]]
    artist = req.integer("artist_id", required=False)
    if artist is not None:
        songs = [s for s in songs if s["artist_id"] == artist]
    album = req.integer("album_id", required=False)
    if album is not None:
        songs = [s for s in songs if s["album_id"] == album]
    songs = _sort(req, songs, "index")
    return json_reply({"msg": "ok", "songs": {"data": [_song_out(s, own) for s in _paged(req, songs)]}})


def _playlist_out(p, own, song_index):
    out = {"id": p["id"], "name": p["name"], "special_cover": p["special_cover"], "user_id": p["user_id"],
           "user_name": p["user_name"], "public": p["public"], "likes": str(len(p["songs"])),
           "play_count": str(p["id"] * 11),
           "in_playlist": "1" if song_index is not None and song_index in p["songs"] else "0"}
    if p["cover"]:
        out["cover"] = p["cover"]
    if p["id"] in own["followedPlaylists"]:
        out["followed_by_user"] = 1
    return out


@route("getPlaylists")
def get_playlists(emu, req):
    music, own, account_id = _mine(emu, req)
    kind = req.text("type", required=False) or "top"
    if kind not in SORTS:
        raise invalid("type", "The selected type is invalid.")
    if kind == "mine":
        lists = [p for p in music.get("own", []) if p["user_id"] == account_id]
    else:
        lists = list(music["public"]) + [p for p in music.get("own", []) if p["public"] == 1]
    if _flag(req, "only_specials"):
        lists = [p for p in lists if p["special_cover"]]
    lists = _named(req, lists, "name")
    song_index = None
    uuid = req.text("song_id", required=False)
    if uuid:
        found = [s["index"] for s in catalogue()[2] if s["id"] == uuid]
        song_index = found[0] if found else -1
    reply = {"msg": "ok",
             "content": {"data": [_playlist_out(p, own, song_index) for p in _paged(req, lists)]}}
    if _flag(req, "with_favorites"):
        reply["hasFavorite"] = bool(own["liked"])
    return json_reply(reply)


@route("getAlbums")
def get_albums(emu, req):
    _mine(emu, req)
    _, albums, _ = catalogue()
    artist = req.integer("artist_id", required=False)
    if artist is not None:
        albums = [a for a in albums if a["artist_id"] == artist]
    albums = _named(req, _sort(req, albums, "id"), "name", "fa_name")
    return json_reply({"msg": "ok", "content": {"data": _paged(req, albums)}})


@route("getArtists")
def get_artists(emu, req):
    _, own, _ = _mine(emu, req)
    artists, _, _ = catalogue()
    if _flag(req, "only_specials"):
        artists = [a for a in artists if a["special_cover"]]
    aid = req.integer("id", required=False)
    if aid is not None:
        artists = [a for a in artists if a["id"] == aid]
    artists = _named(req, _sort(req, artists, "id"), "name", "fa_name")
    out = []
    for a in _paged(req, artists):
        a = dict(a)
        if a["id"] in own["followedArtists"]:
            a["followed_by_user"] = 1
        out.append(a)
    return json_reply({"msg": "ok", "content": {"data": out}})


def _own_playlist(music, account_id, pid):
    for p in music.get("own", []):
        if p["id"] == pid and p["user_id"] == account_id:
            return p
    return None


def _song_index(req):
    index = req.integer("song_id")
    if not any(s["index"] == index for s in catalogue()[2]):
        raise invalid("song_id", "The selected song is invalid.")
    return index


@route("addToPlaylist")
def add_to_playlist(emu, req):
    music, _, account_id = _mine(emu, req)
    p = _own_playlist(music, account_id, req.integer("playlist_id"))
    index = _song_index(req)
    if p is None:
        return json_reply({"msg": "error", "error": "not your playlist"})
    if index not in p["songs"]:
        p["songs"].append(index)
        emu.state.changed()
    return json_reply({"msg": "ok"})


@route("removeFromPlaylist")
def remove_from_playlist(emu, req):
    music, _, account_id = _mine(emu, req)
    p = _own_playlist(music, account_id, req.integer("playlist_id"))
    index = _song_index(req)
    if p is None:
        return json_reply({"msg": "error", "error": "not your playlist"})
    if index in p["songs"]:
        p["songs"].remove(index)
        emu.state.changed()
    return json_reply({"msg": "ok"})


@route("createPlaylist")
def create_playlist(emu, req):
    music, _, account_id = _mine(emu, req)
    name = req.text("name").strip()
    if not name or len(name) > 100:
        raise invalid("name", "The name field is required.")
    public = 1 if _flag(req, "public") else 0
    pid = req.integer("id", required=False)
    if pid is not None:
        p = _own_playlist(music, account_id, pid)
        if p is None:
            raise ApiError(403, {"id": ["This is not your playlist."]})
    else:
        music["nextPlaylist"] = int(music.get("nextPlaylist", 100)) + 1
        p = {"id": music["nextPlaylist"], "cover": "", "special_cover": "", "user_id": account_id,
             "user_name": (req.account or {}).get("record", {}).get("name", ""), "songs": []}
        music.setdefault("own", []).append(p)
    p["name"], p["public"] = name, public
    emu.state.changed()
    return json_reply({"id": p["id"], "name": name, "public": public})


@route("deletePlaylist")
def delete_playlist(emu, req):
    music, _, account_id = _mine(emu, req)
    p = _own_playlist(music, account_id, req.integer("id"))
    if p is None:
        return json_reply({"msg": "error", "error": "not your playlist"})
    music["own"].remove(p)
    emu.state.changed()
    return json_reply({"msg": "ok"})


def _toggle(values, value):
    if value in values:
        values.remove(value)
        return False
    values.append(value)
    return True


@route("likeSong")
def like_song(emu, req):
    _, own, _ = _mine(emu, req)
    index = req.integer("id")
    if not any(s["index"] == index for s in catalogue()[2]):
        raise invalid("id", "The selected song is invalid.")
    liked = _toggle(own["liked"], index)
    emu.state.changed()
    return json_reply({"msg": "ok", "liked": liked})


@route("playlistFollowChanged")
def playlist_follow(emu, req):
    music, own, _ = _mine(emu, req)
    pid = req.integer("id")
    if _find_playlist(music, None, pid) is None:
        raise invalid("id", "The selected playlist is invalid.")
    followed = _toggle(own["followedPlaylists"], pid)
    emu.state.changed()
    return json_reply({"msg": "ok", "followed": followed, "following": followed})


@route("artistFollowChanged")
def artist_follow(emu, req):
    _, own, _ = _mine(emu, req)
    aid = req.integer("id")
    if not any(a["id"] == aid for a in catalogue()[0]):
        raise invalid("id", "The selected artist is invalid.")
    followed = _toggle(own["followedArtists"], aid)
    emu.state.changed()
    return json_reply({"msg": "ok", "followed": followed, "following": followed})


# --- files ---

def _png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def cover_png(name, size=64):
    """A square PNG: a diagonal gradient between two colours taken from the name."""
    seed = zlib.crc32(name.encode("utf-8"))
    a = ((seed >> 16) & 0xFF, (seed >> 8) & 0xFF, seed & 0xFF)
    b = (255 - a[1], a[2], 255 - a[0])
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            t = (x + y) / (2.0 * (size - 1))
            rows.extend(int(a[c] + (b[c] - a[c]) * t) for c in range(3))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header) + _png_chunk(b"IDAT", zlib.compress(bytes(rows)))
            + _png_chunk(b"IEND", b""))


def _id3v2(title, artist):
    def frame(fid, text):
        content = b"\x03" + text.encode("utf-8")
        return fid + len(content).to_bytes(4, "big") + b"\0\0" + content
    frames = frame(b"TIT2", title) + frame(b"TPE1", artist)
    n = len(frames)
    size = bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])
    return b"ID3\x04\x00\x00" + size + frames


def mp3_file(title, artist, frames=24):
    """A short silent MP3 (MPEG-1 layer III frames) with an ID3 version 2 tag."""
    frame = bytes([0xFF, 0xFB, 0x90, 0x64]) + bytes(413)
    return _id3v2(title, artist) + frame * frames


@route("musicFile", who="any")
def music_file(emu, req):
    params = req.url_params
    if not params or len(params) > 2 or not all(plain_name(p) or "/" in p for p in params):
        raise ApiError(404)
    if any(p in ("", ".", "..") or ".." in p.replace("\\", "/").split("/") for p in params):
        raise ApiError(404)
    name = params[-1]
    if name.endswith("-missing.png"):
        raise ApiError(404)
    if name.endswith(".png") or name.endswith(".jpg"):
        return Reply(200, cover_png("/".join(params)), "image/png")
    if name.endswith(".mp3") and len(params) == 2:
        _, _, songs = catalogue()
        for s in songs:
            if s["artist_name"] == params[0] and s["path"] == name:
                return Reply(200, mp3_file(s["title"], s["artist_name"]), "audio/mpeg")
    raise ApiError(404)
