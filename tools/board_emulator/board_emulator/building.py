"""The building description: which boards exist, their identity, key, items and files.

The format is documented in README.md. Loading is strict: an unknown key, a
value of the wrong type or a non-loopback host is an error, so a typo in a
test's description fails loudly instead of silently using a default.
"""

import base64
import datetime
import ipaddress
import json

from board_emulator import cipher

KEY_SUFFIX = "7A3C9E1F"

# The result codes a board gives a login: 0 accepted, 5 or 6 this user refused.
SESSION_RESULT_KEYS = ("loginResult", "pingResult", "extendResult")


class DescriptionError(ValueError):
    pass


def generate_encryption_key(uid, pk=""):
    """The board's key text: its 16-character pk, else its uid and a fixed suffix."""
    if len(pk) == 16:
        return pk
    return uid + KEY_SUFFIX


def check_loopback(host, what):
    try:
        addr = ipaddress.ip_address(host)
    except ValueError as err:
        raise DescriptionError("%s %r is not an IP address" % (what, host)) from err
    if addr.version != 4 or not addr.is_loopback:
        raise DescriptionError("%s %s is not an IPv4 loopback address (127.0.0.0/8)" % (what, host))
    return str(addr)


def _type_name(t):
    return {int: "an integer", str: "a text", bool: "true or false", dict: "an object",
            list: "a list", float: "a number"}[t]


def _get(obj, key, t, default, where):
    if key not in obj or obj[key] is None:
        return default
    value = obj[key]
    ok = isinstance(value, t) and not (t is int and isinstance(value, bool))
    if t is float:
        ok = isinstance(value, (int, float)) and not isinstance(value, bool)
    if not ok:
        raise DescriptionError("%s: %r must be %s" % (where, key, _type_name(t)))
    return float(value) if t is float else value


def _no_unknown(obj, allowed, where):
    unknown = sorted(set(obj) - set(allowed))
    if unknown:
        raise DescriptionError("%s: unknown key(s) %s" % (where, ", ".join(unknown)))


class ItemConfig:
    def __init__(self, obj, where):
        if not isinstance(obj, dict):
            raise DescriptionError("%s must be an object" % where)
        _no_unknown(obj, ("id", "kind", "name", "state", "options"), where)
        if "id" not in obj:
            raise DescriptionError("%s: 'id' is required" % where)
        self.id = _get(obj, "id", int, 0, where)
        self.kind = _get(obj, "kind", str, "", where)
        self.name = _get(obj, "name", str, "", where)
        self.state = dict(_get(obj, "state", dict, {}, where))
        # The item's options as the building's item record holds them (a
        # shutter's travel time ...), for the kinds that play by them.
        self.options = dict(_get(obj, "options", dict, {}, where))


def _file_bytes(value, where):
    if isinstance(value, str):
        return value.encode("utf-8")
    if isinstance(value, dict):
        _no_unknown(value, ("text", "base64"), where)
        if "base64" in value:
            try:
                return base64.b64decode(_get(value, "base64", str, "", where), validate=True)
            except ValueError as err:
                raise DescriptionError("%s: bad base64" % where) from err
        return _get(value, "text", str, "", where).encode("utf-8")
    raise DescriptionError("%s must be a text or an object with 'text' or 'base64'" % where)


DEFAULT_PAGE_SIZE = 8
SD_ROOT = "/1:"
MAX_SD_FILE = 16 * 1024 * 1024


def _read_sd_tree(tree, folder, where, files, folders):
    """The SD card as a tree below "/1:": an object is a folder, an integer a
    file of that many (zero) bytes, a text a file with that UTF-8 content."""
    folders.append(folder)
    for name, value in tree.items():
        if not name or name in (".", "..") or any(c in name for c in "/\\\0"):
            raise DescriptionError("%s: %r is not a file or folder name" % (where, name))
        path = folder + "/" + name
        if path in files:
            raise DescriptionError("%s: %r is also given in 'files'" % (where, name))
        if isinstance(value, dict):
            _read_sd_tree(value, path, "%s.%s" % (where, name), files, folders)
        elif isinstance(value, bool) or not isinstance(value, (int, str)):
            raise DescriptionError("%s: %r must be a folder (object), a size or a text" % (where, name))
        elif isinstance(value, int):
            if not 0 <= value <= MAX_SD_FILE:
                raise DescriptionError("%s: size of %r must be 0 to %d" % (where, name, MAX_SD_FILE))
            files[path] = bytes(value)
        else:
            files[path] = value.encode("utf-8")


