"""Colour lights ("rgb") and tunable-white lights ("zellight").

A colour light keeps one colour ("r", "g", "b"), its mode (1 one colour,
2 the colour programme), the programme's change time "swt" (ms), its colour
count "cn" (0 to 12) and 12 stored colours ("colors"). A tunable-white light
keeps "st", a brightness "br" (0 to 100) and a temperature "temp" (0 to 200).
Both take their key ("keyId", code 5) and sensor link ("sen", code 13), and
answer every telegram with the light's whole state, as a board does.

A telegram with a value of the wrong type changes nothing and is logged.
"""

KINDS = ("rgb", "zellight")

UPDATE_OUTPUT = 2
SET_KEY = 5
FULL_STATE_REQUEST = 7
SET_SENSOR = 13
RGB_UPDATE_COLOR = 15

SLOTS = 12
BLACK = {"r": 0, "g": 0, "b": 0}


def _is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def _clamp(v, low, high):
    return max(low, min(high, v))


def start(board, item):
    s = item.state
    s.setdefault("st", 0)
    if item.kind == "rgb":
        for channel in ("r", "g", "b"):
            s.setdefault(channel, 255)
        s.setdefault("mode", 1)
        s.setdefault("swt", 1000)
        s.setdefault("cn", 1)
        colors = s.get("colors")
        if not isinstance(colors, list):
            colors = []
        s["colors"] = (list(colors) + [dict(BLACK) for _ in range(SLOTS)])[:SLOTS]
    else:
        s.setdefault("br", 50)
        s.setdefault("temp", 50)


def _reject(board, item, packet, why):
    board.host.log_event({"event": "telegram", "board": board.uid,
                          "skipped": [{"packet": packet, "reason": why}]})
    return []


def _ints(packet, keys):
    """The packet's values of these keys; None when one present is no integer."""
    out = {}
    for k in keys:
        if k in packet:
            if not _is_int(packet[k]):
                return None
            out[k] = packet[k]
    return out


def _rgb_output(item, values):
    s = item.state
    for channel in ("r", "g", "b"):
        if channel in values:
            s[channel] = values[channel] & 0xFF
    if values.get("mode") in (1, 2):
        s["mode"] = values["mode"]
    if "st" in values:
        s["st"] = values["st"]
    if "swt" in values:
        s["swt"] = max(0, values["swt"])
    if "cn" in values:
        s["cn"] = _clamp(values["cn"], 0, SLOTS)


def _rgb_color(item, values):
    index = values.get("index")
    if index is None or not 0 <= index < SLOTS:
        return "no such colour slot"
    item.state["colors"][index] = {c: values.get(c, 0) & 0xFF for c in ("r", "g", "b")}
    if "cn" in values:
        item.state["cn"] = _clamp(values["cn"], 0, SLOTS)
    return None


def _white_output(item, values):
    s = item.state
    if "st" in values:
        s["st"] = values["st"]
    if "br" in values:
        s["br"] = _clamp(values["br"], 0, 100)
    if "temp" in values:
        s["temp"] = _clamp(values["temp"], 0, 200)


def telegram(board, item, packet, peer):
    com = packet.get("com")
    if com == FULL_STATE_REQUEST:
        return [item.packet()]
    if com == SET_KEY:
        values = _ints(packet, ("keyId",))
        if values is None or "keyId" not in values:
            return _reject(board, item, packet, "keyId must be an integer")
        item.state["keyId"] = values["keyId"]
        return [item.packet()]
    if com == SET_SENSOR:
        if not isinstance(packet.get("sen"), dict):
            return _reject(board, item, packet, "sen must be an object")
        item.state["sen"] = dict(packet["sen"])
        return [item.packet()]
    if item.kind == "rgb" and com == UPDATE_OUTPUT:
        values = _ints(packet, ("a", "r", "g", "b", "mode", "st", "swt", "cn"))
        if values is None:
            return _reject(board, item, packet, "a value is not an integer")
        _rgb_output(item, values)
        return [item.packet()]
    if item.kind == "rgb" and com == RGB_UPDATE_COLOR:
        values = _ints(packet, ("index", "r", "g", "b", "cn"))
        if values is None:
            return _reject(board, item, packet, "a value is not an integer")
        why = _rgb_color(item, values)
        if why:
            return _reject(board, item, packet, why)
        return [item.packet()]
    if item.kind == "zellight" and com == UPDATE_OUTPUT:
        values = _ints(packet, ("st", "br", "temp"))
        if values is None:
            return _reject(board, item, packet, "a value is not an integer")
        _white_output(item, values)
        return [item.packet()]
    return None
