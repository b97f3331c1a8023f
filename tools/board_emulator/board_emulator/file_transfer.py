"""The board's side of file transfers.

A client opens a transfer with COMM_FTP_START (its "key", the "path", "rw" 1 to
write to the board or 0 to read from it, "size", "replace", "crc"). The board
answers with the same type, r 0, its own "tag" and the window "buff" (data
frames per request), and for a read the file's "size".

Read (download): the client asks for each window with a 16-byte data request
(tag, key, offset); the board answers with up to "buff" data frames of 1024
bytes from that offset. The client ends it with COMM_FTP_DONE (its tag).

Write (upload): the client sends the first window at once; each following
window is asked for by the board with a kind-1 frame (tag, key, offset). Chunks
whose CRC-32 is wrong, or whose offset is not the next one expected, are not
taken; when no chunk arrives for the retry interval the board asks again from
the first missing offset. When every byte has arrived the file is stored and
the board sends COMM_FTP_DONE with r 0 and the client's key.

Failure replies (body "tag", "key", "r", "tick", "user"):
  COMM_FTP_FAILED r 1  the file to read does not exist
  COMM_FTP_FAILED r 2  a write of size 0 or above MAX_UPLOAD
  COMM_FTP_FAILED r 3  a start request missing "key", "path" or "rw"
  COMM_FTP_FAILED r 4  a path that is not a board path (see files.py)
  COMM_FTP_FAILED r 5  an upload abandoned after MAX_RETRIES requests without progress
  COMM_FTP_FAILED r 6  a write into a folder the description lists as full ("fullFolders")
  COMM_FTP_ALREADY_EXIST r 1  a write without "replace" of an existing file
  COMM_FTP_BUSY r 1    another transfer of the same path is in progress
"""

import json

from board_emulator import frames
from board_emulator.files import PathError, normalize

CHUNK = frames.CHUNK
MAX_UPLOAD = 16 * 1024 * 1024
MAX_RETRIES = 20
DOWNLOAD_IDLE_SECONDS = 60.0
# A received file whose content is never written to the log.
SECRET_FILE = "/0:/serverConfig.txt"


def _int(body, key):
    v = body.get(key)
    return v if isinstance(v, int) and not isinstance(v, bool) else None


class _Transfer:
    def __init__(self, tag, key, path, window, crc, peer, user, replace):
        self.tag, self.key, self.path = tag, key, path
        self.window, self.crc, self.peer, self.user = window, crc, peer, user
        self.replace = replace
        self.timer = None

    def cancel_timer(self):
        if self.timer is not None:
            self.timer.cancel()
            self.timer = None


class Download(_Transfer):
    rw = 0

    def __init__(self, data, last_activity, **kw):
        super().__init__(**kw)
        self.data = data
        self.size = len(data)
        self.last_activity = last_activity


class Upload(_Transfer):
    rw = 1

    def __init__(self, size, **kw):
        super().__init__(**kw)
        self.size = size
        self.buffer = bytearray(size)
        self.expected = 0
        self.window_start = 0
        self.retries = 0


class SongStream(Upload):
    """A song a client streams to a music zone: offered with COMM_AUDIO_PLAY
    (source 2) under the client's key, fetched by the board window by window
    like an upload, but kept by the zone instead of stored as a file."""

    def __init__(self, on_progress, on_complete, **kw):
        super().__init__(**kw)
        self.on_progress, self.on_complete = on_progress, on_complete


