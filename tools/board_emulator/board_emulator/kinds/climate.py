"""Thermostats, thermostatic controllers, evaporative coolers and touch-key panels.

The thermostat reads a temperature and a humidity that drift over time; each
new reading is pushed to the client and filed as a row of the board's item
log (what the client's history chart shows), and its calibration offsets
shift what it reads. The thermostatic controller measures a value that its
output drives toward the set point and switches the output by itself while
automatic control is on. The cooler takes its setting and plays its timed
start (a status now, the next one when the timer ends). The touch-key panel
keeps its LED colours, brightness and the scenes of its keys.
"""

import math
import time

FULL_STATE = 7
CAL_TEMP, CAL_HUM = 1, 3
THC_UPDATE = 1
WAC_UPDATE, WAC_TIMER = 2, 11
TK_OPTIONS, TK_SCENE, TK_LONG_SCENE = 1, 2, 4

KINDS = ("thermostat", "th_control", "wac", "touch_key")

# Seconds between two readings of the thermostat and of the controller.
THERMOSTAT_PERIOD = 30.0
CONTROLLER_PERIOD = 5.0
# Rows of history a thermostat starts with (one every half hour).
HISTORY_ROWS = 48
# The log keeps this many rows of each thermostat, the newest last.
LOG_ROWS = 500
# The cooler's timed statuses: 4 wets the pads (pump only), 5 runs slow, 6 fast.
WAC_STATUS = {0: {"st": 0, "pump": 0}, 4: {"st": 0, "pump": 1}, 5: {"st": 1, "speed": 0, "pump": 1},
              6: {"st": 1, "speed": 1, "pump": 1}}


def _is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def _is_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)


def _skip(board, item, packet, reason):
    board.host.log_event({"event": "telegram", "board": board.uid,
                          "skipped": [{"packet": packet, "reason": reason}]})
    return []


def _epoch(board, item):
    """Seconds since the epoch on the emulator's clock: the wall time the item
    started plus the host time passed since (tests move the host clock)."""
    return int(item.wall_start + (board.host.now() - item.host_start))


def reading(item, t):
    """The thermostat's reading at host time t (seconds), calibration included."""
    s = item.state
    temp = 23.0 + 2.5 * math.sin(t / 600.0) + 0.4 * math.sin(t / 47.0) + s.get("tempCal", 0)
    hum = 45.0 + 12.0 * math.sin(t / 900.0 + 1.0) + 1.5 * math.sin(t / 61.0) + s.get("humCal", 0)
    return {"temp": round(temp, 1), "hum": round(max(1.0, min(99.0, hum)), 1), "valid": True}


def _log(board, item):
    row = {"id": item.id, "t": _epoch(board, item), "temp": item.state["temp"], "hum": item.state["hum"]}
    board.logs.append(row)
    mine = [i for i, r in enumerate(board.logs) if r.get("id") == item.id]
    if len(mine) > LOG_ROWS:
        del board.logs[mine[0]]


def _mode(item):
    """(humidity, "reducer" / "increaser" / "both") from the item's options, else
    from its state's "isHumidity" and "type"."""
    opts = item.options or {}
    s = item.state
    return bool(opts.get("is_humidity", s.get("isHumidity", False))), opts.get("type", s.get("type", "reducer"))


def _controller_step(item):
    """The measured value moves toward the set point while the output works and
    drifts back otherwise; automatic control switches the output at the band."""
    s = item.state
    humidity, kind = _mode(item)
    tol = s.get("tolerance", 0.5)
    lo, hi = s.get("minValue", 23.0), s.get("maxValue", 27.0)
    env = s.get("env", 25.0)
    reducing = kind == "reducer" or (kind == "both" and env > hi)
    if s.get("st") == 1:
        env += -0.3 if reducing else 0.3
    else:
        env += 0.2 if kind != "increaser" else -0.2
    env = max(0.0 if humidity else -20.0, min(100.0 if humidity else 60.0, env))
    s["env"] = round(env, 1)
    if s.get("isEnable") == 1:
        if kind == "both":
            if env > hi + tol / 2 or env < lo - tol / 2:
                s["st"] = 1
            elif lo + tol / 2 <= env <= hi - tol / 2:
                s["st"] = 0
        elif kind == "increaser":
            s["st"] = 1 if env < hi - tol / 2 else (0 if env >= hi + tol / 2 else s.get("st", 0))
        else:
            s["st"] = 1 if env > hi + tol / 2 else (0 if env <= hi - tol / 2 else s.get("st", 0))


def start(board, item):
    if item.kind == "thermostat":
        item.wall_start = time.time()
        item.host_start = board.host.now()
        # A day of history, a row every half hour, unless the description gave some.
        if not any(r.get("id") == item.id for r in board.logs):
            now = board.host.now()
            for k in range(HISTORY_ROWS, 0, -1):
                past = reading(item, now - k * 1800.0)
                board.logs.append({"id": item.id, "t": _epoch(board, item) - k * 1800,
                                   "temp": past["temp"], "hum": past["hum"]})
        item.state.update(reading(item, board.host.now()))
        _log(board, item)

        def step():
            item.state.update(reading(item, board.host.now()))
            _log(board, item)
            board.push_items([item])
            item.live_timer = board.host.call_later(THERMOSTAT_PERIOD, step)

        item.live_timer = board.host.call_later(THERMOSTAT_PERIOD, step)
    elif item.kind == "th_control":
        def tick():
            before = (item.state.get("st"), item.state.get("env"))
            _controller_step(item)
            if (item.state.get("st"), item.state.get("env")) != before:
                board.push_items([item])
            item.live_timer = board.host.call_later(CONTROLLER_PERIOD, tick)

        item.live_timer = board.host.call_later(CONTROLLER_PERIOD, tick)


