"""One emulated bridge board: its identity, items, sessions and command handlers.

The board knows nothing about sockets. It is given decoded commands and
answers through its host (the UDP server, or a fake in the self-tests):

  host.send(board, peer, type_name, body, encrypted)  a command frame
  host.send_data(board, peer, frame, meta)             a ready file-data frame
  host.log_event(dict)                                 one JSON log line
  host.call_later(seconds, fn) -> handle.cancel()      a timer on the one loop
  host.now() -> seconds                                a monotonic clock

A peer is the (address, port) that replies go to.
"""

import copy
import datetime
import json
import math

from board_emulator.broker import BrokerPeer
from board_emulator import commands
from board_emulator import kinds
from board_emulator.kinds import remotes as remotes_kind
from board_emulator.file_transfer import FileTransfers
from board_emulator.files import FileStore, PathError

# Telegram codes that set an output's state; the keys they carry besides "id"
# and "com" become the item's state. 7 asks for the state without changing it.
STATE_TELEGRAMS = frozenset({1, 2, 3, 10})
FULL_STATE_REQUEST = 7

MAX_SESSIONS = 16

# Board files whose arrival changes what the board reports.
DB_FILE = "/0:/db.json"
DEFAULT_DB_FILE = "/0:/default_db.json"
SERVER_CONFIG_FILE = "/0:/serverConfig.txt"


def program_file_name_ok(name):
    """A program id that names a file of the program folder and no other."""
    return (isinstance(name, str) and 0 < len(name) <= 64
            and all(c.isascii() and (c.isalnum() or c in "-_") for c in name))


# Folders whose files are the scenes and programs the board lists.
SCENE_FOLDER = "/0:/Scenes"
PROGRAM_FOLDER = "/0:/SmartScenes"
# Item telegram codes of the GSM module (an item whose kind is "gsm").
GSM_INFO_TELEGRAM = 4


def _int(body, key, default=0):
    v = body.get(key)
    return v if isinstance(v, int) and not isinstance(v, bool) else default


def pages(entries, size):
    """A long list as the board pages it: (append, done, entries) for each page;
    the first page starts the list (append 0), the last completes it (done 1)."""
    entries = list(entries)
    if not entries:
        return [(0, 1, [])]
    chunks = [entries[i:i + size] for i in range(0, len(entries), size)]
    return [(0 if i == 0 else 1, 1 if i == len(chunks) - 1 else 0, chunk)
            for i, chunk in enumerate(chunks)]


def read_version(text, key):
    """The integer value of `key` in a JSON object text; None when it cannot be
    read. The broker settings are read the way the client reads them: after
    doubling backslashes and writing line feeds as \\n, when plain reading fails."""
    for candidate in (text, text.replace("\\", "\\\\").replace("\n", "\\n")):
        try:
            obj = json.loads(candidate)
        except ValueError:
            continue
        if not isinstance(obj, dict):
            return None
        v = obj.get(key)
        if isinstance(v, bool) or not isinstance(v, (int, float)):
            return None
        if isinstance(v, float) and not v.is_integer():
            return None
        return int(v)
    return None


def login_time(now=None):
    """The board clock as login replies carry it (year from 2000, day Monday 2 .. Sunday 8)."""
    t = now or datetime.datetime.now()
    return {"sync": 1, "valid": 1, "year": t.year - 2000, "month": t.month, "date": t.day,
            "day": t.isoweekday() + 1, "hour": t.hour, "minutes": t.minute, "seconds": t.second}


def set_time_of(body):
    """The date-time a SET_TIME body names, or None when it names none."""
    keys = ("year", "month", "date", "day", "hour", "minutes", "seconds")
    values = [_int(body, k, None) for k in keys]
    if any(v is None for v in values):
        return None
    year, month, date, day, hour, minutes, seconds = values
    if not 0 <= year <= 99:
        return None
    try:
        when = datetime.datetime(2000 + year, month, date, hour, minutes, seconds)
    except ValueError:
        return None
    return when if when.isoweekday() + 1 == day else None


class Item:
    def __init__(self, cfg):
        self.id = cfg.id
        self.kind = cfg.kind
        self.name = cfg.name
        self.state = dict(cfg.state)
        self.options = dict(getattr(cfg, "options", {}))

    def packet(self):
        return {"id": self.id, **self.state}


