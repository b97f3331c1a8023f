"""Requests and replies as the handlers see them, and the parsing of what
arrives: query, URL-encoded and multipart forms, JSON bodies.

Error replies follow the cloud's forms: 401 {"message"}, 403/422/500
{"message", "errors": {field: [texts]}}, 503 {"message"}.
"""

import json
import re
import urllib.parse
from email.message import Message

MAX_BODY = 64 * 1024 * 1024


class Reply:
    __slots__ = ("status", "body", "content_type", "headers", "note", "chunked", "truncate", "hold")

    def __init__(self, status, body=b"", content_type="application/json", headers=None, note=None,
                 chunked=False, truncate=False, hold=None):
        self.status = status
        self.body = body
        self.content_type = content_type
        self.headers = headers or {}
        self.note = note
        self.chunked = chunked  # sent without a Content-Length
        # Failure modes of a download: `truncate` sends the first half of the
        # body and closes the connection; `hold` (a threading.Event) sends the
        # first half and the rest only once the event is set (in parts).
        self.truncate = truncate
        self.hold = hold


def json_text(value):
    """Compact JSON with every non-ASCII character escaped (as \\uXXXX): the
    client decodes a reply by the charset its Content-Type names, ISO-8859-1
    when it names none, and pure ASCII reads the same either way."""
    return json.dumps(value, ensure_ascii=True, separators=(",", ":"))


def json_reply(value, status=200):
    body = json_text(value).encode("ascii")
    return Reply(status, body, "application/json")


def bytes_reply(data, content_type="application/octet-stream"):
    return Reply(200, bytes(data), content_type)


class ApiError(Exception):
    """A refusal in the cloud's error form."""

    def __init__(self, status, errors=None, message=None):
        super().__init__(message or "status %d" % status)
        self.status = status
        self.errors = errors
        self.message = message

    def reply(self):
        body = {"message": self.message or _DEFAULT_MESSAGES.get(self.status, "Error")}
        if self.status in (403, 422, 500):
            body["errors"] = self.errors if self.errors is not None else {}
        return json_reply(body, self.status)


_DEFAULT_MESSAGES = {
    400: "Bad request.", 401: "Unauthenticated.", 403: "Forbidden.", 404: "Not found.",
    405: "Method not allowed.", 413: "Request too large.", 422: "The given data was invalid.",
    500: "Server error.", 501: "Not emulated.", 503: "Service unavailable.",
}


def invalid(field, text):
    return ApiError(422, {field: [text]})


class UploadedFile:
    __slots__ = ("field", "filename", "content_type", "data")

    def __init__(self, field, filename, content_type, data):
        self.field = field
        self.filename = filename
        self.content_type = content_type
        self.data = data


def base_name(filename):
    """The last part of a file name that arrived from outside: no folders, no
    control characters, never "." or ".." or empty."""
    name = re.split(r"[\\/]", filename or "")[-1]
    name = "".join(c for c in name if ord(c) >= 32 and c != "\x7f").strip()
    if name in ("", ".", ".."):
        name = "file"
    return name[:200]


class Request:
    """One call: server name, method, path, URL parameters, fields, body."""

    def __init__(self, server, method, raw_path, headers, body):
        self.server = server
        self.method = method
        self.headers = headers  # email.message.Message-like (case-insensitive get)
        self.body = body
        split = urllib.parse.urlsplit(raw_path)
        self.raw_path = split.path
        self.segments = [urllib.parse.unquote(s) for s in split.path.split("/") if s]
        self.path = "/" + "/".join(self.segments)
        self.query = urllib.parse.parse_qs(split.query, keep_blank_values=True)
        self.raw_query = split.query
        self.form = {}
        self.files = []
        self.json = None
        self.json_error = None
        self.endpoint = None
        self.url_params = []
        self.account = None  # set by the authorisation step (an account's token)
        self.guest_link = None  # or this (a guest's token)
        self.token_owner = None
        auth = headers.get("Authorization")
        self.bearer = None
        self.has_authorization = auth is not None
        if auth is not None and auth.startswith("Bearer "):
            self.bearer = auth[len("Bearer "):].strip()
        self._parse_body()

    # --- body ---
    def _parse_body(self):
        ctype = self.headers.get("Content-Type") or ""
        msg = Message()
        msg["Content-Type"] = ctype
        mime = msg.get_content_type()
        if not self.body:
            return
        if mime == "multipart/form-data":
            boundary = msg.get_param("boundary")
            if not boundary:
                raise ApiError(400, message="multipart body without boundary")
            self._parse_multipart(self.body, boundary.encode("latin-1"))
        elif mime == "application/x-www-form-urlencoded":
            self.form = urllib.parse.parse_qs(self.body.decode("utf-8", "replace"), keep_blank_values=True)
        else:
            # The client sends JSON bodies as application/json, or as text/plain
            # when the call goes without authorisation headers.
            try:
                self.json = json.loads(self.body.decode("utf-8"))
            except (UnicodeDecodeError, ValueError) as err:
                self.json_error = str(err)

    def _parse_multipart(self, body, boundary):
        delim = b"--" + boundary
        pos = body.find(delim)
        if pos < 0:
            raise ApiError(400, message="multipart body without its boundary")
        pos += len(delim)
        while True:
            if body[pos:pos + 2] == b"--":
                return
            eol = body.find(b"\r\n", pos)
            if eol < 0:
                raise ApiError(400, message="unterminated multipart body")
            start = eol + 2
            end = body.find(b"\r\n" + delim, start)
            if end < 0:
                raise ApiError(400, message="unterminated multipart part")
            self._add_part(body[start:end])
            pos = end + 2 + len(delim)

    def _add_part(self, part):
        head_end = part.find(b"\r\n\r\n")
        if head_end < 0:
            head, data = part, b""
        else:
            head, data = part[:head_end], part[head_end + 4:]
        try:
            head_text = head.decode("utf-8")
        except UnicodeDecodeError:
            head_text = head.decode("latin-1")
        headers = Message()
        for line in head_text.split("\r\n"):
            if ":" in line:
                k, v = line.split(":", 1)
                headers[k.strip()] = v.strip()
        name = headers.get_param("name", header="content-disposition")
        filename = headers.get_filename()
        if isinstance(name, tuple):  # RFC 2231 form
            name = name[2]
        if name is None:
            return
        if filename is None:
            self.form.setdefault(name, []).append(data.decode("utf-8", "replace"))
        else:
            self.files.append(UploadedFile(name, base_name(filename),
                                           headers.get("Content-Type", ""), data))

    # --- parameters ---
    def param(self, name):
        """A parameter from the query, the form or a JSON object body; None when absent."""
        for source in (self.query, self.form):
            if name in source and source[name]:
                return source[name][0]
        if isinstance(self.json, dict) and name in self.json:
            return self.json[name]
        return None

    def text(self, name, required=True):
        value = self.param(name)
        if value is None:
            if required:
                raise invalid(name, "The %s field is required." % name)
            return None
        if not isinstance(value, str):
            value = json.dumps(value) if not isinstance(value, (int, float)) else str(value)
        return value

    def integer(self, name, required=True):
        value = self.param(name)
        if value is None:
            if required:
                raise invalid(name, "The %s field is required." % name)
            return None
        if isinstance(value, bool):
            raise invalid(name, "The %s must be an integer." % name)
        if isinstance(value, int):
            return value
        if isinstance(value, str) and re.fullmatch(r"-?\d{1,18}", value.strip()):
            return int(value.strip())
        raise invalid(name, "The %s must be an integer." % name)

    def file(self, field):
        for f in self.files:
            if f.field == field:
                return f
        return None
