"""The alarm panel.

It keeps "status" (0 disarmed, 1 armed), its timing settings, its zones
({"id", "status"}, taken from the item's "sensors" option when the
description gives no zones), the faulty ports and the learned key fobs, and
reports them whole after each telegram. Arming with no zone in is refused
(the state is reported unchanged); with an "enableDelay" the panel reports
"delayCounter" and arms when the delay has run. Zone faults come from the
control channel (setItem with "faults"). Learning is switched by the panel's
SECURITY_ENABLE_LEARN (or the main board's COMM_SYS_SET_REMOTE with "learn"
0); every switch writes {"event": "alarmLearn", "item", "learn"} to the log,
and the fobs pressed meanwhile arrive with the control's captureRemote.
Every arming and disarming is written to the item event log of the
building's main board ({"id", "t", "st"}, answered to COMM_SYS_GET_LOGS), as
a board keeps it for the panel's log.
"""

import time

FULL_STATE = 7
SET, SAVE_REMOTE, GET_REMOTES, DELETE_REMOTE, ENABLE_LEARN = 4, 13, 14, 15, 21

KINDS = ("security",)

_SETTINGS = ("enableDelay", "alarmOff", "guardTime", "delayCounter")


def _is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def _skip(board, packet, reason):
    board.host.log_event({"event": "telegram", "board": board.uid,
                          "skipped": [{"packet": packet, "reason": reason}]})
    return []


def start(board, item):
    s = item.state
    s.setdefault("status", 0)
    for key in _SETTINGS:
        s.setdefault(key, 0)
    s.setdefault("alarm", False)
    s.setdefault("faults", [])
    s.setdefault("remotes", [])
    if not s.get("zones"):
        zones = []
        for z in item.options.get("sensors") or []:
            if isinstance(z, dict) and _is_int(z.get("sensor_id")):
                zones.append({"id": z["sensor_id"], "status": 1 if z.get("status") == 1 else 0})
        s["zones"] = zones
    item.learning = 0
    item.arm_timer = None
    item.wall_start = time.time()
    item.host_start = board.host.now()


def _set_status(board, item, status):
    """The panel's state changes; a change is a row of the main board's log."""
    s = item.state
    if s["status"] == status:
        return
    s["status"] = status
    main = next((b for b in board.building_boards() if b.config.main), board)
    # Seconds since the epoch on the emulator's clock (tests move the host clock).
    t = int(item.wall_start + (board.host.now() - item.host_start))
    main.logs.append({"id": item.id, "t": t, "st": status})


def _zones(p):
    zones = p.get("zones")
    if not isinstance(zones, list):
        return None
    out = []
    for z in zones:
        if not (isinstance(z, dict) and _is_int(z.get("id")) and z.get("status") in (0, 1)):
            return None
        out.append({"id": z["id"], "status": z["status"]})
    return out


def _set_learning(board, item, learn):
    item.learning = learn
    board.host.log_event({"event": "alarmLearn", "board": board.uid, "item": item.id, "learn": learn})


def _set(board, item, p):
    zones = _zones(p)
    if p.get("status") not in (0, 1) or zones is None or not all(_is_int(p.get(k)) for k in _SETTINGS) \
            or not isinstance(p.get("alarm"), bool):
        return _skip(board, p, "malformed SECURITY_SET")
    s = item.state
    s["zones"] = zones
    for key in ("enableDelay", "alarmOff", "guardTime"):
        s[key] = p[key]
    s["alarm"] = p["alarm"]
    if getattr(item, "arm_timer", None) is not None:
        item.arm_timer.cancel()
        item.arm_timer = None
    if p["status"] == 0:
        _set_status(board, item, 0)
        s["delayCounter"] = 0
    elif any(z["status"] == 1 for z in zones):
        delay = max(0, p["enableDelay"])
        if delay == 0:
            _set_status(board, item, 1)
        else:
            s["delayCounter"] = delay

            def arm():
                item.arm_timer = None
                _set_status(board, item, 1)
                s["delayCounter"] = 0
                board.push_items([item])

            item.arm_timer = board.host.call_later(delay, arm)
    # Arming with every zone out is refused: the state goes back unchanged.
    return [item.packet()]


def telegram(board, item, packet, peer):
    com = packet.get("com")
    s = item.state
    if com == SET:
        return _set(board, item, packet)
    if com == ENABLE_LEARN:
        if packet.get("learn") not in (0, 1):
            return _skip(board, packet, "'learn' must be 0 or 1")
        _set_learning(board, item, packet["learn"])
        return []
    if com == SAVE_REMOTE:
        if not all(_is_int(packet.get(k)) for k in ("code", "enableKey", "disableKey")) \
                or not isinstance(packet.get("name"), str):
            return _skip(board, packet, "malformed SAVE_REMOTE")
        remotes = [r for r in s["remotes"] if r.get("code") != packet["code"]]
        remotes.append({"index": len(remotes) + 1, "code": packet["code"], "name": packet["name"],
                        "enableKey": packet["enableKey"], "disableKey": packet["disableKey"]})
        s["remotes"] = remotes
        return [{"id": item.id, "remotes": remotes}]
    if com == DELETE_REMOTE:
        if not _is_int(packet.get("code")):
            return _skip(board, packet, "malformed DELETE_REMOTE")
        s["remotes"] = [r for r in s["remotes"] if r.get("code") != packet["code"]]
        return [{"id": item.id, "remotes": s["remotes"]}]
    if com == GET_REMOTES:
        return [{"id": item.id, "remotes": s["remotes"]}]
    if com == FULL_STATE:
        return [item.packet()]
    return _skip(board, packet, "telegram code not emulated")


def _set_remote(board, body, peer):
    """The main board's own learning switch: "learn" 0 ends every panel's learning."""
    learn = body.get("learn")
    if learn not in (0, 1):
        return "'learn' must be 0 or 1"
    for b in [board] + [x for x in board.building_boards() if x is not board]:
        for item in b.items.values():
            if item.kind in KINDS and getattr(item, "learning", 0) != learn:
                _set_learning(b, item, learn)
    board.reply(peer, "COMM_SYS_SET_REMOTE", {"learn": learn, "r": 0, "tick": board.tick(),
                                              "user": body.get("user", 0)})
    return None


FRAMES = {"COMM_SYS_SET_REMOTE": _set_remote}