class Board:
    def __init__(self, config, host, host_address, settings, mirror_dir=None):
        """settings: loginResult, pingResult, extendResult, ftpWindow, ftpRetrySeconds,
        pingIntervalSeconds (the command line may override the description)."""
        self.config = config
        self.host = host
        self.address = host_address
        self.uid = config.uid
        self.settings = dict(settings)
        self.settings.setdefault("pageSize", config.page_size)
        self.settings.setdefault("wifiConnectResult", config.wifi_connect_result)
        self.settings.setdefault("cancelSupportResult", 0)
        # What the board reports and keeps; received files change them.
        self.dv = config.dv
        self.sv = config.sv
        self.scenes = copy.deepcopy(config.scenes)
        self.programs = copy.deepcopy(config.programs)
        self.wifi = copy.deepcopy(config.wifi)
        # The board's clock runs on from where it was last set (the
        # description's "clock", else the host's time); its stored location.
        self.clock_offset = ((config.clock - datetime.datetime.now())
                             if config.clock is not None else datetime.timedelta(0))
        self.location = dict(config.location)
        self.gsm = dict(config.gsm)
        self.logs = copy.deepcopy(config.logs)
        self.items = {it.id: Item(it) for it in config.items}
        self.store = FileStore(config.files, (mirror_dir + "/" + self.uid) if mirror_dir else None)
        for folder in config.sd_folders:
            self.store.make_folder(folder)
        self._store_program_files()
        self.transfers = FileTransfers(self)
        self.bt_requests = {}  # port -> the code its phone's user was given (None: not known)
        self.sessions = {}  # peer -> user id, in login order
        self.last_peer = None
        self._start = host.now()
        self._ping_timer = None
        for item in self.items.values():
            kinds.start(self, item)

    # --- small helpers ---
    def tick(self):
        """The board clock: milliseconds since the board started."""
        return int((self.host.now() - self._start) * 1000)

    def reply(self, peer, type_name, body):
        self.host.send(self, peer, type_name, body, type_name not in commands.CLEAR_REPLIES)

    def send_data(self, peer, frame, meta):
        self.host.send_data(self, peer, frame, meta)

    def push_targets(self):
        """Where the board sends on its own: its logged-in clients, else the last one that spoke."""
        if self.sessions:
            return list(self.sessions)
        return [self.last_peer] if self.last_peer else []

    # --- dispatch ---
    def handle(self, type_name, body, peer):
        """Handles one decoded command. Returns None, or a text saying why nothing was done."""
        self.last_peer = peer
        handler = self.HANDLERS.get(type_name)
        if handler is None:
            return "not handled by the emulator"
        return handler(self, body if isinstance(body, dict) else {}, peer)

    # --- discovery and identity (answered in clear) ---
    def _search(self, body, peer):
        self.reply(peer, "COMM_SEARCH_BOARD", {
            "uid": self.uid, "qrCode": self.config.qr_code, "buildingID": self.config.building_id})

    def info_body(self):
        c = self.config
        return {"hv": c.hv, "sv": self.sv, "name": c.name, "ip": self.address, "version": c.version,
                "dv": self.dv, "uv": c.uv, "uid": self.uid, "id": c.id, "boardId": self.uid,
                "com": 1, "r": 0, "tick": self.tick(), "user": 0}

    def _get_info(self, body, peer):
        info = self.info_body()
        info["user"] = _int(body, "user")
        self.reply(peer, "COMM_SYS_GET_INFO", info)

    # --- session ---
    def _login(self, body, peer):
        c = self.config
        r = self.settings["loginResult"]
        user = _int(body, "id", _int(body, "user"))
        self.reply(peer, "COMM_SYS_LOGIN", {
            "uv": c.uv, "uid": self.uid, "id": user, "isAdmin": body.get("isAdmin") is True,
            "firstLogin": False, "mobile": body.get("mobile") if isinstance(body.get("mobile"), str) else "",
            "forceLogin": False, "buildingId": c.building_id, "hv": c.hv, "sv": self.sv,
            "name": c.name, "version": c.version, "dv": self.dv, "boardId": self.uid,
            "time": login_time(self.board_now()), "location": dict(self.location), "ip": self.address, "ota": False,
            "isLinked": c.is_linked, "r": r, "tick": self.tick(), "user": _int(body, "user")})
        if r == 0:
            self.sessions.pop(peer, None)
            self.sessions[peer] = user
            while len(self.sessions) > MAX_SESSIONS:
                self.sessions.pop(next(iter(self.sessions)))
            self._arm_ping()
        else:
            self.sessions.pop(peer, None)

    def ping_body(self, user):
        c = self.config
        return {"r": self.settings["pingResult"], "tick": self.tick(), "dv": self.dv, "uv": c.uv,
                "id": user, "boardId": self.uid, "sv": self.sv, "isLinked": c.is_linked, "user": user}

    def extend_body(self, user):
        return {"id": self.uid, "boardId": self.uid, "r": self.settings["extendResult"],
                "tick": self.tick(), "user": user}

    def _ping(self, body, peer):
        self.reply(peer, "COMM_SYS_PING", self.ping_body(self.sessions.get(peer, _int(body, "user"))))

    def _extend(self, body, peer):
        self.reply(peer, "COMM_SYS_EXTEND_CONNECTION",
                   self.extend_body(self.sessions.get(peer, _int(body, "user"))))

    def send_pings(self):
        # A further board on the network (a music player) takes no logins of
        # its own: it keeps the local link of the main board's clients alive
        # with pings from its own address, as the main board does.
        further = [b for b in self.building_boards() if b is not self and not b.config.wired] \
            if self.config.main else []
        for peer, user in list(self.sessions.items()):
            if isinstance(peer, BrokerPeer):
                self.reply(peer, "COMM_MQTT_PING", self.mqtt_ping_body(user))
            else:
                self.reply(peer, "COMM_SYS_PING", self.ping_body(user))
                for board in further:
                    board.reply(peer, "COMM_SYS_PING", board.ping_body(user))

    # --- the session through a broker ---
    def mqtt_ping_body(self, user):
        c = self.config
        return {"id": user, "dv": self.dv, "uv": c.uv, "sv": self.sv, "connType": 1, "signal": 0,
                "r": self.settings["pingResult"], "tick": self.tick(), "user": user}

    def _mqtt_login(self, body, peer):
        # A board takes broker logins only from its broker topics; one that
        # arrives over the local network is not part of any session.
        if not isinstance(peer, BrokerPeer):
            return "broker logins are taken only through a broker"
        c = self.config
        r = self.settings["loginResult"]
        user = _int(body, "id", _int(body, "user"))
        self.reply(peer, "COMM_MQTT_LOGIN", {
            "id": user, "dv": self.dv, "uv": c.uv, "sv": self.sv, "ota": False, "conType": 1,
            "boardId": self.uid, "deviceName": c.name, "time": login_time(),
            "location": dict(c.location), "r": r, "tick": self.tick(), "user": _int(body, "user")})
        if r == 0:
            self.sessions.pop(peer, None)
            self.sessions[peer] = user
            while len(self.sessions) > MAX_SESSIONS:
                self.sessions.pop(next(iter(self.sessions)))
            self._arm_ping()
        else:
            self.sessions.pop(peer, None)

    def _arm_ping(self):
        interval = self.settings["pingIntervalSeconds"]
        if interval <= 0 or self._ping_timer is not None:
            return

        def fire():
            self._ping_timer = None
            if self.sessions:
                self.send_pings()
                self._arm_ping()

        self._ping_timer = self.host.call_later(interval, fire)

    def building_boards(self):
        """The boards of this board's building (one emulator may play several
        buildings, each with its own main board)."""
        return [b for b in self.host.boards() if b.config.building_id == self.config.building_id]

    def _net_devices(self, body, peer):
        boards = self.building_boards() if self.config.main else [self]
        self.reply(peer, "COMM_SYS_NET_DEVICES", {
            "netItems": [],
            "netDevices": [{"id": b.config.id, "ip": b.address, "connected": True} for b in boards],
            "r": 0, "tick": self.tick(), "user": _int(body, "user")})

    def board_now(self):
        """The board's wall clock (it keeps no time zone)."""
        return datetime.datetime.now() + self.clock_offset

    # --- the boards of the installation, as the main board sees them ---
    def _devices_info(self, body, peer):
        """The main board's view of every board: the database each runs ("dv") and,
        for one it reaches on the network, its address ("ip"); a board it reaches
        by wire ("wired" in its description) has no "ip"."""
        boards = self.building_boards() if self.config.main else [self]
        devices = []
        for b in boards:
            entry = {"id": b.config.id, "dv": b.dv}
            if not b.config.wired:
                entry["ip"] = b.address
            devices.append(entry)
        self.reply(peer, "COMM_SYS_DEVICES_INFO", {"devices": devices, "r": 0, "tick": self.tick(),
                                                  "user": _int(body, "user")})

    def _board_by_id(self, board_id):
        for b in self.building_boards():
            if b.config.id == board_id:
                return b
        return None

    def _sync_device(self, body, peer):
        """The main board hands its database to one board (id) or to every board (0)."""
        board_id = _int(body, "id", -1)
        if board_id == 0:
            targets = [b for b in self.building_boards() if b is not self]
        else:
            target = self._board_by_id(board_id)
            targets = [target] if target is not None else []
        for b in targets:
            b.dv = self.dv
        self.host.log_event({"event": "sync", "board": self.uid, "id": board_id,
                             "synced": [b.config.id for b in targets]})
        self.reply(peer, "COMM_SYS_SYNC_DEVICE", {"id": board_id, "r": 0 if targets else 1,
                                                 "tick": self.tick(), "user": _int(body, "user")})

    def _identify(self, body, peer):
        """The board named by uid blinks (logged); the main board passes it on."""
        uid = body.get("uid")
        target = self if uid == self.uid else None
        if target is None and self.config.main:
            target = next((b for b in self.building_boards() if b.uid == uid), None)
        if target is None:
            return "no board %r here" % (uid,)
        self.host.log_event({"event": "identify", "board": target.uid, "via": self.uid})
        return None

    def _get_time(self, body, peer):
        loc = self.location
        self.reply(peer, "COMM_SYS_GET_TIME", {
            "time": login_time(self.board_now()),
            "location": {"valid": loc["valid"], "lat": loc["latitude"], "lng": loc["longitude"]},
            "r": 0, "tick": self.tick(), "user": _int(body, "user")})

    def _set_time(self, body, peer):
        """Sets the clock: year from 2000, month, date, day (Monday 2 .. Sunday 8,
        which must match the date), hour, minutes, seconds. r 1 changes nothing."""
        when = set_time_of(body)
        if when is not None:
            self.clock_offset = when - datetime.datetime.now()
        self.reply(peer, "COMM_SYS_SET_TIME", {"r": 0 if when is not None else 1, "tick": self.tick(),
                                              "user": _int(body, "user")})

    def _set_location(self, body, peer):
        """Stores "latitude" and "longitude" (degrees, in range); r 1 changes nothing."""
        lat, lng = body.get("latitude"), body.get("longitude")
        ok = all(isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)
                 for v in (lat, lng)) and -90 <= lat <= 90 and -180 <= lng <= 180
        if ok:
            self.location = {"valid": 1, "latitude": float(lat), "longitude": float(lng)}
        self.reply(peer, "COMM_SYS_SET_LOCATION", {"r": 0 if ok else 1, "tick": self.tick(),
                                                  "user": _int(body, "user")})

    def _restart(self, body, peer):
        """Played as a log line: the named board ("id", 0 or its own: this one) ends
        its sessions after answering, and goes on as it was."""
        board_id = _int(body, "id", -1)
        target = self if board_id in (0, self.config.id) else self._board_by_id(board_id)
        if target is None:
            return "no board %r in this building" % (body.get("id"),)
        reset_all = body.get("resetAll") is True
        self.host.log_event({"event": "restart", "board": self.uid, "resetAll": reset_all, "id": board_id})
        self.reply(peer, "COMM_SYS_RESTART", {"r": 0, "tick": self.tick(), "resetAll": reset_all,
                                              "id": _int(body, "id"), "user": _int(body, "user")})
        target.sessions.clear()
        return None

    def _cancel_support(self, body, peer):
        r = self.settings["cancelSupportResult"]
        self.host.log_event({"event": "cancelSupport", "board": self.uid, "uv": _int(body, "uv"), "r": r})
        self.reply(peer, "COMM_SYS_CANCEL_SUPPORT", {"uv": self.config.uv, "r": r, "tick": self.tick(),
                                                     "user": _int(body, "user")})

    # --- items ---
    def find_item(self, item_id):
        """An item of this board, or, for the main board, of any board of the building."""
        if not isinstance(item_id, int) or isinstance(item_id, bool):
            return None
        if item_id in self.items:
            return self.items[item_id]
        if self.config.main:
            for b in self.building_boards():
                if item_id in b.items:
                    return b.items[item_id]
        return None

    def _telegram(self, body, peer):
        packets = body.get("packets")
        if not isinstance(packets, list):
            return "no 'packets' list"
        report, gsm_asked = self.apply_packets(packets, peer)
        if report:
            self.reply(peer, "COMM_BR_UPDATE_ITEM", {"packets": report, "r": 0, "tick": self.tick()})
        if gsm_asked:
            self.reply(peer, "COMM_SYS_GET_GSM_INFO", self.gsm_body(_int(body, "user")))
        return None

    def apply_packets(self, packets, peer, source="telegram"):
        """Plays item telegrams on the items; returns the state packets to
        report and whether the GSM module was asked for its information."""
        report, skipped = [], []
        gsm_asked = False
        for p in packets:
            item = self.find_item(p.get("id")) if isinstance(p, dict) else None
            com = p.get("com") if isinstance(p, dict) else None
            if item is None:
                skipped.append({"packet": p, "reason": "no such item"})
                continue
            if item.kind == "gsm" and com == GSM_INFO_TELEGRAM:
                gsm_asked = True
                continue
            played = kinds.telegram(self, item, p, peer)
            if played is not None:
                report.extend(played)
                continue
            if com in STATE_TELEGRAMS:
                item.state.update({k: v for k, v in p.items() if k not in ("id", "com", "remoteId")})
            elif com != FULL_STATE_REQUEST:
                skipped.append({"packet": p, "reason": "telegram code not emulated"})
                continue
            report.append(item.packet())
        if skipped:
            self.host.log_event({"event": source, "board": self.uid, "skipped": skipped})
        return report, gsm_asked

    def _all_states(self, body, peer):
        self.reply(peer, "COMM_BR_GET_ALL_ITEM_STATES", {
            "packets": [it.packet() for it in self.items.values()], "r": 0, "tick": self.tick()})

    def push_items_packets(self, packets):
        for peer in self.push_targets():
            self.reply(peer, "COMM_BR_UPDATE_ITEM", {"packets": list(packets), "r": 0, "tick": self.tick()})

    def push_items(self, items):
        for peer in self.push_targets():
            self.reply(peer, "COMM_BR_UPDATE_ITEM", {"packets": [it.packet() for it in items],
                                                     "r": 0, "tick": self.tick()})

    def _send_pages(self, peer, type_name, entries, fields, append_flag=False):
        """A list in pages of "pageSize" entries under "list"; append and done
        as integers, or append as a flag (Wi-Fi)."""
        for append, done, chunk in pages(entries, self.settings["pageSize"]):
            body = dict(fields)
            body.update({"append": bool(append) if append_flag else append, "done": done,
                         "list": chunk, "r": 0, "tick": self.tick()})
            self.reply(peer, type_name, body)

    def _scenes(self, body, peer):
        self._send_pages(peer, "COMM_BR_GET_SCENES", self.scenes,
                         {"total": len(self.scenes), "user": _int(body, "user")})

    def _programs(self, body, peer):
        self._send_pages(peer, "COMM_BR_GET_SMART_SCENES", self.programs,
                         {"total": len(self.programs), "user": _int(body, "user")})

    def _store_program_files(self):
        """Each listed program that has no file yet gets one: the entry
        without its run state, as the client writes it."""
        for entry in self.programs:
            if not isinstance(entry, dict) or not program_file_name_ok(entry.get("id")):
                continue
            path = PROGRAM_FOLDER + "/" + entry["id"]
            if self.store.exists(path):
                continue
            body = {k: v for k, v in entry.items() if k != "active"}
            self.store.put(path, json.dumps(body, ensure_ascii=False, separators=(",", ":")).encode())

    def find_program(self, program_id):
        """The program whose id, as text, is the given id as text."""
        want = str(program_id)
        for p in self.programs:
            if isinstance(p, dict) and str(p.get("id")) == want:
                return p
        return None

    def _program_state(self, body, peer):
        program_id, active = body.get("id"), body.get("active")
        program = self.find_program(program_id) if isinstance(program_id, int) else None
        r = 1
        if program is not None and isinstance(active, int) and not isinstance(active, bool):
            program["active"] = active
            r = 0
        self.reply(peer, "COMM_BR_CHANGE_SMART_SCENE_STATE", {
            "r": r, "tick": self.tick(), "id": program_id,
            "active": program.get("active") if program is not None else active,
            "user": _int(body, "user")})

    def find_scene(self, scene_id):
        """The scene whose id is the given text: its file when one was written,
        else its list entry."""
        if not isinstance(scene_id, str):
            return None
        data = self.store.get(SCENE_FOLDER + "/" + scene_id) if "/" not in scene_id else None
        if data is not None:
            try:
                scene = json.loads(data.split(b"\0", 1)[0].decode("utf-8"))
            except ValueError:
                scene = None
            if isinstance(scene, dict):
                return scene
        for s in self.scenes:
            if isinstance(s, dict) and s.get("id") == scene_id:
                return s
        return None

    def _run_scene(self, body, peer):
        """Runs a stored scene: its packets play on the items, and every
        client hears the items' new states."""
        scene = self.find_scene(body.get("id"))
        packets = scene.get("packets") if scene is not None else None
        r = 0 if isinstance(packets, list) else 1
        self.reply(peer, "COMM_BR_RUN_SCENE", {"id": body.get("id"), "r": r, "tick": self.tick(),
                                              "user": _int(body, "user")})
        self.host.log_event({"event": "scene", "board": self.uid, "action": "run",
                             "id": body.get("id"), "r": r})
        if r != 0:
            return
        report, _ = self.apply_packets([p for p in packets if isinstance(p, dict)], peer, "scene")
        if report:
            self.push_items_packets(report)

    # --- files ---
    def _ftp_start(self, body, peer):
        self.transfers.on_start(body, peer)

    def _ftp_done(self, body, peer):
        return self.transfers.on_done(body)

    def _ftp_cancel(self, body, peer):
        return self.transfers.on_cancel(body)

    def _sd_reply(self, peer, type_name, body, fields, r):
        out = {k: body.get(k) for k in fields}
        out.update({"r": r, "tick": self.tick(), "user": _int(body, "user")})
        self.reply(peer, type_name, out)

    def _scan_path(self, body, peer):
        path = body.get("path")
        try:
            entries = self.store.list_folder(path)
            r = 0
        except PathError:
            entries, r = [], 4
        listing = [{"id": i, "name": e["name"], "folder": e["folder"], "size": e["size"], "index": i}
                   for i, e in enumerate(entries)]
        for append, done, chunk in pages(listing, self.settings["pageSize"]):
            self.reply(peer, "COMM_FTP_SCAN_PATH", {"path": path if isinstance(path, str) else "",
                                                   "list": chunk, "append": append, "done": done,
                                                   "r": r, "tick": self.tick(),
                                                   "user": _int(body, "user")})

    # --- what received files change ---
    def file_stored(self, norm, text):
        """A complete upload was stored: the database and the broker settings
        give the versions the board reports; scene and program files join its
        lists. Returns what to add to the "stored" log line."""
        if norm == DB_FILE:
            dv = read_version(text, "dv")
            if dv is None:
                return {"error": "no integer \"dv\" in the database; dv stays %d" % self.dv}
            self.dv = dv
            return {"dv": dv}
        if norm == DEFAULT_DB_FILE:
            # A package's default database: the board takes it as its own
            # only when it says so.
            try:
                db = json.loads(text)
            except ValueError:
                return {"error": "the default database is not JSON"}
            if not isinstance(db, dict) or db.get("defaultDB") is not True:
                return {"error": "not marked as a default database"}
            dv = read_version(text, "dv")
            if dv is not None:
                self.dv = dv
            return {"defaultDB": True, "items": len(db.get("items") or []),
                    "devices": len(db.get("devices") or [])}
        if norm == SERVER_CONFIG_FILE:
            sv = read_version(text, "version")
            note = {}
            if sv is None:
                sv = self.config.server_config_sv
                note = {"note": "no \"version\" in the settings"}
            if sv is None:
                return {"error": "no \"version\" in the settings and no serverConfigSv; sv stays %d"
                                 % self.sv}
            self.sv = sv
            note["sv"] = sv
            return note
        if norm == remotes_kind.RAW_REMOTE_FILE:
            return remotes_kind.raw_remote_stored(self, text)
        folder, _, name = norm.rpartition("/")
        if folder in (SCENE_FOLDER, PROGRAM_FOLDER):
            try:
                entry = json.loads(text)
            except ValueError:
                entry = None
            if not isinstance(entry, dict):
                return {"error": "not a JSON object; the list is unchanged"}
            entry = dict(entry)
            if not isinstance(entry.get("id"), str):
                entry["id"] = name
            lst = self.scenes if folder == SCENE_FOLDER else self.programs
            for i, old in enumerate(lst):
                if isinstance(old, dict) and str(old.get("id")) == entry["id"]:
                    if folder == PROGRAM_FOLDER and "active" in old:
                        entry.setdefault("active", old["active"])
                    lst[i] = entry
                    break
            else:
                if folder == PROGRAM_FOLDER:
                    entry.setdefault("active", 1)
                lst.append(entry)
        return {}

    def forget_listed(self, folder, name):
        """A scene or program file was deleted: its list entry goes too."""
        lst = {SCENE_FOLDER: self.scenes, PROGRAM_FOLDER: self.programs}.get(folder)
        if lst is None:
            return False
        before = len(lst)
        lst[:] = [e for e in lst if not (isinstance(e, dict) and str(e.get("id")) == name)]
        return len(lst) != before

    # --- GSM module, Wi-Fi module, item log ---
    def gsm_body(self, user):
        body = dict(self.gsm)
        body.update({"r": 0, "tick": self.tick(), "user": user})
        return body

    def _gsm_info(self, body, peer):
        self.reply(peer, "COMM_SYS_GET_GSM_INFO", self.gsm_body(_int(body, "user")))

    def _wifi_info(self, body, peer):
        w = self.wifi
        self._send_pages(peer, "COMM_SYS_WIFI_INFO", w["networks"],
                         {"mac": w["mac"], "connected": w["connected"], "ssid": w["ssid"],
                          "pass": w["pass"], "user": _int(body, "user")}, append_flag=True)

    def _wifi_target(self, body):
        """The board whose Wi-Fi a command names by "uid": this one, or, for the
        main board, another board of the building that is not at this address
        (that one hears the command itself)."""
        uid = body.get("uid")
        if uid == self.uid:
            return self
        if self.config.main and isinstance(uid, str):
            for b in self.building_boards():
                if b.uid == uid and b.address != self.address:
                    return b
        return None

    def _wifi_connect(self, body, peer):
        target = self._wifi_target(body)
        if target is None:
            return "not for this board (uid %r)" % (body.get("uid"),)
        ssid, password = body.get("ssid"), body.get("pass")
        r = self.settings["wifiConnectResult"]
        if not isinstance(ssid, str) or not ssid or not isinstance(password, str):
            r = 1
        if r == 0:
            target.wifi.update({"ssid": ssid, "pass": password, "connected": True})
        self.reply(peer, "COMM_SYS_WIFI_CONNECT", {
            "ssid": ssid if isinstance(ssid, str) else "", "uid": body.get("uid"), "r": r,
            "tick": self.tick(), "user": _int(body, "user")})
        return None

    def _wifi_disconnect(self, body, peer):
        target = self._wifi_target(body)
        if target is not None:
            target.wifi["connected"] = False
        self.reply(peer, "COMM_SYS_WIFI_DISCONNECT", {
            "uid": body.get("uid"), "r": 0 if target is not None else 1, "tick": self.tick(),
            "user": _int(body, "user")})

    def _wifi_change_pass(self, body, peer):
        target = self._wifi_target(body) if "uid" in body else self
        password = body.get("pass")
        ok = target is not None and isinstance(password, str)
        if ok:
            target.wifi["pass"] = password
        self.reply(peer, "COMM_SYS_WIFI_CHANGE_PASS", {"r": 0 if ok else 1, "tick": self.tick(),
                                                      "user": _int(body, "user")})

    def _get_logs(self, body, peer):
        self.reply(peer, "COMM_SYS_GET_LOGS", {"log": copy.deepcopy(self.logs), "r": 0,
                                              "tick": self.tick(), "user": _int(body, "user")})

    def capture_remote(self, code, key):
        """A key fob pressed at the alarm panel while it learns."""
        for peer in self.push_targets():
            user = self.sessions.get(peer, 0)
            self.reply(peer, "COMM_SYS_REMOTE_CAPTURED", {"code": code, "key": key, "r": 0,
                                                         "tick": self.tick(), "user": user})

    def bt_key_request(self, name, item_id, port, code=None):
        """A phone asks the music player on `port` to pair: the board asks its clients
        to approve it with the code the phone's user was given."""
        targets = self.push_targets()
        self.bt_requests[port] = code
        for peer in targets:
            user = self.sessions.get(peer, 0)
            self.reply(peer, "COMM_AUDIO_BT_KEY_REQUEST", {"name": name, "id": item_id, "port": port,
                                                           "r": 0, "tick": self.tick(), "user": user})

    def _bt_key_response(self, body, peer):
        """The client's answer to a pairing request; the board does not reply. Logged as a
        "bluetooth" event; "paired" tells whether it matched the code the phone was given
        (null when that code is not known)."""
        code, accept, port = body.get("code"), body.get("accept"), body.get("port")
        ints = all(isinstance(v, int) and not isinstance(v, bool) for v in (code, accept, port))
        if not ints or accept not in (0, 1):
            return "code, accept (0 or 1) and port must be integers"
        if port not in self.bt_requests:
            return "no pairing request waits on port %d" % port
        expected = self.bt_requests.pop(port)
        paired = None if expected is None else (accept == 1 and code == expected)
        if accept == 0:
            paired = False
        self.host.log_event({"event": "bluetooth", "board": self.uid, "port": port, "accept": accept,
                             "code": code, "paired": paired})
        return None

    def close(self):
        if self._ping_timer is not None:
            self._ping_timer.cancel()
            self._ping_timer = None
        self.transfers.close()


