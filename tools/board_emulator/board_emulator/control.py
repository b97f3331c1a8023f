"""Control messages: how a test steers a running emulator.

With --control-stdin the emulator reads one JSON object a line from its
standard input. Each message is answered by a log line
{"event": "control", "cmd": ..., "ok": true} or with "ok": false and "error".
"board" (a uid) picks one board; without it the message applies to every board.

  {"cmd": "set", "loginResult": 5, "pingResult": 0, "extendResult": 0, "ftpWindow": 4,
   "pageSize": 3, "wifiConnectResult": 0, "dv": 4, "sv": 2}
      change session result codes, the transfer window, the page size of long
      lists, the Wi-Fi connect result or the versions the board reports (any subset)
  {"cmd": "drop", "rule": {...}}        add a drop rule (faults.py)
  {"cmd": "clearDrops"}                 remove every drop rule
  {"cmd": "setItem", "id": 12, "state": {"st": 1}, "push": true}
      change an item's state; with "push" (default true) report it in a
      COMM_BR_UPDATE_ITEM to the board's logged-in clients
  {"cmd": "ping"} / {"cmd": "extend"}   send COMM_SYS_PING / COMM_SYS_EXTEND_CONNECTION now
  {"cmd": "send", "type": "COMM_SYS_RECONNECT", "body": {...}, "encrypted": true}
      send any command to the board's clients (logged-in ones, else the last sender)
  {"cmd": "captureRemote", "code": 1234, "key": 2}
      a key fob pressed at the alarm panel: COMM_SYS_REMOTE_CAPTURED from the
      main board (or the board named) to its clients
  {"cmd": "btKeyRequest", "id": 112, "port": 1, "name": "Sara", "code": 4829}
      a phone asks to pair with the music player item "id" on "port" (default 1):
      COMM_AUDIO_BT_KEY_REQUEST {"name", "id", "port", ...} from the board that has
      the item (or the board named) to its clients; "code" (optional) is the code
      the phone's user was given, checked against the client's answer
  {"cmd": "files"}                      log each board's files: {"event": "files", "board",
                                        "files": [{"path", "size"}], "folders": [...]}
  {"cmd": "registerPanel", "to": "127.0.0.5:50123", "uid": "QV-PNL08...", "pk": "...",
   "qrCode": "...", "deviceCode": 1}
      register a wall panel: COMM_TP_REGISTER {"command": 2} to the panel, then
      {"command": 1} assigning that identity; the panel's bare JSON answers are
      logged as {"event": "panelAnswer", "peer", "body"}
  {"cmd": "stop"}                       stop as on SIGTERM
"""

import json

from board_emulator import commands
from board_emulator.faults import RuleError

SETTABLE = {"loginResult", "pingResult", "extendResult", "ftpWindow", "pageSize",
            "wifiConnectResult", "cancelSupportResult", "dv", "sv"}
# Settable values that are the board's own state rather than its settings.
VERSIONS = {"dv", "sv"}


class ControlError(ValueError):
    pass


def _boards(server, msg):
    uid = msg.get("board")
    if uid is None:
        return server.boards()
    found = [b for b in server.boards() if b.uid == uid]
    if not found:
        raise ControlError("no board with uid %r" % (uid,))
    return found


def _int(msg, key):
    v = msg.get(key)
    if not isinstance(v, int) or isinstance(v, bool):
        raise ControlError("%r must be an integer" % key)
    return v


def _need_targets(board):
    targets = board.push_targets()
    if not targets:
        raise ControlError("board %s has no client to send to yet" % board.uid)
    return targets


