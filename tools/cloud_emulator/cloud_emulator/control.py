"""Control messages: how a test steers a running emulator.

With --control-stdin the emulator reads one JSON object a line from standard
input. Each message is answered by a log line {"event": "control", "cmd": ...,
"ok": true}, or "ok": false with "error".

  {"cmd": "override", "path": "/api/synchronization", "status": 503,
   "body": {"message": "updating"}, "times": 1}
      answer matching calls with this status and body instead of handling them.
      "body" is any JSON value (sent as JSON; null sends "null"), or give "text"
      for a body sent as it is (text/plain). Optional: "server" ("main" or
      "second"; default both), "method", "prefix": true (also paths below
      "path", e.g. with URL parameters), "times" (default 1; 0 = until cleared),
      "headers" ({name: text}). The first matching override is used.
      Replies that a client must survive, instead of "body" or "text":
      "deep": N     N nested lists, "[[[...]]]" (application/json);
      "size": N     a JSON object {"msg": "ok", "pad": "xxx..."} of exactly N bytes;
      "patch": {..} the real handler answers and this object is merged into
                    its JSON reply (objects key by key, anything else replaced),
                    e.g. {"user": {"mobile": "<22 digits>"}}; "status" is then
                    the handler's own.
      "chunked": true sends the body in chunks without a Content-Length, so
      a client learns its size only while it arrives.
  {"cmd": "clearOverrides"}
  {"cmd": "clock", "now": "2024-03-05 17:02:09"}    fix the server's clock
      (file names, "dateTime", ticket times); "now": null follows real time again
  {"cmd": "expireCodes"}                             every sign-in code sent so far runs out
  {"cmd": "guestLink", "uuid": "...", "building_id": 7, "name": "Guest",
   "confirm": false, "expired": false}               add or replace a guest link
  {"cmd": "confirmGuest", "uuid": "..."}             the administrator confirms it
  {"cmd": "staffAnswer", "ticket_id": 3, "message": "text", "user_name": "Support"}
      the support staff answer a ticket (the building's badge counts it)
  {"cmd": "set", "mqttVersion": 4, "brokerSettings": {...}, "appVersion": {...},
   "messages": [...], "helps": {...}}                replace any of these values
  {"cmd": "messagePicture", "name": "a b.png", "data": "<Base64>", "mode": null, "chunked": false}
      serve these bytes at /images/messages/<name> (without "data": forget the
      picture). "mode" is a failure mode: "truncate" sends half of the bytes
      and closes the connection, "corrupt" sends bytes no image decoder takes,
      "hold" sends half and the rest only after "releasePictures" (then
      in eight parts, 50 ms apart, as a slow link would). "chunked":
      true sends without a Content-Length (the size is unknown to the client).
  {"cmd": "releasePictures"}                         held picture downloads go on
  {"cmd": "stop"}                                    stop as on SIGTERM
"""

import base64
import binascii
import json
import threading

from cloud_emulator import endpoints
from cloud_emulator.api import tickets
from cloud_emulator.api.pictures import MODES, plain_name
from cloud_emulator.state import FixtureError, make_guest_link
from cloud_emulator.wire import Reply, json_text


# The largest generated body ("deep", "size"): enough to pass any client
# limit worth testing, small enough for the emulator's memory.
MAX_GENERATED = 256 * 1024 * 1024


class ControlError(ValueError):
    pass


def _is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


