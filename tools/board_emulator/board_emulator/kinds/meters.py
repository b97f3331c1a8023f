"""Meters, the voltage manager and the GSM module.

The multimeter, the lux meter, the distance meter and the voltage manager
read live values that drift over time (timers armed in start(); the
multimeter and the lux meter push their new readings to the client, the
distance meter and the voltage manager are polled by the client's dialogs).
Each takes its settings telegram and reports its whole state back. The GSM
module answers USSD codes with a "result" text and keeps its SIM card's
Internet switch; its state question (code 4) is the board's own.
"""

import math

FULL_STATE = 7
METER_CONFIG = 1          # multimeter, lux meter, distance meter: settings
VOLT_HIGH, VOLT_LOW, VOLT_READ = 3, 4, 17
GSM_CONFIG, GSM_USSD = 2, 5
MAINS = 220

KINDS = ("multimeter", "lux_meter", "range_meter", "power", "gsm")

# Seconds between two readings of each live kind, and whether the new reading
# is pushed to the client or waits for its poll.
LIVE = {"multimeter": (2.0, True), "lux_meter": (5.0, True), "range_meter": (1.0, False), "power": (3.0, False)}

# What the network answers to the operators' charge inquiries.
CHARGE = {"*555*1*2#": "Irancell: your balance is 125,000 Rials",
          "*140*11#": "Mci: your balance is 98,500 Rials",
          "*140#": "Rightel: your balance is 47,250 Rials"}


def _is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def _is_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)


def _skip(board, item, packet, reason):
    board.host.log_event({"event": "telegram", "board": board.uid,
                          "skipped": [{"packet": packet, "reason": reason}]})
    return []


def reading(item, t):
    """The live reading of the item at host time t (seconds), from its state."""
    s = item.state
    if item.kind == "multimeter":
        top = s.get("max_display") if _is_num(s.get("max_display")) and s.get("max_display") > 0 else 100.0
        return {"val": round(top * (0.5 + 0.3 * math.sin(t / 7.0)), 3)}
    if item.kind == "lux_meter":
        return {"lux": int(max(0, min(100, 50 + 40 * math.sin(t / 60.0) + s.get("offset", 0))))}
    if item.kind == "range_meter":
        return {"distance": int(150 + 100 * math.sin(t / 5.0))}
    if item.kind == "power":
        line = int(round(MAINS + 12 * math.sin(t / 11.0)))
        in_use = 1 if s.get("low", 180) <= line <= s.get("high", 250) else 2
        return {"line": line, "main": float(line), "backup": 224.0, "powerInUse": in_use}
    return {}


def start(board, item):
    live = LIVE.get(item.kind)
    if live is None:
        return
    interval, push = live
    item.state.update(reading(item, board.host.now()))

    def step():
        item.state.update(reading(item, board.host.now()))
        if push:
            board.push_items([item])
        item.live_timer = board.host.call_later(interval, step)

    item.live_timer = board.host.call_later(interval, step)


def _multimeter(board, item, p):
    if not (_is_int(p.get("type")) and _is_int(p.get("ac")) and _is_num(p.get("range"))
            and _is_num(p.get("max")) and _is_num(p.get("max_display"))):
        return _skip(board, item, p, "type, ac (integers), range, max, max_display (numbers) expected")
    item.state.update({"type": p["type"], "ac": p["ac"], "range": float(p["range"]), "max": float(p["max"]),
                       "max_display": float(p["max_display"])})
    return [item.packet()]


def _lux(board, item, p):
    if not _is_int(p.get("offset")) or not -20 <= p["offset"] <= 20:
        return _skip(board, item, p, "offset must be an integer from -20 to 20")
    item.state["offset"] = p["offset"]
    item.state.update(reading(item, board.host.now()))
    return [item.packet()]


def _range(board, item, p):
    if not (_is_int(p.get("min")) and _is_int(p.get("max")) and isinstance(p.get("auto"), bool)
            and isinstance(p.get("output"), bool) and _is_int(p.get("timeout"))):
        return _skip(board, item, p, "min, max, timeout (integers), auto, output (booleans) expected")
    lo, hi = sorted((max(0, min(400, p["min"])), max(0, min(400, p["max"]))))
    item.state.update({"min": lo, "max": hi, "auto": p["auto"], "output": p["output"],
                       "timeout": max(0, p["timeout"])})
    return [item.packet()]


def _power(board, item, p, com):
    if com == VOLT_READ:
        item.state.update(reading(item, board.host.now()))
        return [item.packet()]
    volt = p.get("volt")
    if not _is_int(volt) or volt < 0:
        return _skip(board, item, p, "volt must be a non-negative integer")
    if com == VOLT_HIGH:
        item.state["high"] = MAINS + volt
    else:
        item.state["low"] = MAINS - volt
    return [item.packet()]


def _gsm(board, item, p, com):
    if com == GSM_USSD:
        code, cancel = p.get("ussd"), p.get("cancel")
        if not isinstance(code, str) or cancel not in (0, 1):
            return _skip(board, item, p, "ussd (text) and cancel (0 or 1) expected")
        if cancel == 1:
            result = CHARGE.get(code, "Unknown charge code " + code)
        elif code.startswith("*") and code.endswith("#"):
            result = "Code %s: done" % code
        else:
            result = "Invalid USSD code"
        item.state["result"] = result
        return [{"id": item.id, "com": GSM_USSD, "result": result}]
    if com == GSM_CONFIG:
        enable = p.get("enableInternet")
        if enable not in (0, 1) or isinstance(enable, bool):
            return _skip(board, item, p, "enableInternet must be 0 or 1")
        item.state["enableInternet"] = enable
        board.gsm["enableInternet"] = enable
        return [{"id": item.id, "enableInternet": enable}]
    return None


def telegram(board, item, packet, peer):
    com = packet.get("com")
    if com == FULL_STATE and item.kind in LIVE:
        item.state.update(reading(item, board.host.now()))
        return [item.packet()]
    if item.kind == "multimeter" and com == METER_CONFIG:
        return _multimeter(board, item, packet)
    if item.kind == "lux_meter" and com == METER_CONFIG:
        return _lux(board, item, packet)
    if item.kind == "range_meter" and com == METER_CONFIG:
        return _range(board, item, packet)
    if item.kind == "power" and com in (VOLT_HIGH, VOLT_LOW, VOLT_READ):
        return _power(board, item, packet, com)
    if item.kind == "gsm":
        return _gsm(board, item, packet, com)
    return None
