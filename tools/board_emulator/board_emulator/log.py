"""The emulator's log: one compact JSON object a line, flushed at once.

Tests read it line by line; every line has "event" first and "t" (seconds
since start, monotonic) second.

Keys and passwords never reach the log, wherever they travel: a board's key
("pk"), an alarm or Wi-Fi password ("pass"), a user's password or token, in
frame bodies, broker headers and the JSON files a board receives (its item
database lists every board's key and every alarm password). Their values are
written as HIDDEN; everything else is logged as it travels.
"""

import json
import sys
import time

HIDDEN = "<hidden>"
SECRET_FIELDS = frozenset(("pk", "pass", "password", "token", "privateKey"))
# Names that hold a secret only as text ("key" is also a transfer's number
# and a key fob's button code).
SECRET_TEXT_FIELDS = frozenset(("key",))


def redact(value):
    """A copy of value with every secret field hidden; value itself is untouched."""
    if isinstance(value, dict):
        out = {}
        for k, v in value.items():
            if (k in SECRET_FIELDS and v not in (None, "")) or (k in SECRET_TEXT_FIELDS and isinstance(v, str)):
                out[k] = HIDDEN
            else:
                out[k] = redact(v)
        return out
    if isinstance(value, list):
        return [redact(v) for v in value]
    return value


def redact_text(text):
    """A file's or a body's text: a JSON one holding secrets is written again without them."""
    if not isinstance(text, str) or not text.lstrip().startswith(("{", "[")):
        return text
    try:
        parsed = json.loads(text)
    except ValueError:
        return text
    hidden = redact(parsed)
    return text if hidden == parsed else json.dumps(hidden, separators=(",", ":"), ensure_ascii=False)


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
        line.update((k, redact(v)) for k, v in event.items() if k != "event")
        if "text" in line:
            line["text"] = redact_text(line["text"])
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