def _read_gsm(obj, where):
    _no_unknown(obj, ("signal", "isOk", "registered", "mqtt", "operator", "simState"), where)
    return {"signal": _get(obj, "signal", int, 0, where),
            "isOk": _get(obj, "isOk", bool, False, where),
            "registered": _get(obj, "registered", bool, False, where),
            "mqtt": _get(obj, "mqtt", bool, False, where),
            "operator": _get(obj, "operator", str, "", where),
            "simState": _get(obj, "simState", int, 0, where)}


def _read_wifi(obj, where):
    _no_unknown(obj, ("mac", "ssid", "pass", "connected", "networks"), where)
    networks = []
    for i, n in enumerate(_get(obj, "networks", list, [], where)):
        w = "%s.networks[%d]" % (where, i)
        if not isinstance(n, dict):
            raise DescriptionError("%s must be an object" % w)
        _no_unknown(n, ("ssid", "isSecure", "signal"), w)
        if not isinstance(n.get("ssid"), str):
            raise DescriptionError("%s: 'ssid' is required text" % w)
        networks.append({"isSecure": _get(n, "isSecure", bool, True, w), "ssid": n["ssid"],
                         "signal": _get(n, "signal", int, -60, w)})
    return {"mac": _get(obj, "mac", str, "02:00:00:00:00:01", where),
            "ssid": _get(obj, "ssid", str, "", where),
            "pass": _get(obj, "pass", str, "", where),
            "connected": _get(obj, "connected", bool, False, where),
            "networks": networks}


def _read_log_row(row, where):
    """One row of the board's item event log: "id" (the item) and "t" (seconds
    since the epoch) are required integers; the other keys are the kind's."""
    if not isinstance(row, dict):
        raise DescriptionError("%s must be an object" % where)
    for key in ("id", "t"):
        if key not in row:
            raise DescriptionError("%s: %r is required" % (where, key))
        _get(row, key, int, 0, where)
    return dict(row)


