"""Sockets, shutters, doors and locks, fan coils and air conditioners, the
generator transfer switch.

  outlet        "com" 2 switches (not while protected; after the delay when
                one is set), 3 protects, 10 sets the delay; reports st, delay,
                volt, protected.
  curtain       "com" 2 with "state" 2 opens, 1 closes, 3 stops: the shutter
                reports its motion at once (a full-state request while it
                travels reports it again) and "state" 0 once the travel time
                has passed or it is stopped; these, with "timer", are all a
                shutter reports. "com" 1 sets the travel time. The travel
                time starts as the state's "timer", else the item's option
                "timer" read as the client reads it (travel_time).
  door          "com" 2: 2 opens (st 2), 1 closes (st 1), 3 stops.
  door_lock     "com" 11: the lock output goes to "status" and back to
                "nextStatus" after "timer" milliseconds; reports st each time.
  fan_coil, air_conditioner, thermostatic_controller
                "com" 1 and 2 set st, mode, speed, minTemp, maxTemp, auto;
                while on, the room temperature drifts one degree a minute
                towards the middle of the wanted band.
  ats           "com" 2 sets st, standbyTimeout, startCount; a manual start
                (st 2) returns to off once the standby time has passed.
"""

import math

KINDS = ("outlet", "curtain", "door", "door_lock", "fan_coil", "air_conditioner",
         "thermostatic_controller", "ats")

FAN_COILS = ("fan_coil", "air_conditioner", "thermostatic_controller")
FULL_STATE_REQUEST = 7
ROOM_DRIFT_SECONDS = 60.0


def _int(packet, key):
    v = packet.get(key)
    return v if isinstance(v, int) and not isinstance(v, bool) else None


DEFAULT_TRAVEL_MS = 500
MAX_TRAVEL_MS = 2147483647


def travel_time(options):
    """A shutter's travel time in milliseconds from its options, by the
    client's rule: the option "timer" as a whole number (a real number is
    cut to its whole part), 500 when it is missing, no number, below zero or
    beyond a 32-bit integer."""
    v = options.get("timer") if isinstance(options, dict) else None
    if isinstance(v, bool) or not isinstance(v, (int, float)):
        return DEFAULT_TRAVEL_MS
    if isinstance(v, float) and not math.isfinite(v):
        return DEFAULT_TRAVEL_MS
    ms = int(v)
    return ms if 0 <= ms <= MAX_TRAVEL_MS else DEFAULT_TRAVEL_MS


def _cancel(item, name):
    timer = getattr(item, name, None)
    if timer is not None:
        timer.cancel()
    setattr(item, name, None)


def _later(board, item, name, seconds, fn):
    """One pending timer of this name per item; a new one replaces it."""
    _cancel(item, name)

    def fire():
        setattr(item, name, None)
        fn()
    setattr(item, name, board.host.call_later(max(0.0, seconds), fire))


def _outlet(board, item, packet, com):
    s = item.state
    if com == 3 and _int(packet, "protected") is not None:
        s["protected"] = packet["protected"]
    elif com == 10 and _int(packet, "delay") is not None:
        s["delay"] = max(0, packet["delay"])
    elif com == 2 and _int(packet, "st") is not None:
        if s.get("protected", 0) == 1:
            return [item.packet()]  # a protected socket does not switch
        want = packet["st"]
        delay = s.get("delay", 0)
        if want and delay > 0:
            def switch_on():
                s["st"] = want
                board.push_items([item])
            _later(board, item, "delay_timer", delay / 1000.0, switch_on)
            return [item.packet()]
        _cancel(item, "delay_timer")
        s["st"] = want
    elif com != FULL_STATE_REQUEST:
        return None
    return [item.packet()]


def _curtain(board, item, packet, com):
    s = item.state
    if com == 1 and _int(packet, "timer") is not None:
        s["timer"] = max(0, packet["timer"])
        return [{"id": item.id, "timer": s["timer"]}]
    if com == 2 and _int(packet, "state") in (1, 2, 3):
        motion = packet["state"]
        if motion == 3:
            _cancel(item, "motion_timer")
            s["state"] = 0
            return [{"id": item.id, "state": 0}]
        s["state"] = motion

        def arrived():
            s["state"] = 0
            board.push_items([item])
        _later(board, item, "motion_timer", s.get("timer", DEFAULT_TRAVEL_MS) / 1000.0, arrived)
        return [{"id": item.id, "state": motion}]
    if com == FULL_STATE_REQUEST:
        return [item.packet()]
    return None


def _door(board, item, packet, com):
    if com == 2 and _int(packet, "state") in (1, 2, 3):
        if packet["state"] != 3:
            item.state["st"] = packet["state"]
        return [{"id": item.id, "st": item.state["st"]}]
    if com == FULL_STATE_REQUEST:
        return [item.packet()]
    return None


def _door_lock(board, item, packet, com):
    if com == 11 and _int(packet, "status") is not None:
        item.state["st"] = packet["status"]
        after, back = _int(packet, "timer"), _int(packet, "nextStatus")
        if after is not None and back is not None:
            def release():
                item.state["st"] = back
                board.push_items([item])
            _later(board, item, "pulse_timer", after / 1000.0, release)
        return [item.packet()]
    if com == FULL_STATE_REQUEST:
        return [item.packet()]
    return None


def _fan_coil(board, item, packet, com):
    s = item.state
    if com in (1, 2):
        for key in ("st", "mode", "speed", "minTemp", "maxTemp", "auto"):
            v = _int(packet, key)
            if v is not None:
                s[key] = v
        top = max(0, s.get("maxSpeed", 10))
        s["speed"] = min(max(0, s.get("speed", 0)), top)
    elif com != FULL_STATE_REQUEST:
        return None
    return [item.packet()]


def _drift(board, item):
    s = item.state
    if s.get("st") == 1:
        middle = (s.get("minTemp", 23) + s.get("maxTemp", 27)) // 2
        temp = s.get("temp", 25)
        if temp != middle:
            s["temp"] = temp + (1 if middle > temp else -1)
            board.push_items([item])
    board.host.call_later(ROOM_DRIFT_SECONDS, lambda: _drift(board, item))


def _ats(board, item, packet, com):
    s = item.state
    if com == 2:
        for key in ("st", "standbyTimeout", "startCount"):
            v = _int(packet, key)
            if v is not None:
                s[key] = v
        if s.get("st") == 2:
            def standby_over():
                if s.get("st") == 2:
                    s["st"] = 0
                    board.push_items([item])
            _later(board, item, "standby_timer", s.get("standbyTimeout", 600000) / 1000.0, standby_over)
        else:
            _cancel(item, "standby_timer")
    elif com != FULL_STATE_REQUEST:
        return None
    return [item.packet()]


_PLAYERS = {"outlet": _outlet, "curtain": _curtain, "door": _door, "door_lock": _door_lock, "ats": _ats}
for _kind in FAN_COILS:
    _PLAYERS[_kind] = _fan_coil


def telegram(board, item, packet, peer):
    return _PLAYERS[item.kind](board, item, packet, packet.get("com"))


def start(board, item):
    if item.kind == "curtain" and _int(item.state, "timer") is None:
        item.state["timer"] = travel_time(getattr(item, "options", {}))
    if item.kind in FAN_COILS:
        board.host.call_later(ROOM_DRIFT_SECONDS, lambda: _drift(board, item))
