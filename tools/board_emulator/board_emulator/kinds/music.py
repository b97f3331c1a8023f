"""Music players ("music_player"): one item per audio zone, its port given by
the item's option "port" (default 1). Songs of a zone are the ".mp3" and
".wav" files of the SD card (the board's "/1:/" files); each plays for the
item's option "songSeconds" (default 30). An item's option "demoSongs" (a
list of titles) puts that many tiny MP3 files, each with ID3 version 1 and 2
tags (title, artist "Quorvel demo"), into "/1:/Music" when the board starts,
unless the folder already holds songs; they are made here, never fetched.

Frames (answers go to the asking client with the port and "r" 0):
  COMM_AUDIO_PLAY       source 1 plays "path" from the SD card, its folder
                        "dir" (or the path's folder) becoming the queue;
                        source 2 fetches the song the client offers under
                        "key" ("size" bytes) like an upload (the log's
                        "fetched" event names the bytes' SHA-256), reporting
                        COMM_AUDIO_DOWNLOAD_PROGRESS {"id", "progress"} as the
                        windows arrive; the answer carries "key", "tag" and
                        "buff" (the window), and the song plays once fetched.
  COMM_AUDIO_PAUSE / COMM_AUDIO_RESUME / COMM_AUDIO_SEEK ("position" 0..1000)
  COMM_AUDIO_PLAY_MODE  "playMode" 0 repeat all, 1 repeat one, 2 list, and
                        "shuffle" 1 (random order, no repeat within a pass)
  COMM_AUDIO_NEXT       "next" 1 next, else previous: the board picks among
                        SD songs; for a streamed song it asks the client back
                        with COMM_AUDIO_NEXT {"next", "port"}
  COMM_AUDIO_GET_INFO   the zone's whole state, "volume" included
  COMM_AUDIO_SET_OPTIONS the eight sound values (whole numbers)
  COMM_AUDIO_DOWNLOAD   a catalogue song: DOWNLOAD_PROGRESS 0..100 in 4 steps
  COMM_AUDIO_PROGRESS   asked by the client: the zone's progress report now
While a zone plays it sends COMM_AUDIO_PROGRESS {"source", "position",
"path", "id", "port"} every second to the board's clients; at the end of a
song the next one starts by the play mode (an SD song) or the client is sent
COMM_AUDIO_NEXT (a streamed one). A body that names no zone of the board, or
with a value of the wrong type, changes nothing and is logged.
"""

import hashlib
import random

from board_emulator.files import PathError, normalize
from board_emulator.kinds import zone_sound  # imports this module back; used at call time only

KINDS = ("music_player",)

SD_ROOT = "/1:"
SOURCE_SD, SOURCE_STREAM, SOURCE_CATALOGUE = 1, 2, 5
REPEAT_ALL, REPEAT_ONE, LIST = 0, 1, 2
PLAYING, PAUSED, STOPPED = 2, 1, 0
VOLUME_KEYS = ("input", "master", "bass", "treble", "ch1", "ch2", "ch3", "ch4")


def _is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def _int(body, key, default=0):
    v = body.get(key)
    return v if _is_int(v) else default


def is_song(name):
    lower = name.lower()
    return ".mp3" in lower or ".wav" in lower


