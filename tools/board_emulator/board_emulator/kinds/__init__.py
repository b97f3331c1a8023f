"""What each kind of emulated item does with its telegrams.

A family of kinds lives in its own module of this package and is named in
FAMILIES below. A module may define:

  KINDS      the kind names (the description's "kind" of an item) it plays
  telegram(board, item, packet, peer)
             a telegram for one of its items. Returns the packets to report
             back (a list, may be empty), or None to leave the telegram to the
             board's plain rule (the state codes update the state, 7 reports).
  start(board, item)
             called once per item when its board starts (timers for live
             readings go here, through board.host.call_later / board.host.now).
  FRAMES     {"COMM_...": handler(board, body, peer)} for frames of its own
             (schedules, ...); a handler returns None or a text saying why
             nothing was done, like the board's own handlers.

Items whose kind no module claims keep the plain rule.
"""

import importlib

# Module names of the families, one per line so families are added without
# touching each other's lines.
FAMILIES = (
    "lights",
    "appliances",
    "colour",
    "meters",
    "climate",
    "alarm",
    "remotes",
    "air_conditioner_remote",
    "pixel",
    "music",
    "zone_sound",
)

_by_kind = {}
_frames = {}


def _register(module):
    for kind in getattr(module, "KINDS", ()):
        if kind in _by_kind:
            raise RuntimeError("kind %r is played by two modules" % kind)
        _by_kind[kind] = module
    for name, handler in getattr(module, "FRAMES", {}).items():
        if name in _frames:
            raise RuntimeError("frame %s is handled by two modules" % name)
        _frames[name] = handler


for _name in FAMILIES:
    _register(importlib.import_module("board_emulator.kinds." + _name))


def telegram(board, item, packet, peer):
    module = _by_kind.get(item.kind)
    if module is None or not hasattr(module, "telegram"):
        return None
    return module.telegram(board, item, packet, peer)


def start(board, item):
    module = _by_kind.get(item.kind)
    if module is not None and hasattr(module, "start"):
        module.start(board, item)


def frames():
    return dict(_frames)