class FileTransfers:
    def __init__(self, board):
        self.board = board
        self.next_tag = 1
        self.transfers = {}  # tag -> Download | Upload

    # --- helpers ---
    @property
    def host(self):
        return self.board.host

    def _cipher_key(self):
        return self.board.config.key if self.board.config.encrypt_file_data else None

    def _fail(self, peer, type_name, tag, key, r, user, why):
        self.host.log_event({"event": "transfer", "board": self.board.uid, "action": "refused",
                             "reply": type_name, "r": r, "key": key, "reason": why})
        self.board.reply(peer, type_name, {"tag": tag, "key": key, "r": r,
                                           "tick": self.board.tick(), "user": user})

    def _start_reply(self, t):
        self.board.reply(t.peer, "COMM_FTP_START", {
            "buff": t.window, "size": t.size, "tag": t.tag, "rw": t.rw, "key": t.key,
            "replace": t.replace, "path": t.path, "crc": t.crc,
            "r": 0, "tick": self.board.tick(), "user": t.user})

    def _drop(self, t):
        t.cancel_timer()
        self.transfers.pop(t.tag, None)

    def _sweep(self):
        now = self.host.now()
        for t in list(self.transfers.values()):
            if isinstance(t, Download) and now - t.last_activity > DOWNLOAD_IDLE_SECONDS:
                self._drop(t)

    def active(self):
        return list(self.transfers.values())

    def _in_full_folder(self, norm):
        for folder in self.board.config.full_folders:
            try:
                full = normalize(folder).rstrip("/")
            except PathError:
                continue
            if norm.startswith(full + "/"):
                return True
        return False

    # --- COMM_FTP_START ---
    def on_start(self, body, peer):
        self._sweep()
        key, rw, size = _int(body, "key"), _int(body, "rw"), _int(body, "size")
        path = body.get("path")
        user = _int(body, "user") or 0
        if key is None or rw not in (0, 1) or not isinstance(path, str):
            self._fail(peer, "COMM_FTP_FAILED", 0, key or 0, 3, user, "bad start request")
            return
        replace = body.get("replace") is True
        crc = body.get("crc", True) is not False
        for t in self.transfers.values():
            if t.key == key and t.peer == peer and t.path == path and t.rw == rw:
                self._start_reply(t)  # the client asked again: same answer
                return
        try:
            norm = normalize(path)
        except PathError as err:
            self._fail(peer, "COMM_FTP_FAILED", 0, key, 4, user, str(err))
            return
        for t in self.transfers.values():
            if normalize(t.path) == norm:
                self._fail(peer, "COMM_FTP_BUSY", 0, key, 1, user, "path busy")
                return
        common = dict(tag=self.next_tag, key=key, path=path, window=self.board.settings["ftpWindow"],
                      crc=crc, peer=peer, user=user, replace=replace)
        store = self.board.store
        if rw == 0:
            data = store.get(norm)
            if data is None:
                self._fail(peer, "COMM_FTP_FAILED", 0, key, 1, user, "no such file")
                return
            t = Download(data=data, last_activity=self.host.now(), **common)
        else:
            if size is None or size <= 0 or size > MAX_UPLOAD:
                self._fail(peer, "COMM_FTP_FAILED", 0, key, 2, user, "bad size")
                return
            if self._in_full_folder(norm):
                self._fail(peer, "COMM_FTP_FAILED", 0, key, 6, user, "storage full")
                return
            if store.exists(norm) and not replace:
                self._fail(peer, "COMM_FTP_ALREADY_EXIST", 0, key, 1, user, "file exists")
                return
            t = Upload(size=size, **common)
        self.next_tag += 1
        self.transfers[t.tag] = t
        self.host.log_event({"event": "transfer", "board": self.board.uid, "action": "started",
                             "rw": t.rw, "path": path, "size": t.size, "key": key, "tag": t.tag,
                             "window": t.window})
        self._start_reply(t)
        if isinstance(t, Upload):
            self._arm_retry(t)

    def start_stream(self, key, size, peer, user, on_progress, on_complete):
        """Fetches a streamed song offered under `key`: returns its transfer
        (whose "tag" and "window" the play report carries) after asking the
        client for the first window."""
        t = SongStream(on_progress, on_complete, size=size, tag=self.next_tag, key=key, path="",
                       window=self.board.settings["ftpWindow"], crc=False, peer=peer, user=user,
                       replace=True)
        self.next_tag += 1
        self.transfers[t.tag] = t
        self.host.log_event({"event": "transfer", "board": self.board.uid, "action": "stream",
                             "size": size, "key": key, "tag": t.tag})
        return t

    def request_stream(self, t):
        self._request(t)

    def stop_stream(self, t):
        self._drop(t)

    # --- data frames ---
    def owns_tag(self, tag):
        return tag in self.transfers

    def on_data(self, parsed, peer):
        t = self.transfers.get(parsed["tag"])
        if t is None:
            return "no transfer with this tag"
        if parsed["kind"] == 0 and isinstance(t, Download):
            if parsed["key"] != t.key:
                return "key does not match the transfer"
            self._send_window(t, parsed["offset"])
            return None
        if parsed["kind"] == 1 and isinstance(t, Upload):
            return self._take_chunk(t, parsed)
        return "frame kind does not fit the transfer"

    def _send_window(self, t, offset):
        t.last_activity = self.host.now()
        if offset > t.size:
            return
        remaining = t.size - offset
        count = min(t.window, (remaining + CHUNK - 1) // CHUNK)
        if t.size == 0 and offset == 0:
            count = 1  # an empty file still needs one (empty) frame to end the read
        key = self._cipher_key()
        for i in range(count):
            pos = offset + i * CHUNK
            data = t.data[pos:pos + CHUNK]
            frame = frames.build_download_data(t.tag, t.key, pos, data, key)
            self.board.send_data(t.peer, frame, {"kind": 0, "tag": t.tag, "key": t.key,
                                                 "offset": pos, "length": len(data)})

    def _take_chunk(self, t, parsed):
        if t.crc and not parsed.get("crcOk", False):
            return "CRC mismatch; chunk not taken"
        offset = parsed["offset"]
        if offset != t.expected:
            return "offset %d, expected %d; chunk not taken" % (offset, t.expected)
        count = min(parsed["n"], t.size - offset)
        t.buffer[offset:offset + count] = parsed["data"][:count]
        t.expected = offset + count
        t.retries = 0
        if isinstance(t, SongStream):
            t.on_progress(t.expected * 100 // t.size)
            if t.expected >= t.size:
                self._drop(t)
                t.on_complete(bytes(t.buffer))
                return None
        if t.expected >= t.size:
            self._finish_upload(t)
        elif t.expected - t.window_start >= t.window * CHUNK:
            self._request(t)
        else:
            self._arm_retry(t)
        return None

    def _request(self, t):
        t.window_start = t.expected
        frame = frames.build_upload_request(t.tag, t.key, t.expected, self._cipher_key())
        self.board.send_data(t.peer, frame, {"kind": 1, "tag": t.tag, "key": t.key,
                                             "offset": t.expected, "length": 0})
        self._arm_retry(t)

    def _arm_retry(self, t):
        t.cancel_timer()
        t.timer = self.host.call_later(self.board.settings["ftpRetrySeconds"], lambda: self._retry(t))

    def _retry(self, t):
        t.timer = None
        if self.transfers.get(t.tag) is not t:
            return
        t.retries += 1
        if t.retries > MAX_RETRIES:
            self._drop(t)
            self._fail(t.peer, "COMM_FTP_FAILED", t.tag, t.key, 5, t.user, "upload stalled")
            return
        self.host.log_event({"event": "transfer", "board": self.board.uid, "action": "retry",
                             "path": t.path, "key": t.key, "tag": t.tag, "offset": t.expected,
                             "attempt": t.retries})
        self._request(t)

    def _finish_upload(self, t):
        self._drop(t)
        data = bytes(t.buffer)
        self.board.store.put(t.path, data)
        norm = normalize(t.path)
        event = {"event": "transfer", "board": self.board.uid, "action": "stored", "path": t.path,
                 "size": len(data), "key": t.key, "tag": t.tag}
        text = data.split(b"\0", 1)[0]
        try:
            decoded = text.decode("utf-8")
        except UnicodeDecodeError:
            decoded = None
        # The broker settings hold the brokers' passwords: their text stays out of the log.
        if decoded is not None and len(text) <= 4096 and norm != SECRET_FILE:
            event["text"] = decoded
        event.update(self.board.file_stored(norm, decoded if decoded is not None else ""))
        self.host.log_event(event)
        self.board.reply(t.peer, "COMM_FTP_DONE", {"tag": t.tag, "key": t.key, "r": 0,
                                                   "tick": self.board.tick(), "user": t.user})
        self._command_file(norm, text)

    def _command_file(self, norm, text):
        """The SD-card command files: a client deletes or moves SD files by writing them."""
        if norm not in ("/deleteFiles", "/moveFiles"):
            return
        try:
            body = json.loads(text.decode("utf-8"))
            names = body.get("files") or []
            if not isinstance(names, list):
                raise TypeError("\"files\" is not a list")
            done, skipped = [], []
            for name in names:
                # A name is one entry of the folder: nothing of it may reach elsewhere.
                if not isinstance(name, str) or not name or "/" in name or name in (".", ".."):
                    skipped.append(name)
                    continue
                if norm == "/deleteFiles":
                    ok = self.board.store.delete(body["path"].rstrip("/") + "/" + name)
                else:
                    ok = self.board.store.rename(body["src"].rstrip("/") + "/" + name,
                                                 body["dest"].rstrip("/") + "/" + name)
                (done if ok else skipped).append(name)
            self.host.log_event({"event": "transfer", "board": self.board.uid,
                                 "action": "commandFile", "path": norm, "files": done,
                                 "skipped": skipped})
        except (ValueError, KeyError, TypeError, AttributeError) as err:
            # PathError is a ValueError: a bad folder moves and deletes nothing more.
            self.host.log_event({"event": "error", "board": self.board.uid,
                                 "message": "command file %s unreadable: %s" % (norm, err)})

    # --- COMM_FTP_DONE / COMM_FTP_CANCEL from the client ---
    def on_done(self, body):
        t = self.transfers.get(_int(body, "tag"))
        if t is None or not isinstance(t, Download):
            return "no read with this tag"
        self._drop(t)
        self.host.log_event({"event": "transfer", "board": self.board.uid, "action": "sent",
                             "path": t.path, "size": t.size, "key": t.key, "tag": t.tag})
        return None

    def on_cancel(self, body):
        tag, key = _int(body, "tag"), _int(body, "key")
        for t in list(self.transfers.values()):
            if (tag and t.tag == tag) or (key is not None and t.key == key):
                self._drop(t)
                self.host.log_event({"event": "transfer", "board": self.board.uid,
                                     "action": "cancelled", "path": t.path, "key": t.key,
                                     "tag": t.tag})
                return None
        return "no transfer to cancel"

    def close(self):
        for t in list(self.transfers.values()):
            self._drop(t)