def _sd_op(type_name, fields, op):
    """A handler for one SD-card folder command: r 0 done, 1 nothing found, 4 a bad path."""
    def handler(board, body, peer):
        try:
            r = 0 if op(board, body) else 1
        except (PathError, KeyError, TypeError, AttributeError):
            r = 4
        board._sd_reply(peer, type_name, body, fields, r)
    return handler


def _delete_files(board, body):
    folder = body["path"].rstrip("/")
    found = []
    for name in body["files"]:
        in_store = board.store.delete(folder + "/" + name)
        listed = board.forget_listed(folder, name)
        found.append(in_store or listed)
    return all(found)


Board.HANDLERS = {
    "COMM_SEARCH_BOARD": Board._search,
    "COMM_SYS_GET_INFO": Board._get_info,
    "COMM_SYS_LOGIN": Board._login,
    "COMM_MQTT_LOGIN": Board._mqtt_login,
    "COMM_SYS_PING": Board._ping,
    "COMM_SYS_EXTEND_CONNECTION": Board._extend,
    "COMM_SYS_NET_DEVICES": Board._net_devices,
    "COMM_SYS_GET_TIME": Board._get_time,
    "COMM_SYS_RESTART": Board._restart,
    "COMM_SYS_CANCEL_SUPPORT": Board._cancel_support,
    "COMM_SYS_SET_TIME": Board._set_time,
    "COMM_SYS_SET_LOCATION": Board._set_location,
    "COMM_SYS_DEVICES_INFO": Board._devices_info,
    "COMM_SYS_SYNC_DEVICE": Board._sync_device,
    "COMM_BR_IDENTIFY_DEVICE": Board._identify,
    "COMM_BR_SEND_TELEGRAM": Board._telegram,
    "COMM_BR_GET_ALL_ITEM_STATES": Board._all_states,
    "COMM_BR_GET_SCENES": Board._scenes,
    "COMM_BR_GET_SMART_SCENES": Board._programs,
    "COMM_BR_RUN_SCENE": Board._run_scene,
    "COMM_BR_CHANGE_SMART_SCENE_STATE": Board._program_state,
    "COMM_SYS_GET_GSM_INFO": Board._gsm_info,
    "COMM_SYS_WIFI_INFO": Board._wifi_info,
    "COMM_SYS_WIFI_CONNECT": Board._wifi_connect,
    "COMM_SYS_WIFI_DISCONNECT": Board._wifi_disconnect,
    "COMM_SYS_WIFI_CHANGE_PASS": Board._wifi_change_pass,
    "COMM_SYS_GET_LOGS": Board._get_logs,
    "COMM_AUDIO_BT_KEY_RESPONSE": Board._bt_key_response,
    "COMM_FTP_START": Board._ftp_start,
    "COMM_FTP_DONE": Board._ftp_done,
    "COMM_FTP_CANCEL": Board._ftp_cancel,
    "COMM_FTP_SCAN_PATH": Board._scan_path,
    "COMM_FTP_NEW_FOLDER": _sd_op("COMM_FTP_NEW_FOLDER", ("path",),
                                        lambda bd, b: bool(bd.store.make_folder(b["path"]))),
    "COMM_FTP_RENAME": _sd_op("COMM_FTP_RENAME", ("path", "old_name", "new_name"),
                                    lambda bd, b: bd.store.rename(b["old_name"], b["new_name"])),
    "COMM_FTP_DELETE_FOLDER": _sd_op("COMM_FTP_DELETE_FOLDER", ("path", "dir"),
                                           lambda bd, b: bd.store.delete_folder(b["dir"])),
    "COMM_FTP_DELETE_FILES": _sd_op("COMM_FTP_DELETE_FILES", ("path", "files"),
                                          _delete_files),
}
assert not set(kinds.frames()) & set(Board.HANDLERS)
Board.HANDLERS.update(kinds.frames())
assert all(commands.is_known(n) for n in Board.HANDLERS)
