"""The pictures of the server messages: GET /images/messages/<name>, plain files
of the main web server, without a token.

A picture is one the `messagePicture` control message put in memory (with its
failure mode), else the file DIR/images/messages/<name>. The name is one path
segment as the client sent it, percent-decoded; a name that is empty, "." or
"..", or holds "/" or "\\", is refused with 404 and so is a missing picture.
"""

import os
import threading

from cloud_emulator.api.registry import route
from cloud_emulator.wire import ApiError, Reply

MODES = (None, "truncate", "corrupt", "hold")
_TYPES = {".png": "image/png", ".jpg": "image/jpeg", ".jpeg": "image/jpeg", ".gif": "image/gif",
          ".webp": "image/webp", ".svg": "image/svg+xml"}


class Pictures:
    """The pictures put by control messages, and the gate of held downloads."""

    def __init__(self):
        self._lock = threading.Lock()
        self._items = {}  # name -> (bytes, mode, chunked)
        self.release = threading.Event()

    def put(self, name, data, mode=None, chunked=False):
        if mode not in MODES:
            raise ValueError("mode must be one of %s" % ", ".join(str(m) for m in MODES))
        with self._lock:
            if data is None:
                self._items.pop(name, None)
            else:
                self._items[name] = (bytes(data), mode, bool(chunked))
            if mode == "hold":
                self.release.clear()

    def get(self, name):
        with self._lock:
            return self._items.get(name)

    def release_all(self):
        self.release.set()


def plain_name(name):
    return bool(name) and name not in (".", "..") and "/" not in name and "\\" not in name and "\0" not in name


def content_type(name):
    return _TYPES.get(os.path.splitext(name)[1].lower(), "application/octet-stream")


@route("messagePicture", who="any")
def message_picture(emu, req):
    if len(req.url_params) != 1 or not plain_name(req.url_params[0]):
        raise ApiError(404)
    name = req.url_params[0]
    item = emu.pictures.get(name)
    if item is None:
        try:
            path = emu.state.path("images", "messages", name)
        except ValueError:
            raise ApiError(404)
        if not os.path.isfile(path):
            raise ApiError(404)
        with open(path, "rb") as f:
            return Reply(200, f.read(), content_type(name))
    data, mode, chunked = item
    if mode == "corrupt":
        # What a broken upload looks like: the right type, bytes no decoder takes.
        data = b"\x89PNG\r\n\x1a\n" + bytes((b * 7 + 3) & 0xFF for b in data[8:])
    return Reply(200, data, content_type(name), chunked=chunked, truncate=(mode == "truncate"),
                 hold=emu.pictures.release if mode == "hold" else None)
