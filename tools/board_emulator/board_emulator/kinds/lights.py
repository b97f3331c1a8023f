"""Switched lights, dimmers, fans and amplifier switches.

Each takes its switching telegram (code 2), a wall key (5) and a presence
sensor binding (13) and reports its whole state back. A switched light also
keeps its weekly schedules by name: the list (29), one in full (26), save (27)
and delete (28). Every answer holds "schedule" with the "list" of names; the
answer to 26 also holds the whole record of the schedule asked for.
"""

SWITCH, SET_KEY, FULL_STATE, SET_SENSOR = 2, 5, 7, 13
SCHEDULE, SAVE_SCHEDULE, DELETE_SCHEDULE, ALL_SCHEDULES = 26, 27, 28, 29

KINDS = ("swl", "dimmer", "fan", "audio_power")

_STEP_KEYS = ("sen", "type", "sign", "minutes", "key", "st")
_SENSOR_KEYS = {"swl": ("id", "st", "timeout"), "fan": ("id", "st", "timeout"),
                "dimmer": ("id", "st", "timeout", "on_br", "off_br")}


def _is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def start(board, item):
    if item.kind == "swl":
        item.schedules = {}  # name -> the record as saved, in saving order


def _schedules(item):
    if not hasattr(item, "schedules"):
        item.schedules = {}
    return item.schedules


def _name_list(item):
    # The board keeps schedules for every switched light: the answer says so.
    return {"id": item.id, "hasSchedule": True, "schedule": {"list": list(_schedules(item))}}


def _valid_step(step):
    return isinstance(step, dict) and all(_is_int(step.get(k)) for k in _STEP_KEYS)


def _valid_schedule(p):
    return (isinstance(p.get("name"), str) and p["name"] != "" and isinstance(p.get("isOn"), bool)
            and isinstance(p.get("hasNext"), bool) and _is_int(p.get("days"))
            and _valid_step(p.get("first")) and _valid_step(p.get("next")))


def _skip(board, item, packet, reason):
    board.host.log_event({"event": "telegram", "board": board.uid,
                          "skipped": [{"packet": packet, "reason": reason}]})
    return []


def telegram(board, item, packet, peer):
    com = packet.get("com")
    if com == SWITCH:
        st = packet.get("st")
        if st not in (0, 1):
            return _skip(board, item, packet, "st must be 0 or 1")
        br = packet.get("br")
        if item.kind == "dimmer" and not _is_int(br):
            return _skip(board, item, packet, "br must be an integer")
        item.state["st"] = st
        if item.kind == "dimmer":
            item.state["br"] = max(0, min(100, br))
        return [item.packet()]
    if com == SET_KEY and item.kind != "audio_power":
        if not _is_int(packet.get("keyId")):
            return _skip(board, item, packet, "keyId must be an integer")
        item.state["keyId"] = packet["keyId"]
        return [item.packet()]
    if com == SET_SENSOR and item.kind in _SENSOR_KEYS:
        sen = packet.get("sen")
        keys = _SENSOR_KEYS[item.kind]
        if not isinstance(sen, dict) or not all(_is_int(sen.get(k)) for k in keys):
            return _skip(board, item, packet, "sen must hold the integers " + ", ".join(keys))
        item.state["sen"] = {k: sen[k] for k in keys}
        return [item.packet()]
    if item.kind == "swl" and com in (SCHEDULE, SAVE_SCHEDULE, DELETE_SCHEDULE, ALL_SCHEDULES):
        schedules = _schedules(item)
        if com == ALL_SCHEDULES:
            return [_name_list(item)]
        if com == SAVE_SCHEDULE:
            if not _valid_schedule(packet):
                return _skip(board, item, packet, "not a whole schedule")
            schedules[packet["name"]] = {k: packet[k] for k in
                                         ("name", "isOn", "first", "next", "days", "hasNext")}
            return [_name_list(item)]
        name = packet.get("name")
        if not isinstance(name, str):
            return _skip(board, item, packet, "name must be a text")
        if com == DELETE_SCHEDULE:
            schedules.pop(name, None)
            return [_name_list(item)]
        if name not in schedules:
            return [_name_list(item)]
        # One schedule in full still carries the names, as every schedule
        # answer of a board does.
        answer = _name_list(item)
        answer["schedule"] = dict(schedules[name], list=list(schedules))
        return [answer]
    return None