class Zone:
    def __init__(self, board, item):
        self.board, self.item = board, item
        opts = item.options
        self.port = opts.get("port", 1) if _is_int(opts.get("port", 1)) else 1
        seconds = opts.get("songSeconds", 30)
        self.song_seconds = seconds if _is_int(seconds) and seconds > 0 else 30
        self.queue = []          # SD paths, or catalogue song ids
        self.queue_source = SOURCE_SD
        self.online_id = 0
        self.index = 0
        self.pass_played = set()
        self.state = STOPPED
        self.play_mode = REPEAT_ALL
        self.shuffle = 0
        self.position = 0        # 0..1000
        self.elapsed = 0
        self.source = SOURCE_SD
        self.path = ""
        self.name = ""
        self.song_id = 0
        self.next_id = 1
        self.volume = {"input": 0, "master": 31, "bass": 8, "treble": 8,
                       "ch1": 100, "ch2": 100, "ch3": 100, "ch4": 100}
        self.stream = None       # the SongStream being fetched
        self.streamed = None     # bytes of the streamed song once fetched
        self.timer = None
        self.random = random.Random(item.id)

    # --- reports ---
    def info(self):
        return {"source": self.source, "position": self.position, "path": self.path,
                "name": self.name, "cover": "", "id": self.song_id, "onlineSongId": self.online_id,
                "sourceIp": 0, "playState": self.state, "playMode": self.play_mode,
                "shuffle": self.shuffle, "port": self.port, "volume": dict(self.volume),
                "hasBT": False, "ssp": 0, "syncedPlayers": zone_sound.synced(self),
                "syncSupportItems": zone_sound.sync_support(self.board, self),
                "syncedItem": -1, "sync": bool(zone_sound.synced(self))}

    def push(self, type_name, body):
        body = dict(body, r=0, tick=self.board.tick())
        for peer in self.board.push_targets():
            self.board.reply(peer, type_name, body)

    # --- playing ---
    def start_song(self, source, path, name):
        self.source, self.path, self.name = source, path, name
        self.song_id = self.next_id
        self.next_id += 1
        self.position, self.elapsed = 0, 0
        self.state = PLAYING
        self._arm()

    def stop(self):
        self.state = STOPPED
        self._cancel()

    def _cancel(self):
        if self.timer is not None:
            self.timer.cancel()
            self.timer = None

    def _arm(self):
        self._cancel()
        self.timer = self.board.host.call_later(1.0, self._second)

    def _second(self):
        self.timer = None
        if self.state != PLAYING:
            return
        self.elapsed += 1
        self.position = min(1000, self.elapsed * 1000 // self.song_seconds)
        self.push("COMM_AUDIO_PROGRESS", self.progress_body())
        if self.elapsed >= self.song_seconds:
            self.song_ended()
        else:
            self._arm()

    def song_ended(self):
        if self.source == SOURCE_STREAM:
            self.state = STOPPED
            self.push("COMM_AUDIO_NEXT", {"next": 1, "port": self.port})
            return
        nxt = self.pick(True, ended=True)
        if nxt is None:
            self.stop()
            return
        self.index = nxt
        self.play_index()

    def play_index_quiet(self):
        self.pass_played.add(self.index)
        if self.queue_source == SOURCE_CATALOGUE:
            song = self.queue[self.index]
            self.start_song(SOURCE_CATALOGUE, "", "")
            self.song_id = self.online_id = song
            return
        path = self.queue[self.index]
        self.online_id = 0
        self.start_song(SOURCE_SD, path, path.rsplit("/", 1)[-1])

    def play_index(self):
        self.play_index_quiet()
        self.push("COMM_AUDIO_PLAY", self.play_body())

    def release_stream(self):
        if self.stream is not None:
            self.board.transfers.stop_stream(self.stream)
            self.stream = None

    def progress_body(self):
        return {"source": self.source, "position": self.position, "path": self.path,
                "id": self.song_id, "port": self.port}

    def play_body(self, extra=None):
        body = {"id": self.song_id, "port": self.port, "source": self.source, "path": self.path,
                "name": self.name, "playMode": self.play_mode, "shuffle": self.shuffle,
                "index": self.index}
        if self.source == SOURCE_CATALOGUE:
            # As a board does: a catalogue song is named by its id, the
            # client looks the rest up.
            body["onlineSongId"] = self.online_id
        body.update(extra or {})
        return body

    def pick(self, forward, ended=False):
        """The queue index that plays next by the play mode; None to stop."""
        n = len(self.queue)
        if n == 0:
            return None
        if self.shuffle:
            left = [i for i in range(n) if i not in self.pass_played]
            if not left:
                self.pass_played = set()
                left = [i for i in range(n) if i != self.index] or [self.index]
            return self.random.choice(left)
        if self.play_mode == REPEAT_ONE and ended:
            return self.index
        target = self.index + (1 if forward else -1)
        if 0 <= target < n:
            return target
        if self.play_mode == LIST:
            return None
        return target % n


def _zones(board):
    """The board's zones by port (kept on the board, made with its items)."""
    return board.__dict__.setdefault("music_zones", {})


def zone_of(board, port):
    return _zones(board).get(port)


DEMO_FOLDER = "/1:/Music"
DEMO_ARTIST = "Quorvel demo"


def _mpeg_frames(count):
    """Silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, 417 bytes each)."""
    frame = bytes([0xFF, 0xFB, 0x90, 0x64]) + bytes(413)
    return frame * count


def _id3v2(title, artist):
    def frame(fid, text):
        content = b"\x03" + text.encode("utf-8")  # UTF-8 text
        return fid + len(content).to_bytes(4, "big") + b"\0\0" + content
    frames_ = frame(b"TIT2", title) + frame(b"TPE1", artist)
    n = len(frames_)
    size = bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])
    return b"ID3\x04\x00\x00" + size + frames_


def _id3v1(title, artist):
    def fixed(text, n):
        return text.encode("latin-1", "replace")[:n].ljust(n, b"\0")
    return b"TAG" + fixed(title, 30) + fixed(artist, 30) + fixed("", 30) + fixed("2024", 4) + fixed("", 30) + b"\xff"


