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

import datetime

from board_emulator.broker import BrokerPeer
from board_emulator import commands
from board_emulator.file_transfer import FileTransfers
from board_emulator.files import FileStore, PathError

# Telegram codes that set an output's state; the keys they carry besides "id"
# and "com" become the item's state. 7 asks for the state without changing it.
STATE_TELEGRAMS = frozenset({1, 2, 3, 10})
FULL_STATE_REQUEST = 7

MAX_SESSIONS = 16


def _int(body, key, default=0):
    v = body.get(key)
    return v if isinstance(v, int) and not isinstance(v, bool) else default


def login_time(now=None):
    """The board clock as login replies carry it (year from 2000, day Monday 2 .. Sunday 8)."""
    t = now or datetime.datetime.now()
    return {"sync": 1, "valid": 1, "year": t.year - 2000, "month": t.month, "date": t.day,
            "day": t.isoweekday() + 1, "hour": t.hour, "minutes": t.minute, "seconds": t.second}


class Item:
    def __init__(self, cfg):
        self.id = cfg.id
        self.kind = cfg.kind
        self.name = cfg.name
        self.state = dict(cfg.state)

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
        self.items = {it.id: Item(it) for it in config.items}
        self.store = FileStore(config.files, (mirror_dir + "/" + self.uid) if mirror_dir else None)
        self.transfers = FileTransfers(self)
        self.sessions = {}  # peer -> user id, in login order
        self.last_peer = None
        self._start = host.now()
        self._ping_timer = None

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
        return {"hv": c.hv, "sv": c.sv, "name": c.name, "ip": self.address, "version": c.version,
                "dv": c.dv, "uv": c.uv, "uid": self.uid, "id": c.id, "boardId": self.uid,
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
            "forceLogin": False, "buildingId": c.building_id, "hv": c.hv, "sv": c.sv,
            "name": c.name, "version": c.version, "dv": c.dv, "boardId": self.uid,
            "time": login_time(), "location": dict(c.location), "ip": self.address, "ota": False,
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
        return {"r": self.settings["pingResult"], "tick": self.tick(), "dv": c.dv, "uv": c.uv,
                "id": user, "boardId": self.uid, "sv": c.sv, "isLinked": c.is_linked, "user": user}

    def extend_body(self, user):
        return {"id": self.uid, "boardId": self.uid, "r": self.settings["extendResult"],
                "tick": self.tick(), "user": user}

    def _ping(self, body, peer):
        self.reply(peer, "COMM_SYS_PING", self.ping_body(self.sessions.get(peer, _int(body, "user"))))

    def _extend(self, body, peer):
        self.reply(peer, "COMM_SYS_EXTEND_CONNECTION",
                   self.extend_body(self.sessions.get(peer, _int(body, "user"))))

    def send_pings(self):
        for peer, user in list(self.sessions.items()):
            if isinstance(peer, BrokerPeer):
                self.reply(peer, "COMM_MQTT_PING", self.mqtt_ping_body(user))
            else:
                self.reply(peer, "COMM_SYS_PING", self.ping_body(user))

    # --- the session through a broker ---
    def mqtt_ping_body(self, user):
        c = self.config
        return {"id": user, "dv": c.dv, "uv": c.uv, "sv": c.sv, "connType": 1, "signal": 0,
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
            "id": user, "dv": c.dv, "uv": c.uv, "sv": c.sv, "ota": False, "conType": 1,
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

    def _net_devices(self, body, peer):
        boards = self.host.boards() if self.config.main else [self]
        self.reply(peer, "COMM_SYS_NET_DEVICES", {
            "netItems": [],
            "netDevices": [{"id": b.config.id, "ip": b.address, "connected": True} for b in boards],
            "r": 0, "tick": self.tick(), "user": _int(body, "user")})

    def _get_time(self, body, peer):
        self.reply(peer, "COMM_SYS_GET_TIME", {"time": login_time(), "location": dict(self.config.location),
                                              "r": 0, "tick": self.tick(), "user": _int(body, "user")})

    # --- items ---
    def find_item(self, item_id):
        """An item of this board, or, for the main board, of any board of the building."""
        if not isinstance(item_id, int) or isinstance(item_id, bool):
            return None
        if item_id in self.items:
            return self.items[item_id]
        if self.config.main:
            for b in self.host.boards():
                if item_id in b.items:
                    return b.items[item_id]
        return None

    def _telegram(self, body, peer):
        packets = body.get("packets")
        if not isinstance(packets, list):
            return "no 'packets' list"
        report, skipped = [], []
        for p in packets:
            item = self.find_item(p.get("id")) if isinstance(p, dict) else None
            com = p.get("com") if isinstance(p, dict) else None
            if item is None:
                skipped.append({"packet": p, "reason": "no such item"})
                continue
            if com in STATE_TELEGRAMS:
                item.state.update({k: v for k, v in p.items() if k not in ("id", "com")})
            elif com != FULL_STATE_REQUEST:
                skipped.append({"packet": p, "reason": "telegram code not emulated"})
                continue
            report.append(item.packet())
        if skipped:
            self.host.log_event({"event": "telegram", "board": self.uid, "skipped": skipped})
        if report:
            self.reply(peer, "COMM_BR_UPDATE_ITEM", {"packets": report, "r": 0, "tick": self.tick()})
        return None

    def _all_states(self, body, peer):
        self.reply(peer, "COMM_BR_GET_ALL_ITEM_STATES", {
            "packets": [it.packet() for it in self.items.values()], "r": 0, "tick": self.tick()})

    def push_items(self, items):
        for peer in self.push_targets():
            self.reply(peer, "COMM_BR_UPDATE_ITEM", {"packets": [it.packet() for it in items],
                                                     "r": 0, "tick": self.tick()})

    def _scenes(self, body, peer, type_name="COMM_BR_GET_SCENES", entries=None):
        self.reply(peer, type_name, {"r": 0, "tick": self.tick(), "done": 1, "append": 0,
                                     "list": list(self.config.scenes if entries is None else entries)})

    def _programs(self, body, peer):
        self._scenes(body, peer, "COMM_BR_GET_SMART_SCENES", self.config.programs)

    def _run_scene(self, body, peer):
        self.reply(peer, "COMM_BR_RUN_SCENE", {"id": body.get("id"), "r": 0, "tick": self.tick(),
                                              "user": _int(body, "user")})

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
        self.reply(peer, "COMM_FTP_SCAN_PATH", {"path": path if isinstance(path, str) else "",
                                               "list": listing, "append": 0, "done": 1, "r": r,
                                               "tick": self.tick(), "user": _int(body, "user")})

    def close(self):
        if self._ping_timer is not None:
            self._ping_timer.cancel()
            self._ping_timer = None
        self.transfers.close()


def _sd_op(type_name, fields, op):
    """A handler for one SD-card folder command: r 0 done, 1 nothing found, 4 a bad path."""
    def handler(board, body, peer):
        try:
            r = 0 if op(board.store, body) else 1
        except (PathError, KeyError, TypeError, AttributeError):
            r = 4
        board._sd_reply(peer, type_name, body, fields, r)
    return handler


def _delete_files(store, body):
    folder = body["path"].rstrip("/")
    found = [store.delete(folder + "/" + name) for name in body["files"]]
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
    "COMM_BR_SEND_TELEGRAM": Board._telegram,
    "COMM_BR_GET_ALL_ITEM_STATES": Board._all_states,
    "COMM_BR_GET_SCENES": Board._scenes,
    "COMM_BR_GET_SMART_SCENES": Board._programs,
    "COMM_BR_RUN_SCENE": Board._run_scene,
    "COMM_FTP_START": Board._ftp_start,
    "COMM_FTP_DONE": Board._ftp_done,
    "COMM_FTP_CANCEL": Board._ftp_cancel,
    "COMM_FTP_SCAN_PATH": Board._scan_path,
    "COMM_FTP_NEW_FOLDER": _sd_op("COMM_FTP_NEW_FOLDER", ("path",),
                                        lambda s, b: bool(s.make_folder(b["path"]))),
    "COMM_FTP_RENAME": _sd_op("COMM_FTP_RENAME", ("path", "old_name", "new_name"),
                                    lambda s, b: s.rename(b["old_name"], b["new_name"])),
    "COMM_FTP_DELETE_FOLDER": _sd_op("COMM_FTP_DELETE_FOLDER", ("path", "dir"),
                                           lambda s, b: s.delete_folder(b["dir"])),
    "COMM_FTP_DELETE_FILES": _sd_op("COMM_FTP_DELETE_FILES", ("path", "files"),
                                          _delete_files),
}
assert all(commands.is_known(n) for n in Board.HANDLERS)