def _thermostat(board, item, p, com):
    if com == FULL_STATE:
        item.state.update(reading(item, board.host.now()))
        return [item.packet()]
    if com not in (CAL_TEMP, CAL_HUM):
        return None
    key = "tempCal" if com == CAL_TEMP else "humCal"
    limit = 5 if com == CAL_TEMP else 20
    value = p.get(key)
    if not _is_num(value) or value != int(value) or abs(value) > limit:
        return _skip(board, item, p, "%s must be a whole number from -%d to %d" % (key, limit, limit))
    item.state[key] = int(value)
    item.state.update(reading(item, board.host.now()))
    return [item.packet()]


def _th_control(board, item, p):
    if not (_is_int(p.get("st")) and _is_int(p.get("isEnable")) and _is_num(p.get("minValue"))
            and _is_num(p.get("maxValue")) and _is_num(p.get("tolerance"))):
        return _skip(board, item, p, "st, isEnable (integers), minValue, maxValue, tolerance (numbers) expected")
    if p["minValue"] > p["maxValue"] and _mode(item)[1] == "both":
        return _skip(board, item, p, "minValue above maxValue")
    item.state.update({"st": 1 if p["st"] == 1 else 0, "isEnable": 1 if p["isEnable"] == 1 else 0,
                       "minValue": float(p["minValue"]), "maxValue": float(p["maxValue"]),
                       "tolerance": float(p["tolerance"])})
    return [item.packet()]


def _wac(board, item, p, com):
    if com == WAC_UPDATE:
        if not all(_is_int(p.get(k)) for k in ("st", "speed", "pump")):
            return _skip(board, item, p, "st, speed, pump (integers) expected")
        item.state.update({"st": p["st"], "speed": p["speed"], "pump": p["pump"]})
        return [item.packet()]
    if com == WAC_TIMER:
        status, nxt, timer = p.get("status"), p.get("nextStatus"), p.get("timer")
        if not (status in WAC_STATUS and nxt in WAC_STATUS and _is_int(timer) and 0 <= timer <= 3600000):
            return _skip(board, item, p, "status, nextStatus (0, 4, 5 or 6) and timer (ms) expected")
        item.state.update(WAC_STATUS[status])
        pending = getattr(item, "wac_timer", None)
        if pending is not None:
            pending.cancel()

        def fire():
            item.wac_timer = None
            item.state.update(WAC_STATUS[nxt])
            board.push_items([item])

        item.wac_timer = board.host.call_later(timer / 1000.0, fire)
        return [item.packet()]
    return None


def _colour(v):
    return isinstance(v, dict) and all(_is_int(v.get(c)) for c in ("r", "g", "b"))


def _touch_key(board, item, p, com):
    s = item.state
    if com == TK_OPTIONS:
        if not (_is_int(p.get("config")) and 0 <= p["config"] <= 5 and all(_colour(p.get(k)) for k in
                ("onColor", "offColor", "logoColor")) and _is_int(p.get("keyBrightness"))
                and _is_int(p.get("logoBrightness")) and isinstance(p.get("all"), bool)):
            return _skip(board, item, p, "config, colours {r, g, b}, brightness (integers) and all expected")
        for k in ("onColor", "offColor", "logoColor"):
            s[k] = {c: p[k][c] & 255 for c in ("r", "g", "b")}
        s["keyBrightness"] = max(0, min(100, p["keyBrightness"]))
        s["logoBrightness"] = max(0, min(100, p["logoBrightness"]))
        return [item.packet()]
    if com in (TK_SCENE, TK_LONG_SCENE):
        key, scene = p.get("key"), p.get("scene")
        if not (_is_int(key) and 1 <= key <= 8 and _is_int(scene)):
            return _skip(board, item, p, "key (1 to 8) and scene (integers) expected")
        scenes = [dict(e) for e in s.get("scenes", []) if isinstance(e, dict)]
        entry = next((e for e in scenes if e.get("key") == key), None)
        if entry is None:
            entry = {"key": key, "scene": 0, "longScene": 0}
            scenes.append(entry)
        entry["scene" if com == TK_SCENE else "longScene"] = scene
        s["scenes"] = sorted(scenes, key=lambda e: e["key"])
        return [item.packet()]
    return None


def telegram(board, item, packet, peer):
    com = packet.get("com")
    if item.kind == "thermostat":
        return _thermostat(board, item, packet, com)
    if item.kind == "th_control" and com == THC_UPDATE:
        return _th_control(board, item, packet)
    if item.kind == "wac":
        return _wac(board, item, packet, com)
    if item.kind == "touch_key":
        return _touch_key(board, item, packet, com)
    return None