def demo_song(title, artist=DEMO_ARTIST, frames=40):
    """A tiny MP3 file with both tag versions."""
    return _id3v2(title, artist) + _mpeg_frames(frames) + _id3v1(title, artist)


def _put_demo_songs(board, titles):
    if not isinstance(titles, list) or _sd_songs(board, DEMO_FOLDER):
        return
    for i, title in enumerate(t for t in titles if isinstance(t, str)):
        board.store.put("%s/%02d %s.mp3" % (DEMO_FOLDER, i + 1, title), demo_song(title))


def start(board, item):
    z = Zone(board, item)
    _zones(board)[z.port] = z
    _put_demo_songs(board, item.options.get("demoSongs"))
    zone_sound.ensure_bt_file(board, item)


def _zone_for(board, body):
    port = body.get("port", 1)
    if not _is_int(port):
        return None, "'port' is not a number"
    z = zone_of(board, 1 if port == 0 else port)
    if z is None:
        return None, "no music zone on port %r" % port
    return z, None


def _answer(board, peer, type_name, body, extra):
    out = dict(extra)
    out.update({"r": 0, "tick": board.tick(), "user": _int(body, "user")})
    board.reply(peer, type_name, out)


def _sd_songs(board, folder):
    try:
        entries = board.store.list_folder(folder)
    except PathError:
        return []
    base = folder.rstrip("/")
    return [base + "/" + e["name"] for e in entries if not e["folder"] and is_song(e["name"])]


def _play(board, body, peer):
    z, why = _zone_for(board, body)
    if z is None:
        return why
    source = body.get("source", SOURCE_SD)
    if source == SOURCE_STREAM:
        return _play_stream(board, z, body, peer)
    if source == SOURCE_CATALOGUE:
        return _play_catalogue(board, z, body, peer)
    if source != SOURCE_SD:
        return "source %r not emulated" % (source,)
    path = body.get("path")
    if not isinstance(path, str) or not path:
        return "no 'path'"
    try:
        normalize(path)
    except PathError as err:
        return str(err)
    if board.store.get(normalize(path)) is None:
        return "no such song on the SD card"
    folder = body.get("dir") if isinstance(body.get("dir"), str) and body.get("dir") else path.rsplit("/", 1)[0]
    z.queue = _sd_songs(board, folder.rstrip("/")) or [path]
    z.queue_source = SOURCE_SD
    z.index = z.queue.index(path) if path in z.queue else 0
    z.pass_played = set()
    z.release_stream()
    z.play_index_quiet()
    _answer(board, peer, "COMM_AUDIO_PLAY", body, z.play_body())
    return None


def _play_catalogue(board, z, body, peer):
    song, ids = body.get("id"), body.get("listArray", [])
    if not _is_int(song) or song <= 0:
        return "no catalogue song 'id'"
    if not isinstance(ids, list) or not all(_is_int(i) for i in ids):
        return "'listArray' is not a list of song ids"
    z.queue = list(ids) if song in ids else [song]
    z.queue_source = SOURCE_CATALOGUE
    z.index = z.queue.index(song)
    z.pass_played = set()
    z.release_stream()
    z.play_index_quiet()
    _answer(board, peer, "COMM_AUDIO_PLAY", body, z.play_body({"onlineSongId": song}))
    return None


def _play_stream(board, z, body, peer):
    key, size = body.get("key"), body.get("size")
    if not (_is_int(key) and 1000 <= key <= 9998):
        return "'key' out of range"
    if not (_is_int(size) and size > 0):
        return "'size' missing"
    path = body.get("path") if isinstance(body.get("path"), str) else ""
    name = body.get("name") if isinstance(body.get("name"), str) and body.get("name") else path.replace("\\", "/").rsplit("/", 1)[-1]
    z.release_stream()
    z.stop()
    z.source, z.path, z.name = SOURCE_STREAM, path, name
    z.song_id = z.next_id
    z.next_id += 1
    z.streamed = None
    song_id = z.song_id

    def progress(percent):
        board.reply(peer, "COMM_AUDIO_DOWNLOAD_PROGRESS", {"id": song_id, "progress": percent,
                                                            "port": z.port, "r": 0, "tick": board.tick()})

    def complete(data):
        z.stream = None
        z.streamed = data
        board.host.log_event({"event": "music", "board": board.uid, "action": "fetched",
                              "port": z.port, "size": len(data), "key": key,
                              "sha256": hashlib.sha256(bytes(data)).hexdigest()})
        z.start_song(SOURCE_STREAM, path, name)

    z.stream = board.transfers.start_stream(key, size, peer, _int(body, "user"), progress, complete)
    _answer(board, peer, "COMM_AUDIO_PLAY", body,
            z.play_body({"key": key, "tag": z.stream.tag, "buff": z.stream.window, "size": size}))
    board.transfers.request_stream(z.stream)
    return None