class Override:
    def __init__(self, msg):
        path = msg.get("path")
        if not isinstance(path, str) or not path:
            raise ControlError("'path' must be a non-empty text")
        self.path = "/" + "/".join(s for s in path.split("/") if s)
        self.prefix = bool(msg.get("prefix", False))
        self.server = msg.get("server")
        if self.server is not None and self.server not in endpoints.SERVERS:
            raise ControlError("'server' must be one of %s" % ", ".join(endpoints.SERVERS))
        self.method = msg.get("method")
        if self.method is not None and not isinstance(self.method, str):
            raise ControlError("'method' must be a text")
        self.status = msg.get("status", 200)
        if not _is_int(self.status) or not 100 <= self.status <= 599:
            raise ControlError("'status' must be an HTTP status code")
        self.times = msg.get("times", 1)
        if not _is_int(self.times) or self.times < 0:
            raise ControlError("'times' must be 0 (until cleared) or more")
        headers = msg.get("headers", {})
        if not isinstance(headers, dict) or not all(isinstance(v, str) for v in headers.values()):
            raise ControlError("'headers' must map names to texts")
        self.headers = headers
        self.chunked = bool(msg.get("chunked", False))
        self.patch = None
        kinds = [k for k in ("body", "text", "deep", "size", "patch") if k in msg]
        if len(kinds) > 1:
            raise ControlError("give one of 'body', 'text', 'deep', 'size' or 'patch'")
        self.content_type = "application/json"
        if "text" in msg:
            if not isinstance(msg["text"], str):
                raise ControlError("'text' must be a text")
            self.body = msg["text"].encode("utf-8")
            self.content_type = "text/plain; charset=utf-8"
        elif "deep" in msg:
            depth = msg["deep"]
            if not _is_int(depth) or not 1 <= depth <= MAX_GENERATED:
                raise ControlError("'deep' must be 1 to %d" % MAX_GENERATED)
            self.body = b"[" * depth + b"]" * depth
        elif "size" in msg:
            size = msg["size"]
            frame = b'{"msg":"ok","pad":""}'
            if not _is_int(size) or not len(frame) <= size <= MAX_GENERATED:
                raise ControlError("'size' must be %d to %d" % (len(frame), MAX_GENERATED))
            self.body = frame[:-2] + b"x" * (size - len(frame)) + frame[-2:]
        elif "patch" in msg:
            if not isinstance(msg["patch"], dict):
                raise ControlError("'patch' must be an object")
            self.patch = msg["patch"]
            self.body = b""
        else:
            self.body = json_text(msg.get("body", {})).encode("ascii")

    def matches(self, req):
        if self.server is not None and self.server != req.server:
            return False
        if self.method is not None and self.method.upper() != req.method:
            return False
        return req.path == self.path or (self.prefix and req.path.startswith(self.path + "/"))


class Overrides:
    def __init__(self):
        self._lock = threading.Lock()
        self._list = []

    def add(self, override):
        with self._lock:
            self._list.append(override)

    def clear(self):
        with self._lock:
            self._list.clear()

    def take(self, req):
        """The reply of the first override that matches, counting it once."""
        with self._lock:
            for o in self._list:
                if o.matches(req):
                    if o.times:
                        o.times -= 1
                        if o.times == 0:
                            self._list.remove(o)
                    if o.patch is not None:
                        return o
                    return Reply(o.status, o.body, o.content_type, dict(o.headers), note="override",
                                 chunked=o.chunked)
        return None


def merge(value, patch):
    """The value with the patch laid over it: objects key by key, anything else replaced."""
    if not isinstance(value, dict) or not isinstance(patch, dict):
        return patch
    merged = dict(value)
    for k, v in patch.items():
        merged[k] = merge(value.get(k), v) if k in value else v
    return merged


def patched(override, reply):
    """A handler's JSON reply with an override's patch merged in."""
    try:
        value = json.loads(reply.body.decode("utf-8"))
    except ValueError:
        return reply  # not JSON: nothing to patch
    body = json_text(merge(value, override.patch)).encode("ascii")
    return Reply(reply.status, body, "application/json", dict(reply.headers, **override.headers),
                 note="override", chunked=override.chunked)


