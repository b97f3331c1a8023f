"""Infrared and radio transmitters.

  ir_remote, rf_remote
    "com" 3  a key code with its "data" (a decoded key, a short raw key, a
             test): logged ({"event": "remote", "action": "send"}), kept
             under its "keyId", acknowledged with "com" 12.
    "com" 5  a long raw key without "data": logged; acknowledged when the
             board already keeps that key's code at that version "v", else a
             store request "com" 6 {"keyId"} asks the client for the code,
             which arrives as the file "/0:/rawRemote" (STORE, "com" 6).
    "com" 4  learning on or off: reported back as "com" 4 {"enable"}; while
             on, a scripted capture is played one second later as learned-code
             chunks ("com" 2, "data" {"capturedId", "data", format keys},
             "append", "done"), CHUNK values a chunk.
    "com" 1  the air-conditioner state report "com" 1 {"ac"}; an
             air-conditioner code ("ac" true) changes that state and reports
             it (air_conditioner_remote.py), as does a scripted list of
             captures ("captures") played in turn while learning.
    "com" 8  the client's list of remotes: kept as "remotes" and logged.
  The scripted capture is the item's state "capture" ({"data": [...], and
  any of "isRaw", "freq", "bits", "header", "one", "zero", "footer",
  "hasFooter"}), set in the description or with the setItem control; it is
  taken out of the state so it is never reported.

The file "/0:/rawRemote" holds one key-code telegram: a STORE keeps the code
and acknowledges it, a TEST (a long raw test code) is logged and acknowledged.
"""

import json

from board_emulator.kinds import air_conditioner_remote

KINDS = ("ir_remote", "rf_remote")
RAW_REMOTE_FILE = "/0:/rawRemote"
CHUNK = 40
CAPTURE_DELAY_SECONDS = 1.0
FORMAT_KEYS = ("isRaw", "freq", "bits", "header", "one", "zero", "footer", "hasFooter")


def _int(packet, key):
    v = packet.get(key)
    return v if isinstance(v, int) and not isinstance(v, bool) else None


def _codes(item):
    if not hasattr(item, "remote_codes"):
        item.remote_codes = {}
    return item.remote_codes


def _take_script(item):
    script = item.state.pop("capture", None)
    if isinstance(script, dict):
        item.capture_script = script
    return getattr(item, "capture_script", None)


def start(board, item):
    _take_script(item)
    item.state.setdefault("temperature", 23)


def _log(board, item, **fields):
    event = {"event": "remote", "board": board.uid, "id": item.id}
    event.update(fields)
    board.host.log_event(event)


def _chunks(item, script):
    data = script.get("data") if isinstance(script.get("data"), list) else []
    base = getattr(item, "captured_id", 0)
    parts = [data[i:i + CHUNK] for i in range(0, len(data), CHUNK)] or [[]]
    out = []
    for n, part in enumerate(parts):
        d = {"capturedId": base + n + 1, "data": part}
        if n == len(parts) - 1:
            d.update({k: script[k] for k in FORMAT_KEYS if k in script})
        out.append({"id": item.id, "com": 2, "data": d, "append": 0 if n == 0 else 1,
                    "done": 1 if n == len(parts) - 1 else 0})
    item.captured_id = base + len(parts)
    return out


def _learn(board, item, packet, peer):
    enable = packet.get("enable") is True
    item.state["learn"] = enable
    _log(board, item, action="learn", enable=enable, deepLearn=packet.get("deepLearn") is True,
         type=_int(packet, "type"), code=_int(packet, "code"))
    sequence = air_conditioner_remote.learning_sequence(item)
    if enable and sequence:
        air_conditioner_remote.play_sequence(board, item, peer, sequence, _chunks)
        return [{"id": item.id, "com": 4, "enable": enable}]
    script = _take_script(item)
    if enable and script:
        def play():
            if not item.state.get("learn"):
                return
            for chunk in _chunks(item, script):
                board.reply(peer, "COMM_BR_UPDATE_ITEM", {"packets": [chunk], "r": 0, "tick": board.tick()})
            _log(board, item, action="captured", count=len(script.get("data") or []))
        board.host.call_later(CAPTURE_DELAY_SECONDS, play)
    return [{"id": item.id, "com": 4, "enable": enable}]


def telegram(board, item, packet, peer):
    com = _int(packet, "com")
    if com == 3:
        data = packet.get("data")
        if not isinstance(data, list):
            _log(board, item, action="refused", reason="a key code without data")
            return []
        key = _int(packet, "keyId")
        if key:
            _codes(item)[key] = (_int(packet, "v") or 0, data)
        _log(board, item, action="send", variant="test", keyId=key, count=len(data),
             isRaw=packet.get("isRaw") is True, duration=_int(packet, "duration"))
        return [{"id": item.id, "com": 12}] + air_conditioner_remote.after_send(board, item, packet)
    if com == 5:
        key = _int(packet, "keyId")
        _log(board, item, action="send", variant="command", keyId=key, withData="data" in packet)
        known = _codes(item).get(key)
        if known is not None and known[0] == (_int(packet, "v") or 0):
            return [{"id": item.id, "com": 12}] + air_conditioner_remote.after_send(board, item, packet)
        return [{"id": item.id, "com": 6, "keyId": key}]
    if com == 4:
        return _learn(board, item, packet, peer)
    if com == 1:
        return [{"id": item.id, "com": 1, "ac": dict(air_conditioner_remote.state(item))}]
    if com == 8:
        remotes = packet.get("remotes")
        if isinstance(remotes, list):
            item.remotes_list = [r for r in remotes if isinstance(r, str)]
            _log(board, item, action="remotes", remotes=item.remotes_list)
        return []
    return None


def raw_remote_stored(board, text):
    """The file "/0:/rawRemote" arrived; returns what to add to the log line."""
    try:
        packet = json.loads(text)
    except ValueError:
        return {"error": "not JSON"}
    if not isinstance(packet, dict):
        return {"error": "not a JSON object"}
    item = board.find_item(packet.get("id"))
    if item is None or item.kind not in KINDS:
        return {"error": "no transmitter with that id"}
    com = _int(packet, "com")
    data = packet.get("data")
    if com not in (3, 6) or not isinstance(data, list):
        return {"error": "not a key code with data"}
    key = _int(packet, "keyId")
    if com == 6 and key:
        _codes(item)[key] = (_int(packet, "v") or 0, data)
    _log(board, item, action="store" if com == 6 else "send", variant="file", keyId=key, count=len(data))
    board.push_items_packets([{"id": item.id, "com": 12}] + air_conditioner_remote.after_send(board, item, packet))
    return {"remote": item.id, "count": len(data)}
