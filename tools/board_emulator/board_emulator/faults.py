"""Drop rules: frames the emulator pretends were lost, to exercise retry paths.

A rule is a JSON object:
  "dir"     "in" (frames received) or "out" (frames sent); default "out"
  "type"    command type name, e.g. "COMM_FTP_FILE_DATA"; required
  "kind"    file-data frames only: 0 or 1; optional
  "offset"  file-data frames only: the frame's offset; optional
  "skip"    let this many matching frames pass before dropping; default 0
  "times"   how many matching frames to drop; default 1; 0 drops every one
"""

from board_emulator import commands


class RuleError(ValueError):
    pass


class DropRule:
    def __init__(self, obj):
        if not isinstance(obj, dict):
            raise RuleError("a drop rule must be a JSON object")
        unknown = set(obj) - {"dir", "type", "kind", "offset", "skip", "times"}
        if unknown:
            raise RuleError("unknown drop-rule key(s): %s" % ", ".join(sorted(unknown)))
        self.dir = obj.get("dir", "out")
        if self.dir not in ("in", "out"):
            raise RuleError("drop rule 'dir' must be \"in\" or \"out\"")
        self.type = obj.get("type")
        if not isinstance(self.type, str) or not commands.is_known(self.type):
            raise RuleError("drop rule 'type' must be a command type name")
        for k in ("kind", "offset", "skip", "times"):
            v = obj.get(k)
            if v is not None and (not isinstance(v, int) or isinstance(v, bool) or v < 0):
                raise RuleError("drop rule %r must be a non-negative integer" % k)
        self.kind = obj.get("kind")
        self.offset = obj.get("offset")
        self.skip = obj.get("skip", 0)
        self.times = obj.get("times", 1)
        self.dropped = 0

    def spent(self):
        return self.times != 0 and self.dropped >= self.times

    def matches(self, direction, type_name, meta):
        if self.spent() or direction != self.dir or type_name != self.type:
            return False
        meta = meta or {}
        if self.kind is not None and meta.get("kind") != self.kind:
            return False
        if self.offset is not None and meta.get("offset") != self.offset:
            return False
        if self.skip > 0:
            self.skip -= 1
            return False
        self.dropped += 1
        return True

    def describe(self):
        out = {"dir": self.dir, "type": self.type}
        for k in ("kind", "offset"):
            if getattr(self, k) is not None:
                out[k] = getattr(self, k)
        out["times"] = self.times
        return out


class Faults:
    def __init__(self):
        self.rules = []

    def add(self, obj):
        rule = DropRule(obj)
        self.rules.append(rule)
        return rule

    def clear(self):
        self.rules = []

    def should_drop(self, direction, type_name, meta=None):
        for rule in self.rules:
            if rule.matches(direction, type_name, meta):
                return True
        return False