def apply(server, msg):
    cmd = msg.get("cmd")
    if cmd == "set":
        keys = set(msg) - {"cmd", "board"}
        if not keys or not keys <= SETTABLE:
            raise ControlError("set takes %s" % ", ".join(sorted(SETTABLE)))
        values = {k: _int(msg, k) for k in keys}
        if "ftpWindow" in values and not 1 <= values["ftpWindow"] <= 64:
            raise ControlError("ftpWindow must be 1 to 64")
        if "pageSize" in values and not 1 <= values["pageSize"] <= 1000:
            raise ControlError("pageSize must be 1 to 1000")
        for b in _boards(server, msg):
            for k, v in values.items():
                if k in VERSIONS:
                    setattr(b, k, v)
                else:
                    b.settings[k] = v
    elif cmd == "drop":
        try:
            server.faults.add(msg.get("rule"))
        except RuleError as err:
            raise ControlError(str(err)) from err
    elif cmd == "clearDrops":
        server.faults.clear()
    elif cmd == "setItem":
        item_id = _int(msg, "id")
        state = msg.get("state", {})
        if not isinstance(state, dict):
            raise ControlError("'state' must be an object")
        boards = [b for b in _boards(server, msg) if item_id in b.items]
        if not boards:
            raise ControlError("no item %d" % item_id)
        board = boards[0]
        item = board.items[item_id]
        item.state.update(state)
        if msg.get("push", True):
            _need_targets(board)
            board.push_items([item])
    elif cmd in ("ping", "extend"):
        for b in _boards(server, msg):
            for peer in _need_targets(b):
                user = b.sessions.get(peer, 0)
                if cmd == "ping":
                    b.reply(peer, "COMM_SYS_PING", b.ping_body(user))
                else:
                    b.reply(peer, "COMM_SYS_EXTEND_CONNECTION", b.extend_body(user))
    elif cmd == "send":
        type_name = msg.get("type")
        if not isinstance(type_name, str) or not commands.is_known(type_name):
            raise ControlError("'type' must be a command type name")
        body = msg.get("body", {})
        encrypted = msg.get("encrypted", type_name not in commands.CLEAR_REPLIES)
        if not isinstance(encrypted, bool):
            raise ControlError("'encrypted' must be true or false")
        for b in _boards(server, msg):
            for peer in _need_targets(b):
                server.send(b, peer, type_name, body, encrypted)
    elif cmd == "captureRemote":
        code, key = _int(msg, "code"), _int(msg, "key")
        boards = _boards(server, msg)
        if msg.get("board") is None:
            boards = [b for b in boards if b.config.main]
        for b in boards:
            _need_targets(b)
        for b in boards:
            b.capture_remote(code, key)
    elif cmd == "btKeyRequest":
        item_id = _int(msg, "id")
        port = _int(msg, "port") if "port" in msg else 1
        code = _int(msg, "code") if "code" in msg else None
        name = msg.get("name", "")
        if not isinstance(name, str):
            raise ControlError("'name' must be a text")
        boards = _boards(server, msg)
        if msg.get("board") is None:
            boards = [b for b in boards if item_id in b.items][:1]
            if not boards:
                raise ControlError("no board has item %d" % item_id)
        for b in boards:
            _need_targets(b)
        for b in boards:
            b.bt_key_request(name, item_id, port, code)
    elif cmd == "files":
        for b in _boards(server, msg):
            server.log_event({"event": "files", "board": b.uid,
                              "files": [{"path": p, "size": len(d)} for p, d in sorted(b.store.files.items())],
                              "folders": sorted(b.store.folders)})
    elif cmd == "registerPanel":
        to = msg.get("to")
        uid, pk, qr = msg.get("uid"), msg.get("pk"), msg.get("qrCode", "")
        if not isinstance(to, str) or ":" not in to:
            raise ControlError("'to' must be host:port")
        if not all(isinstance(v, str) for v in (uid, pk, qr)) or len(uid) <= 8:
            raise ControlError("'uid', 'pk' and 'qrCode' must be texts, 'uid' longer than 8")
        device_code = _int(msg, "deviceCode") if "deviceCode" in msg else 1
        host, port = to.rsplit(":", 1)
        server.register_panel((host, int(port)), uid, pk, qr, device_code)
    elif cmd == "stop":
        server.stop()
    else:
        raise ControlError("unknown cmd %r" % (cmd,))


def handle_line(server, line):
    """Applies one control line and logs the outcome."""
    line = line.strip()
    if not line:
        return
    msg = None
    try:
        msg = json.loads(line)
        if not isinstance(msg, dict):
            raise ControlError("a control message must be a JSON object")
        apply(server, msg)
    except (ValueError, ControlError) as err:
        server.log_event({"event": "control", "cmd": msg.get("cmd") if isinstance(msg, dict) else None,
                          "ok": False, "error": str(err)})
        return
    server.log_event({"event": "control", "cmd": msg.get("cmd"), "ok": True})
