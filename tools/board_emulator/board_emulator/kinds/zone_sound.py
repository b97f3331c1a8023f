"""A music board's Bluetooth receiver and synchronised playing of its zones
(the zones themselves are music.py's).

The receiver's settings live in the board file "/0:/bt_config.txt": one JSON
object {"name", "pin", "devices": [{"name", "address", "source"}]} and, once
a PIN change has set it, "secure". A board with music zones and no such file
gets one when it starts: name "Quorvel <uid>", PIN "123456", no "secure"
(the client takes its absence as true), and the item option "btDevices" of
its first zone as the paired devices (none when absent).

Frames (answers go to the asking client with the port and "r" 0; a body
with a value of the wrong type, a PIN that is not six digits, an unknown
device or a sound area that is no zone of the board changes nothing and is
answered with "r" 1):
  COMM_AUDIO_BT_CHANGE_NAME   "name" (1..32 characters)
  COMM_AUDIO_BT_CHANGE_PIN    "pin" (six digits), "secure" 1 or 0
  COMM_AUDIO_BT_MODIFY_DEVICE "address", "source" (the zone with port n is
                              n - 1; 2 is every zone of the board)
  COMM_AUDIO_BT_REMOVE_DEVICE "address"
  COMM_AUDIO_SYNC             "sync" (bool), "syncedPlayers" (item ids of
                              zones the zone may join: its "syncSupportItems",
                              by default every other zone of the board)
Every change rewrites the file before the answer goes out, and is logged as
{"event": "bluetooth" or "sync", "action": ...}.
"""

import json
import re

from board_emulator.kinds import music

BT_FILE = "/0:/bt_config.txt"
_PIN = re.compile(r"^[0-9]{6}$")


def _is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def ensure_bt_file(board, item):
    """Called when a zone starts: the first zone of a board writes the file."""
    if board.store.exists(BT_FILE):
        return
    devices = item.options.get("btDevices")
    config = {"name": "Quorvel %s" % board.uid, "pin": "123456",
              "devices": [d for d in devices if isinstance(d, dict)] if isinstance(devices, list) else []}
    write_config(board, config)


def read_config(board):
    data = board.store.get(BT_FILE)
    if data is None:
        return None
    text = data.decode("utf-8", "replace").strip()
    end = text.rfind("}")
    try:
        config = json.loads(text[:end + 1]) if end >= 0 else None
    except ValueError:
        return None
    return config if isinstance(config, dict) else None


def write_config(board, config):
    board.store.put(BT_FILE, json.dumps(config, ensure_ascii=False).encode("utf-8"))


def sync_support(board, zone):
    """The item ids of the zones this zone may play in sync with."""
    given = zone.item.options.get("syncSupportItems")
    if isinstance(given, list):
        return [i for i in given if _is_int(i)]
    zones = board.__dict__.get("music_zones", {})
    return [z.item.id for _, z in sorted(zones.items()) if z is not zone]


def synced(zone):
    return list(getattr(zone, "synced_players", []))


def _log(board, kind, zone, **fields):
    event = {"event": kind, "board": board.uid, "port": zone.port}
    event.update(fields)
    board.host.log_event(event)


def _answer(board, peer, type_name, body, zone, r, extra=None):
    out = dict(extra or {})
    out.update({"port": zone.port, "r": r, "tick": board.tick(),
                "user": body.get("user") if _is_int(body.get("user")) else 0})
    board.reply(peer, type_name, out)


def _zone_and_config(board, body):
    z, why = music._zone_for(board, body)
    if z is None:
        return None, None, why
    config = read_config(board)
    if config is None:
        return z, None, "the Bluetooth file is missing or holds no JSON object"
    return z, config, None


def _device(config, address):
    for d in config.get("devices") or []:
        if isinstance(d, dict) and d.get("address") == address:
            return d
    return None


def _change(type_name, apply):
    """A handler that checks the body with `apply(board, zone, config, body)`
    (None when done, else why not), rewrites the file and answers."""
    def handler(board, body, peer):
        z, config, why = _zone_and_config(board, body)
        if z is None:
            return why
        if config is not None:
            why = apply(board, z, config, body)
        if why is None:
            write_config(board, config)
            _log(board, "bluetooth", z, action=type_name)
            _answer(board, peer, type_name, body, z, 0)
            return None
        _answer(board, peer, type_name, body, z, 1)
        return why
    return handler


def _name(board, zone, config, body):
    name = body.get("name")
    if not isinstance(name, str) or not 0 < len(name) <= 32:
        return "'name' must be 1 to 32 characters"
    config["name"] = name
    return None


def _pin(board, zone, config, body):
    pin, secure = body.get("pin"), body.get("secure")
    if not isinstance(pin, str) or not _PIN.match(pin):
        return "'pin' must be six digits"
    if secure not in (0, 1) or isinstance(secure, bool):
        return "'secure' must be 1 or 0"
    config["pin"] = pin
    config["secure"] = secure == 1
    return None


def _modify(board, zone, config, body):
    source = body.get("source")
    ports = board.__dict__.get("music_zones", {}).keys()
    if not _is_int(source) or not (source == 2 or source + 1 in ports):
        return "'source' names no zone of the board"
    device = _device(config, body.get("address"))
    if device is None:
        return "no paired device with that address"
    device["source"] = source
    return None


def _remove(board, zone, config, body):
    device = _device(config, body.get("address"))
    if device is None:
        return "no paired device with that address"
    config["devices"] = [d for d in config.get("devices") or [] if d is not device]
    return None


def _sync(board, body, peer):
    z, why = music._zone_for(board, body)
    if z is None:
        return why
    players, on = body.get("syncedPlayers"), body.get("sync")
    allowed = set(sync_support(board, z))
    if (not isinstance(on, bool) or not isinstance(players, list)
            or not all(_is_int(p) and p in allowed for p in players)):
        _answer(board, peer, "COMM_AUDIO_SYNC", body, z, 1)
        return "'sync' must be a bool and 'syncedPlayers' zones this one may join"
    z.synced_players = list(players) if on else []
    _log(board, "sync", z, action="set", syncedPlayers=z.synced_players)
    _answer(board, peer, "COMM_AUDIO_SYNC", body, z, 0,
            {"sync": bool(z.synced_players), "syncedPlayers": z.synced_players})
    return None


FRAMES = {
    "COMM_AUDIO_BT_CHANGE_NAME": _change("COMM_AUDIO_BT_CHANGE_NAME", _name),
    "COMM_AUDIO_BT_CHANGE_PIN": _change("COMM_AUDIO_BT_CHANGE_PIN", _pin),
    "COMM_AUDIO_BT_MODIFY_DEVICE": _change("COMM_AUDIO_BT_MODIFY_DEVICE", _modify),
    "COMM_AUDIO_BT_REMOVE_DEVICE": _change("COMM_AUDIO_BT_REMOVE_DEVICE", _remove),
    "COMM_AUDIO_SYNC": _sync,
}