class BoardConfig:
    KEYS = ("uid", "pk", "key", "id", "address", "name", "hv", "sv", "version", "dv", "uv",
            "buildingId", "qrCode", "host", "main", "isLinked", "location",
            "loginResult", "pingResult", "extendResult", "ftpWindow", "encryptFileData",
            "items", "files", "scenes", "programs", "pageSize", "sd", "gsm", "wifi", "logs",
            "serverConfigSv", "wifiConnectResult", "fullFolders", "clock", "wired")

    def __init__(self, obj, index):
        where = "boards[%d]" % index
        if not isinstance(obj, dict):
            raise DescriptionError("%s must be an object" % where)
        _no_unknown(obj, self.KEYS, where)
        self.uid = _get(obj, "uid", str, "", where)
        if not self.uid:
            raise DescriptionError("%s: 'uid' is required" % where)
        self.pk = _get(obj, "pk", str, "", where)
        self.key_text = _get(obj, "key", str, None, where) or generate_encryption_key(self.uid, self.pk)
        try:
            self.key = cipher.key_from_text(self.key_text)
        except cipher.KeyTextError as err:
            raise DescriptionError("%s: unusable key: %s" % (where, err)) from err
        self.id = _get(obj, "id", int, index + 1, where)
        self.address = _get(obj, "address", int, 0, where)
        self.name = _get(obj, "name", str, "Board %d" % (index + 1), where)
        self.hv = _get(obj, "hv", str, "EMU-1", where)
        self.sv = _get(obj, "sv", int, 0, where)
        self.version = _get(obj, "version", int, 1, where)
        self.dv = _get(obj, "dv", int, 0, where)
        self.uv = _get(obj, "uv", int, 0, where)
        self.building_id = _get(obj, "buildingId", int, 0, where)
        self.qr_code = _get(obj, "qrCode", str, "", where)
        host = _get(obj, "host", str, None, where)
        self.host = check_loopback(host, where + " host") if host is not None else None
        self.main = _get(obj, "main", bool, index == 0, where)
        # The main board reaches this board by wire, not over the network.
        self.wired = _get(obj, "wired", bool, False, where)
        self.is_linked = _get(obj, "isLinked", int, 1, where)
        loc = _get(obj, "location", dict, {}, where)
        _no_unknown(loc, ("valid", "latitude", "longitude"), where + ".location")
        self.location = {
            "valid": _get(loc, "valid", int, 0, where + ".location"),
            "latitude": _get(loc, "latitude", float, 0.0, where + ".location"),
            "longitude": _get(loc, "longitude", float, 0.0, where + ".location"),
        }
        self.results = {k: _get(obj, k, int, 0, where) for k in SESSION_RESULT_KEYS}
        self.ftp_window = _get(obj, "ftpWindow", int, 8, where)
        if not 1 <= self.ftp_window <= 64:
            raise DescriptionError("%s: 'ftpWindow' must be 1 to 64" % where)
        self.encrypt_file_data = _get(obj, "encryptFileData", bool, True, where)
        items = _get(obj, "items", list, [], where)
        self.items = [ItemConfig(it, "%s.items[%d]" % (where, i)) for i, it in enumerate(items)]
        ids = [it.id for it in self.items]
        if len(set(ids)) != len(ids):
            raise DescriptionError("%s: item ids must be unique" % where)
        files = _get(obj, "files", dict, {}, where)
        self.files = {path: _file_bytes(v, "%s.files[%r]" % (where, path)) for path, v in files.items()}
        self.scenes = _get(obj, "scenes", list, [], where)
        self.programs = _get(obj, "programs", list, [], where)
        self.page_size = _get(obj, "pageSize", int, DEFAULT_PAGE_SIZE, where)
        if not 1 <= self.page_size <= 1000:
            raise DescriptionError("%s: 'pageSize' must be 1 to 1000" % where)
        sd = _get(obj, "sd", dict, {}, where)
        self.sd_folders = []
        _read_sd_tree(sd, SD_ROOT, where + ".sd", self.files, self.sd_folders)
        self.gsm = _read_gsm(_get(obj, "gsm", dict, {}, where), where + ".gsm")
        self.wifi = _read_wifi(_get(obj, "wifi", dict, {}, where), where + ".wifi")
        logs = _get(obj, "logs", list, [], where)
        self.logs = [_read_log_row(row, "%s.logs[%d]" % (where, i)) for i, row in enumerate(logs)]
        self.server_config_sv = _get(obj, "serverConfigSv", int, None, where)
        self.wifi_connect_result = _get(obj, "wifiConnectResult", int, 0, where)
        # Where the board's clock starts ("YYYY-MM-DDTHH:MM:SS"); none: the host's time.
        clock = _get(obj, "clock", str, None, where)
        try:
            self.clock = datetime.datetime.fromisoformat(clock) if clock is not None else None
        except ValueError as err:
            raise DescriptionError("%s: 'clock' is not a date-time: %s" % (where, err)) from err
        # Folders whose storage is full: every write into them is refused.
        self.full_folders = _get(obj, "fullFolders", list, [], where)
        if not all(isinstance(f, str) for f in self.full_folders):
            raise DescriptionError("%s: 'fullFolders' must be a list of board paths" % where)


class Description:
    def __init__(self, obj):
        if not isinstance(obj, dict):
            raise DescriptionError("the description must be a JSON object")
        _no_unknown(obj, ("boards",), "description")
        boards = _get(obj, "boards", list, [], "description")
        if not boards:
            raise DescriptionError("the description needs at least one board in 'boards'")
        self.boards = [BoardConfig(b, i) for i, b in enumerate(boards)]
        uids = [b.uid for b in self.boards]
        if len(set(uids)) != len(uids):
            raise DescriptionError("board uids must be unique")


def load_description(path):
    try:
        with open(path, "r", encoding="utf-8") as f:
            obj = json.load(f)
    except (OSError, ValueError) as err:
        raise DescriptionError("cannot read %s: %s" % (path, err)) from err
    return Description(obj)
