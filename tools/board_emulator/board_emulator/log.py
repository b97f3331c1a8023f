"""The emulator's log: one compact JSON object a line, flushed at once.

Tests read it line by line; every line has "event" first and "t" (seconds
since start, monotonic) second.
"""

import json
import sys
import time


class JsonLog:
    def __init__(self, stream=None, path=None):
        self._own = None
        if path:
            self._own = open(path, "a", encoding="utf-8", buffering=1)
            self.stream = self._own
        else:
            self.stream = stream or sys.stdout
        self._t0 = time.monotonic()

    def write(self, event):
        if self.stream is None:
            return
        line = {"event": event.get("event", "note"), "t": round(time.monotonic() - self._t0, 3)}
        line.update((k, v) for k, v in event.items() if k != "event")
        try:
            self.stream.write(json.dumps(line, separators=(",", ":"), ensure_ascii=False, default=repr) + "\n")
            self.stream.flush()
        except (OSError, ValueError):
            self.stream = None  # the reader went away; the board keeps answering

    def close(self):
        if self._own:
            self._own.close()
            self._own = None
        self.stream = None
