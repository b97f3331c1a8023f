"""The building file storage (folder "Settings" and the like) and the building
remote library.

Stored files are named by the server's clock ("2024-03-05 17-02-09.data");
a folder keeps its newest max(1, "history_file_count") files. The remote
library is kept as uploaded (the client enciphers it with the building key,
which the cloud does not need); every accepted upload gets the next version,
and the last KEEP_REMOTE_VERSIONS versions stay downloadable.
"""

import os
import re

from cloud_emulator.api.common import account_building
from cloud_emulator.api.registry import route
from cloud_emulator.wire import ApiError, bytes_reply, invalid, json_reply

FOLDER_RE = re.compile(r"^[A-Za-z0-9_-]{1,64}$")
FILE_TIME_FORMAT = "%Y-%m-%d %H-%M-%S"
KEEP_REMOTE_VERSIONS = 5


def _folder(emu, req):
    building = account_building(emu, req, req.integer("building_id"))
    name = req.text("folder_name")
    if not FOLDER_RE.match(name):
        raise invalid("folder_name", "The folder name may hold only letters, digits, '_' and '-'.")
    return emu.state.path("storage", str(building["id"]), name)


def _stored_files(folder):
    if not os.path.isdir(folder):
        return []
    return sorted((n for n in os.listdir(folder) if n.endswith(".data")), reverse=True)


@route("getApiFileInDirectory")
def files_in_directory(emu, req):
    return json_reply({"ok": "ok", "msg": "ok", "files": _stored_files(_folder(emu, req))})


@route("downloadApiFile")
def download_file(emu, req):
    folder = _folder(emu, req)
    files = _stored_files(folder)
    if not files:
        raise ApiError(404)
    with open(os.path.join(folder, files[0]), "rb") as f:
        return bytes_reply(f.read())


@route("saveToApiStorage")
def save_file(emu, req):
    folder = _folder(emu, req)
    keep = req.integer("history_file_count", required=False) or 1
    upload = req.file("file") or (req.files[0] if req.files else None)
    if upload is None:
        raise invalid("file", "The file field is required.")
    name = emu.now().strftime(FILE_TIME_FORMAT) + ".data"
    os.makedirs(folder, exist_ok=True)
    tmp = os.path.join(folder, ".upload.tmp")
    with open(tmp, "wb") as f:
        f.write(upload.data)
    os.replace(tmp, os.path.join(folder, name))
    for old in _stored_files(folder)[max(1, keep):]:
        os.remove(os.path.join(folder, old))
    return json_reply({"msg": "ok", "file": name})


@route("getRemotesVersion")
def remotes_version(emu, req):
    building = account_building(emu, req, req.integer("building_id"))
    return json_reply(emu.state.building_meta(building["id"]).get("remotesVersion", 0))


@route("downloadRemotes")
def download_remotes(emu, req):
    building = account_building(emu, req, req.integer("building_id"))
    version = req.integer("version")
    path = emu.state.path("remotes", str(building["id"]), "%d.bin" % version)
    if version <= 0 or not os.path.isfile(path):
        raise ApiError(404)
    with open(path, "rb") as f:
        return bytes_reply(f.read())


@route("uploadRemotes")
def upload_remotes(emu, req):
    state = emu.state
    building = account_building(emu, req, req.integer("building_id"))
    upload = req.file("remotes")
    if upload is None:
        raise invalid("remotes", "The remotes file is required.")
    meta = state.building_meta(building["id"])
    version = int(meta.get("remotesVersion", 0)) + 1
    path = state.path("remotes", str(building["id"]), "%d.bin" % version, create=True)
    with open(path, "wb") as f:
        f.write(upload.data)
    meta["remotesVersion"] = version
    state.changed()
    old = version - KEEP_REMOTE_VERSIONS
    if old > 0:
        stale = state.path("remotes", str(building["id"]), "%d.bin" % old)
        if os.path.exists(stale):
            os.remove(stale)
    return json_reply({"msg": "ok", "version": version})
