"""Air conditioners driven through an infrared transmitter.

The transmitters themselves are played by remotes.py, which hands this
module two things:

  after_send(board, item, packet)
      an air-conditioner code ("ac" true in a "com" 3 or 5 key code): the unit
      takes the state the code names ("mode", "fan", "temp", "swing", "st"),
      kept as the item's state "ac", and reports it as "com" 1 {"ac"} after
      the acknowledgement. Returns the packets to add.
  learning_sequence(item)
      the item's state "captures": a list of scripted captures (each like the
      single "capture" of remotes.py), played one after the other while learn
      mode stays on, one every CAPTURE_STEP_SECONDS; the air-conditioner
      learning wizards take 18 in a row (off, on, then 17 to 32 degrees). The
      list is taken out of the state so it is never reported.

The state report keys: "valid" (always true), "temp", "mode", "fan", "st"
and "on" (both the power), "swing".
"""

# No kind of its own: the transmitters' kinds belong to remotes.py.
KINDS = ()
CAPTURE_STEP_SECONDS = 1.0
DEFAULT_STATE = {"valid": True, "temp": 24, "mode": 1, "fan": 0, "st": 0, "on": False, "swing": False}


def _whole(value):
    return isinstance(value, int) and not isinstance(value, bool)


def state(item):
    """The unit's state as the transmitter reports it."""
    ac = item.state.get("ac")
    if not isinstance(ac, dict):
        ac = dict(DEFAULT_STATE)
        item.state["ac"] = ac
    return ac


def after_send(board, item, packet):
    if packet.get("ac") is not True:
        return []
    ac = dict(state(item))
    for key in ("mode", "fan", "temp"):
        if _whole(packet.get(key)):
            ac[key] = packet[key]
    if _whole(packet.get("st")):
        ac["st"] = 1 if packet["st"] else 0
        ac["on"] = bool(packet["st"])
    if isinstance(packet.get("swing"), bool):
        ac["swing"] = packet["swing"]
    ac["valid"] = True
    item.state["ac"] = ac
    board.host.log_event({"event": "remote", "board": board.uid, "id": item.id, "action": "ac",
                          "temp": ac["temp"], "mode": ac["mode"], "fan": ac["fan"], "on": ac["on"]})
    return [{"id": item.id, "com": 1, "ac": dict(ac)}]


def learning_sequence(item):
    scripts = item.state.pop("captures", None)
    if isinstance(scripts, list):
        item.capture_sequence = [s for s in scripts if isinstance(s, dict)]
    return getattr(item, "capture_sequence", None)


def play_sequence(board, item, peer, scripts, chunks):
    """Plays the scripted captures one by one while learn mode stays on;
    `chunks(item, script)` makes one capture's report packets."""
    def play(index):
        if not item.state.get("learn") or index >= len(scripts):
            return
        for chunk in chunks(item, scripts[index]):
            board.reply(peer, "COMM_BR_UPDATE_ITEM", {"packets": [chunk], "r": 0, "tick": board.tick()})
        board.host.log_event({"event": "remote", "board": board.uid, "id": item.id, "action": "captured",
                              "count": len(scripts[index].get("data") or []), "index": index})
        board.host.call_later(CAPTURE_STEP_SECONDS, lambda: play(index + 1))
    board.host.call_later(CAPTURE_STEP_SECONDS, lambda: play(0))


def wizard_captures(base=0x20):
    """Eighteen distinct coded captures: the unit off, on at 16 degrees, then
    17 to 32 degrees (the hand-learning wizard's order)."""
    timing = {"isRaw": False, "freq": 38000, "bits": 48, "header": [4400, 4400], "one": [540, 1620],
              "zero": [540, 540], "footer": [540], "hasFooter": True}
    out = [dict(timing, data=[0xB2, 0x4D, 0x7B, 0x84, 0xE0, 0x1F])]
    for degrees in range(16, 33):
        out.append(dict(timing, data=[0xB2, 0x4D, 0xBF, 0x40, base + degrees - 16, 0xFF - degrees]))
    return out