def apply(emulator, msg):
    """Carries out one control message; raises ControlError when it is refused."""
    if not isinstance(msg, dict):
        raise ControlError("a control message is a JSON object")
    cmd = msg.get("cmd")
    state = emulator.state
    if cmd == "override":
        emulator.overrides.add(Override(msg))
    elif cmd == "clearOverrides":
        emulator.overrides.clear()
    elif cmd == "clock":
        now = msg.get("now")
        if now is not None and not isinstance(now, str):
            raise ControlError("'now' must be a date-time text or null")
        try:
            emulator.set_clock(now)
        except ValueError as err:
            raise ControlError(str(err)) from err
    elif cmd == "expireCodes":
        with state.lock:
            emulator.codes.clear()
    elif cmd == "guestLink":
        try:
            link = make_guest_link({k: v for k, v in msg.items() if k != "cmd"}, "guestLink")
        except FixtureError as err:
            raise ControlError(str(err)) from err
        with state.lock:
            state.put_guest_link(link)
            state.save_if_changed()
    elif cmd == "confirmGuest":
        with state.lock:
            link = state.guest_link(msg.get("uuid"))
            if link is None:
                raise ControlError("no guest link %r" % (msg.get("uuid"),))
            link["confirmed"] = True
            state.changed()
            state.save_if_changed()
    elif cmd == "staffAnswer":
        ticket_id, text = msg.get("ticket_id"), msg.get("message")
        if not _is_int(ticket_id) or not isinstance(text, str):
            raise ControlError("staffAnswer needs 'ticket_id' (integer) and 'message' (text)")
        with state.lock:
            if not tickets.staff_answer(emulator, ticket_id, text, str(msg.get("user_name", "Support"))):
                raise ControlError("no ticket %d" % ticket_id)
            state.save_if_changed()
    elif cmd == "set":
        allowed = {"mqttVersion": int, "brokerSettings": dict, "appVersion": dict, "messages": list,
                   "helps": dict}
        keys = set(msg) - {"cmd"}
        if not keys or not keys <= set(allowed):
            raise ControlError("set takes %s" % ", ".join(sorted(allowed)))
        for k in keys:
            if not isinstance(msg[k], allowed[k]) or isinstance(msg[k], bool):
                raise ControlError("'%s' must be of type %s" % (k, allowed[k].__name__))
        with state.lock:
            for k in keys:
                state.data[k] = msg[k]
            state.changed()
            state.save_if_changed()
    elif cmd == "messagePicture":
        name, data = msg.get("name"), msg.get("data")
        if not isinstance(name, str) or not plain_name(name):
            raise ControlError("'name' must be one plain file name")
        if data is not None and not isinstance(data, str):
            raise ControlError("'data' must be Base64 text")
        mode = msg.get("mode")
        if mode not in MODES:
            raise ControlError("'mode' must be one of %s" % ", ".join(str(m) for m in MODES))
        try:
            raw = None if data is None else base64.b64decode(data, validate=True)
        except (binascii.Error, ValueError) as err:
            raise ControlError("'data' is not Base64: %s" % err) from err
        emulator.pictures.put(name, raw, mode, bool(msg.get("chunked", False)))
    elif cmd == "guestSession":
        buid, sid, name = msg.get("building_user_id"), msg.get("id"), msg.get("name")
        if not _is_int(buid) or not isinstance(sid, str) or not isinstance(name, str):
            raise ControlError("guestSession needs 'building_user_id' (integer), 'id' and 'name' (texts)")
        with state.lock:
            sessions = state.data.setdefault("guestSessions", {}).setdefault(str(buid), [])
            sessions[:] = [s for s in sessions if s.get("id") != sid] + [{"id": sid, "name": name}]
            state.changed()
            state.save_if_changed()
    elif cmd == "pushQrCode":
        buid, bid = msg.get("building_user_id"), msg.get("building_id")
        if not _is_int(buid) or not _is_int(bid):
            raise ControlError("pushQrCode needs 'building_user_id' and 'building_id' (integers)")
        if emulator.broker is None:
            raise ControlError("no broker: start with --broker")
        code = msg.get("uuid")
        if not isinstance(code, str) or not code:
            raise ControlError("pushQrCode needs 'uuid' (text)")
        emulator.broker.publish("server/building/%d" % bid,
                                json.dumps({"command": 21, "value": json.dumps(
                                    {"building_user_id": buid, "uuid": code})}))
    elif cmd == "releasePictures":
        emulator.pictures.release_all()
    elif cmd == "stop":
        emulator.request_stop("control")
    else:
        raise ControlError("unknown cmd %r" % (cmd,))