def _pause(board, body, peer):
    z, why = _zone_for(board, body)
    if z is None:
        return why
    if z.state == PLAYING:
        z.state = PAUSED
        z._cancel()
    _answer(board, peer, "COMM_AUDIO_PAUSE", body, {"port": z.port})
    return None


def _resume(board, body, peer):
    z, why = _zone_for(board, body)
    if z is None:
        return why
    ok = z.state == PAUSED
    if ok:
        z.state = PLAYING
        z._arm()
    out = {"id": z.song_id, "port": z.port, "r": 0 if ok else 1, "tick": board.tick(),
           "user": _int(body, "user")}
    board.reply(peer, "COMM_AUDIO_RESUME", out)
    return None


def _seek(board, body, peer):
    z, why = _zone_for(board, body)
    if z is None:
        return why
    pos = body.get("position")
    if not (_is_int(pos) and 0 <= pos <= 1000):
        return "'position' must be 0 to 1000"
    z.position = pos
    z.elapsed = pos * z.song_seconds // 1000
    _answer(board, peer, "COMM_AUDIO_SEEK", body, {"position": pos, "port": z.port})
    return None


def _play_mode(board, body, peer):
    z, why = _zone_for(board, body)
    if z is None:
        return why
    mode, shuffle = body.get("playMode"), body.get("shuffle", 0)
    if not (_is_int(mode) and mode in (REPEAT_ALL, REPEAT_ONE, LIST)) or shuffle not in (0, 1):
        return "bad 'playMode' or 'shuffle'"
    z.play_mode, z.shuffle = mode, shuffle
    z.pass_played = {z.index} if shuffle else set()
    _answer(board, peer, "COMM_AUDIO_PLAY_MODE", body,
            {"playMode": mode, "shuffle": shuffle, "port": z.port})
    return None


def _next(board, body, peer):
    z, why = _zone_for(board, body)
    if z is None:
        return why
    forward = body.get("next") == 1
    if z.source == SOURCE_STREAM:
        # The client keeps the list of its own songs: it chooses.
        _answer(board, peer, "COMM_AUDIO_NEXT", body, {"next": 1 if forward else 0, "port": z.port})
        return None
    nxt = z.pick(forward)
    if nxt is None:
        z.stop()
        return None
    z.index = nxt
    z.play_index()
    return None


def _get_info(board, body, peer):
    z, why = _zone_for(board, body)
    if z is None:
        return why
    _answer(board, peer, "COMM_AUDIO_GET_INFO", body, z.info())
    return None


def _progress(board, body, peer):
    z, why = _zone_for(board, body)
    if z is None:
        return why
    _answer(board, peer, "COMM_AUDIO_PROGRESS", body, z.progress_body())
    return None


def _set_options(board, body, peer):
    z, why = _zone_for(board, body)
    if z is None:
        return why
    if not all(_is_int(body.get(k)) for k in VOLUME_KEYS):
        return "the sound values must be whole numbers"
    z.volume = {k: body[k] for k in VOLUME_KEYS}
    _answer(board, peer, "COMM_AUDIO_SET_OPTIONS", body, dict(z.volume, port=z.port))
    return None


def _download(board, body, peer):
    z, why = _zone_for(board, body)
    if z is None:
        return why
    song = body.get("id")
    if not _is_int(song):
        return "'id' is not a number"
    for step in range(5):
        board.host.call_later(step * 1.0, lambda p=step * 25: board.reply(
            peer, "COMM_AUDIO_DOWNLOAD_PROGRESS",
            {"id": song, "progress": p, "port": z.port, "r": 0, "tick": board.tick()}))
    return None


FRAMES = {
    "COMM_AUDIO_PLAY": _play,
    "COMM_AUDIO_PAUSE": _pause,
    "COMM_AUDIO_RESUME": _resume,
    "COMM_AUDIO_SEEK": _seek,
    "COMM_AUDIO_PLAY_MODE": _play_mode,
    "COMM_AUDIO_NEXT": _next,
    "COMM_AUDIO_GET_INFO": _get_info,
    "COMM_AUDIO_SET_OPTIONS": _set_options,
    "COMM_AUDIO_DOWNLOAD": _download,
    "COMM_AUDIO_PROGRESS": _progress,
}
