"""The emulator's log: one compact JSON object a line, flushed at once.

Every line has "event" first and "t" (seconds since start) second. Request
handler threads write concurrently, so writes are serialised. Lines marked as
console lines (the ready line, the sign-in codes) also go to standard output
when the log itself goes to a file.
"""

import json
import sys
import threading
import time


class JsonLog:
    def __init__(self, path=None):
        self._lock = threading.Lock()
        self._own = open(path, "a", encoding="utf-8", buffering=1) if path else None
        self.stream = self._own or sys.stdout
        self._console = sys.stdout if self._own else None
        self._t0 = time.monotonic()

    def _line(self, event):
        line = {"event": event.get("event", "note"), "t": round(time.monotonic() - self._t0, 3)}
        line.update((k, v) for k, v in event.items() if k != "event")
        return json.dumps(line, separators=(",", ":"), ensure_ascii=False, default=repr) + "\n"

    def write(self, event, console=False):
        text = self._line(event)
        with self._lock:
            for stream in (self.stream, self._console if console else None):
                if stream is None:
                    continue
                try:
                    stream.write(text)
                    stream.flush()
                except (OSError, ValueError):
                    if stream is self.stream:
                        self.stream = None  # the reader went away; keep serving
                    else:
                        self._console = None

    def close(self):
        with self._lock:
            if self._own:
                self._own.close()
                self._own = None
            self.stream = None
