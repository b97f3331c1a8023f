"""LED strips ("pixel") and stair lighting ("stair").

Both keep an output ("st", "br", "r", "g", "b"), set by code 2, and settings
set by the configuration telegram (code 1): "sensorState", "stepDelay",
"timeout", "deactiveTime", "on_br", "off_br", "on_color", "off_color",
"effect" (an index below "effectsCount") and, for a strip, "programMode" and
the program choices "defaultProgram", "startProgram", "endProgram". A strip's
light programs are the files of its folder "/0:/Pixel_<id>/" (uploaded over
the file channel, or given in the description's "files"): code 4 lists them
in pages of "pageSize" {"programs": [{"id", "name"}], "append", "done"}, code
22 plays one (the answer carries "com" 22 and "pId"), code 23 deletes one and
lists again. Every other answer is the item's whole state.

A telegram with a value of the wrong type changes nothing and is logged.
"""

import json

from board_emulator.files import PathError

KINDS = ("pixel", "stair")

CONFIG_OUTPUT = 1
UPDATE_OUTPUT = 2
GET_PROGRAMS = 4
FULL_STATE_REQUEST = 7
PLAY_PROGRAM = 22
DELETE_PROGRAM = 23

INT_SETTINGS = ("sensorState", "stepDelay", "timeout", "deactiveTime", "on_br", "off_br",
                "on_color", "off_color", "effect")
PROGRAM_CHOICES = ("defaultProgram", "startProgram", "endProgram")


def _is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def folder(item):
    return "/0:/Pixel_%d" % item.id


def start(board, item):
    s = item.state
    defaults = {"st": 0, "br": 100, "r": 255, "g": 255, "b": 255, "sensorState": 0,
                "stepDelay": 5, "timeout": 10000, "deactiveTime": 0, "on_br": 100, "off_br": 0,
                "on_color": 0xFFFFFFFF, "off_color": 0xFF000000, "effect": 0, "effectsCount": 8}
    if item.kind == "pixel":
        defaults.update({"programMode": False, "defaultProgram": "", "startProgram": "",
                         "endProgram": ""})
    for k, v in defaults.items():
        s.setdefault(k, v)


def _reject(board, item, packet, why):
    board.host.log_event({"event": "telegram", "board": board.uid,
                          "skipped": [{"packet": packet, "reason": why}]})
    return []


def read_program(data):
    """The program object of a stored file (trailing zero bytes and anything
    after the last "}" ignored); None when it is no program."""
    end = data.rfind(b"}")
    if end < 0:
        return None
    try:
        obj = json.loads(data[:end + 1].decode("utf-8").strip())
    except ValueError:
        return None
    return obj if isinstance(obj, dict) and isinstance(obj.get("name"), str) else None


def programs(board, item):
    """[{"id", "name"}] of the strip's program files, by file name."""
    out = []
    try:
        entries = board.store.list_folder(folder(item))
    except PathError:
        return out
    for e in entries:
        if e["folder"]:
            continue
        obj = read_program(board.store.get(folder(item) + "/" + e["name"]) or b"")
        if obj is not None:
            out.append({"id": e["name"], "name": obj["name"]})
    return out


def _list(board, item, peer):
    from board_emulator.board import pages
    listed = programs(board, item)
    for append, done, chunk in pages(listed, board.settings["pageSize"]):
        board.reply(peer, "COMM_BR_UPDATE_ITEM",
                    {"packets": [{"id": item.id, "programs": chunk, "append": append, "done": done}],
                     "r": 0, "tick": board.tick()})
    return []


def telegram(board, item, packet, peer):
    com = packet.get("com")
    s = item.state
    if com == FULL_STATE_REQUEST:
        return [item.packet()]
    if com == UPDATE_OUTPUT:
        values = {k: packet[k] for k in ("st", "br", "r", "g", "b") if k in packet}
        if not all(_is_int(v) for v in values.values()):
            return _reject(board, item, packet, "an output value is no integer")
        for k, v in values.items():
            s[k] = v & 0xFF if k in ("r", "g", "b") else v
        return [item.packet()]
    if com == CONFIG_OUTPUT:
        ints = {k: packet[k] for k in INT_SETTINGS if k in packet}
        if not all(_is_int(v) for v in ints.values()):
            return _reject(board, item, packet, "a setting is no integer")
        if "effect" in ints and not 0 <= ints["effect"] < s.get("effectsCount", 0):
            return _reject(board, item, packet, "no such effect")
        s.update(ints)
        if item.kind == "pixel":
            if "programMode" in packet:
                if not isinstance(packet["programMode"], bool):
                    return _reject(board, item, packet, "programMode is no boolean")
                s["programMode"] = packet["programMode"]
            for k in PROGRAM_CHOICES:
                if isinstance(packet.get(k), str):
                    s[k] = packet[k]
        return [item.packet()]
    if item.kind != "pixel":
        return None
    if com == GET_PROGRAMS:
        return _list(board, item, peer)
    if com in (PLAY_PROGRAM, DELETE_PROGRAM):
        pid = packet.get("pId")
        if not isinstance(pid, str) or not pid:
            return _reject(board, item, packet, "no program id")
        try:
            path = folder(item) + "/" + pid
            exists = board.store.exists(path)
        except PathError:
            return _reject(board, item, packet, "a bad program id")
        if not exists:
            return _reject(board, item, packet, "no such program")
        if com == DELETE_PROGRAM:
            board.store.delete(path)
            return _list(board, item, peer)
        s["st"] = 1
        s["playing"] = pid
        return [{"id": item.id, "com": PLAY_PROGRAM, "pId": pid}, item.packet()]
    return None
