"""The emulator as a child process, and HTTPS calls to it that trust only its
test authority (as the client does)."""

import http.client
import json
import os
import select
import signal
import ssl
import subprocess
import sys
import tempfile
import time
import urllib.parse
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.dirname(HERE)
SCRIPT = os.path.join(TOOL, "emulate.py")
SAMPLE = os.path.join(TOOL, "sample_account.json")
REPO_FIXTURE = os.path.join(os.path.dirname(os.path.dirname(TOOL)), "tests", "data", "account.json")
WAIT = 10.0  # upper bound for any one answer; the exchanges take milliseconds


class EmulatorProcess:
    def __init__(self, *extra, account=SAMPLE, data_dir=None, listen="127.0.0.1:0"):
        self.dir = tempfile.TemporaryDirectory(prefix="cloud-emulator-test-")
        self.data = data_dir or os.path.join(self.dir.name, "data")
        self.ca = os.path.join(self.dir.name, "ca.pem")
        args = [sys.executable, SCRIPT, "--listen", listen, "--data", self.data,
                "--ca-cert", self.ca, "--control-stdin", *extra]
        if account:
            args += ["--account", account]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.lines = []
        self._buf = b""
        ready = self.wait_for(lambda e: e["event"] == "ready")
        self.servers = ready["servers"]
        self.context = ssl.create_default_context(cafile=self.ca)

    def _read_line(self, deadline):
        while b"\n" not in self._buf:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.proc.stdout], [], [], left)[0]:
                raise AssertionError("no log line in time; log so far: %s" % self.lines)
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            if not chunk:
                raise AssertionError("emulator ended: %s" % self.proc.stderr.read().decode())
            self._buf += chunk
        line, self._buf = self._buf.split(b"\n", 1)
        event = json.loads(line)
        self.lines.append(event)
        return event

    def wait_for(self, pred, start=0):
        for event in self.lines[start:]:
            if pred(event):
                return event
        deadline = time.monotonic() + WAIT
        while True:
            event = self._read_line(deadline)
            if pred(event):
                return event

    def control(self, msg):
        mark = len(self.lines)
        self.proc.stdin.write((json.dumps(msg) + "\n").encode())
        self.proc.stdin.flush()
        return self.wait_for(lambda e: e["event"] == "control", start=mark)

    def call(self, path, params=None, server="main", method="POST", token=None, body=None,
             files=None, fields=None, host=None):
        """(status, body bytes). params go in the query; body is a JSON value;
        files [(field, filename, bytes)] and fields {name: text} make a multipart body."""
        info = self.servers[server]
        conn = http.client.HTTPSConnection(host or info["host"], info["port"], context=self.context, timeout=WAIT)
        url = path + ("?" + urllib.parse.urlencode(params) if params else "")
        headers = {}
        payload = None
        if token is not None:
            headers.update({"Authorization": "Bearer " + token, "Accept": "application/json"})
        if files is not None or fields is not None:
            boundary = uuid.uuid4().hex
            parts = []
            for name, value in (fields or {}).items():
                parts.append(b"--%s\r\nContent-Disposition: form-data; name=\"%s\"\r\n\r\n%s\r\n"
                             % (boundary.encode(), name.encode(), value.encode()))
            for field, filename, data in files or []:
                parts.append(b"--%s\r\nContent-Disposition: form-data; name=\"%s\"; filename=\"%s\"\r\n"
                             b"Content-Type: text/txt\r\n\r\n" % (boundary.encode(), field.encode(), filename.encode())
                             + data + b"\r\n")
            payload = b"".join(parts) + b"--%s--\r\n" % boundary.encode()
            headers["Content-Type"] = "multipart/form-data; boundary=" + boundary
        elif body is not None:
            payload = json.dumps(body).encode()
            headers["Content-Type"] = "application/json; charset=utf-8"
        conn.request(method, url, body=payload, headers=headers)
        reply = conn.getresponse()
        data = reply.read()
        conn.close()
        return reply.status, data

    def call_json(self, *args, **kwargs):
        status, data = self.call(*args, **kwargs)
        return status, json.loads(data) if data else None

    def stop(self):
        """SIGTERM, then the exit code; the log lines written until the end are read."""
        if self.proc.stdout.closed:
            return self.proc.returncode
        code = None
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                code = self.proc.wait(WAIT)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        else:
            code = self.proc.returncode
        rest = self._buf + self.proc.stdout.read()
        self._buf = b""
        for raw in rest.splitlines():
            if raw.strip():
                self.lines.append(json.loads(raw))
        for stream in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            stream.close()
        return code

    def cleanup(self):
        self.stop()
        self.dir.cleanup()
