"""Command line, the two HTTPS listeners, request dispatch, the request log,
control input and the main loop.

The main server and the second server listen on two ports of loopback
addresses (one listener each), so the client reaches them through its two host
settings exactly as it reaches the maker's two servers. Every request is
handled with the state lock held, one at a time; connections are served by
their own threads so that kept-alive connections never block each other.
"""

import argparse
import datetime
import ipaddress
import json
import os
import signal
import ssl
import sys
import threading
import time
import traceback
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from cloud_emulator import control, endpoints, masking, tls
from cloud_emulator.api.pictures import Pictures
from cloud_emulator.api.registry import HANDLERS
from cloud_emulator.log import JsonLog
from cloud_emulator.state import MOBILE_RE, FixtureError, State
from cloud_emulator.wire import MAX_BODY, ApiError, Request
import cloud_emulator.api  # noqa: F401  (registers the handlers)

# Headers that never reach the log: credentials and cookies.
_HIDDEN_HEADERS = {"authorization", "cookie", "proxy-authorization"}
CONNECTION_TIMEOUT = 30.0
# The longest a held download waits for its release, and how the rest then
# comes: in parts, this many seconds apart.
HOLD_TIMEOUT = 60.0
HOLD_PARTS = 8
HOLD_PAUSE = 0.05


def _loopback_v4(host):
    try:
        addr = ipaddress.ip_address(host)
    except ValueError:
        return False
    return addr.version == 4 and addr.is_loopback


def _host_port(text):
    host, sep, port = text.rpartition(":")
    if not sep or not port.isdigit() or int(port) > 65535:
        raise argparse.ArgumentTypeError("%r is not HOST:PORT" % text)
    if not _loopback_v4(host):
        raise argparse.ArgumentTypeError("%s is not a loopback address (127.0.0.0/8)" % host)
    return host, int(port)


class Emulator:
    def __init__(self, options, state, log):
        self.options = options
        self.state = state
        self.log = log
        self.overrides = control.Overrides()
        self.pictures = Pictures()
        self.codes = {}  # mobile -> PendingCode (memory only)
        self.broker = None  # BrokerPublisher with --broker
        self._clock = None
        self._stop = threading.Event()
        self.stop_reason = None

    # --- clock ---
    def now(self):
        return self._clock or datetime.datetime.now().replace(microsecond=0)

    def set_clock(self, text):
        self._clock = None if text is None else datetime.datetime.strptime(text, "%Y-%m-%d %H:%M:%S")

    # --- stopping ---
    def request_stop(self, reason):
        self.stop_reason = self.stop_reason or reason
        self._stop.set()
        self.pictures.release_all()  # no held download outlives the emulator

    def stopping(self):
        return self._stop.is_set()

    # --- requests ---
    def dispatch(self, req):
        """The reply to one request (an override, a handler's, or an error)."""
        with self.state.lock:
            try:
                reply = self.overrides.take(req)
                if isinstance(reply, control.Override):  # a patch of the handler's own reply
                    try:
                        return control.patched(reply, self._route(req))
                    except ApiError as err:
                        return err.reply()
                if reply is not None:
                    return reply
                reply = self._route(req)
                return reply
            except ApiError as err:
                return err.reply()
            except Exception as err:  # a fault of the emulator must not end the process
                self.log.write({"event": "error", "message": "%s %s: %r" % (req.method, req.path, err),
                                "trace": traceback.format_exc(limit=6)})
                return ApiError(500, {"emulator": ["internal error: %s" % type(err).__name__]}).reply()
            finally:
                try:
                    self.state.save_if_changed()
                except OSError as err:
                    self.log.write({"event": "error", "message": "cannot save the state: %s" % err})

    def _route(self, req):
        endpoint, params = endpoints.find(req.segments)
        if endpoint is None:
            raise ApiError(404, message="No such endpoint.")
        req.endpoint = endpoint
        req.url_params = params
        if endpoint.server != req.server:
            raise ApiError(404, message="%s lives on the %s server." % (endpoint.name, endpoint.server))
        if req.method != endpoint.method:
            raise ApiError(405, message="%s takes %s." % (endpoint.name, endpoint.method))
        handler = HANDLERS.get(endpoint.name)
        if endpoint.auth:
            self._authorise(req, handler.who if handler else "any")
        if handler is None:
            raise ApiError(501, message="%s is not emulated yet." % endpoint.name)
        if req.json_error is not None and req.body:
            raise ApiError(400, message="The body is not JSON: %s" % req.json_error)
        return handler.fn(self, req)

    def _authorise(self, req, who):
        owner = self.state.token_owner(req.bearer)
        if owner is None:
            raise ApiError(401)
        if owner.get("kind") == "account":
            req.account = self.state.account_by_id(owner.get("accountId"))
            if req.account is None:
                raise ApiError(401)
            req.token_owner = "account"
        else:
            req.guest_link = self.state.guest_link(owner.get("link"))
            if req.guest_link is None:
                raise ApiError(401)
            req.token_owner = "guest"
        if who != "any" and who != req.token_owner:
            raise ApiError(403, {"token": ["This call is not open to a %s session." % req.token_owner]})

    # --- the request log ---
    def log_request(self, server, method, raw_path, headers, req, reply, error=None):
        line = {"event": "request", "server": server, "method": method}
        if req is not None:
            line["path"] = req.path
            if req.raw_path != req.path:
                line["rawPath"] = req.raw_path  # as sent, before percent-decoding
            line["endpoint"] = req.endpoint.name if req.endpoint else None
            line["query"] = masking.mask_fields(req.query)
            # The catalogue's queries carry no secret: kept as sent, so that
            # their order and encoding can be compared.
            if req.path.startswith("/api/musicManager/") and req.raw_query:
                line["rawQuery"] = req.raw_query
        else:
            line["path"] = raw_path.split("?", 1)[0]
        shown = {}
        for k, v in headers.items():
            if k.lower() not in _HIDDEN_HEADERS:
                shown[k] = v
        line["headers"] = shown
        auth = headers.get("Authorization")
        line["bearer"] = bool(auth and auth.startswith("Bearer ") and auth[len("Bearer "):].strip())
        if req is not None:
            if req.form:
                line["form"] = masking.mask_fields(req.form)
            if req.files:
                line["files"] = [{"field": f.field, "filename": f.filename, "size": len(f.data)} for f in req.files]
            if req.json is not None or (req.body and req.json_error is None and not req.form and not req.files):
                line["json"] = masking.mask_value(req.json)
            elif req.body and not req.form and not req.files:
                line["bodyBytes"] = len(req.body)
        line["status"] = reply.status if reply is not None else None
        if reply is not None:
            line["length"] = len(reply.body)
            if reply.note:
                line[reply.note] = True
        if error:
            line["error"] = error
        self.log.write(line)


_CHUNK = 64 * 1024


class _Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "QuorvelCloudEmulator/1"
    timeout = CONNECTION_TIMEOUT

    def log_message(self, fmt, *args):  # the JSON log replaces the default stderr lines
        pass

    def _read_body(self):
        if "chunked" in (self.headers.get("Transfer-Encoding") or "").lower():
            chunks, total = [], 0
            while True:
                size_line = self.rfile.readline(65537)
                size = int(size_line.split(b";", 1)[0].strip() or b"0", 16)
                if size == 0:
                    while self.rfile.readline(65537) not in (b"\r\n", b"\n", b""):
                        pass
                    return b"".join(chunks)
                total += size
                if total > MAX_BODY:
                    raise ApiError(413)
                chunks.append(self.rfile.read(size))
                self.rfile.readline(3)
        length = self.headers.get("Content-Length")
        if not length:
            return b""
        if not length.strip().isdigit():
            raise ApiError(400, message="bad Content-Length")
        n = int(length)
        if n > MAX_BODY:
            raise ApiError(413)
        return self.rfile.read(n)

    def _handle(self):
        emu = self.server.emulator
        server_name = self.server.name
        req = reply = None
        error = None
        try:
            body = self._read_body()
            req = Request(server_name, self.command, self.path, self.headers, body)
            reply = emu.dispatch(req)
        except ApiError as err:
            reply = err.reply()
            self.close_connection = True
        except (ValueError, OSError) as err:
            error = str(err)
            reply = ApiError(400, message="Bad request.").reply()
            self.close_connection = True
        emu.log_request(server_name, self.command, self.path, self.headers, req, reply, error)
        self.send_response(reply.status)
        self.send_header("Content-Type", reply.content_type)
        if reply.chunked:
            self.send_header("Transfer-Encoding", "chunked")
        else:
            self.send_header("Content-Length", str(len(reply.body)))
        for k, v in reply.headers.items():
            self.send_header(k, v)
        self.end_headers()
        if self.command == "HEAD":
            return
        try:
            if reply.truncate or reply.hold is not None:
                self._send_in_two(reply)
                return
            if not reply.chunked:
                self.wfile.write(reply.body)
                return
            self._send_chunks(reply.body)
            self.wfile.write(b"0\r\n\r\n")
        except OSError:
            self.close_connection = True  # the client stopped reading (a size limit)

    def _send_chunks(self, body):
        view = memoryview(body)
        for at in range(0, len(view), _CHUNK):
            part = view[at:at + _CHUNK]
            self.wfile.write(b"%x\r\n" % len(part) + bytes(part) + b"\r\n")

    def _send_in_two(self, reply):
        """The failure modes of a download: the first half of the body, then
        either the end of the connection (truncate) or, once released, the rest
        (hold)."""
        half = len(reply.body) // 2
        first, rest = reply.body[:half], reply.body[half:]
        if reply.chunked:
            self._send_chunks(first)
        else:
            self.wfile.write(first)
        self.wfile.flush()
        if reply.truncate:
            self.close_connection = True
            return
        reply.hold.wait(HOLD_TIMEOUT)
        # The rest as a slow link brings it: in parts, a little apart, so the
        # client sees the download advance.
        step = max(1, -(-len(rest) // HOLD_PARTS))
        for at in range(0, len(rest), step):
            if at:
                time.sleep(HOLD_PAUSE)
            part = rest[at:at + step]
            if reply.chunked:
                self._send_chunks(part)
            else:
                self.wfile.write(part)
            self.wfile.flush()
        if reply.chunked:
            self.wfile.write(b"0\r\n\r\n")

    do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = do_HEAD = _handle


class _TlsServer(ThreadingHTTPServer):
    daemon_threads = True
    block_on_close = False
    # SO_REUSEADDR: connections this server closed linger in TIME_WAIT for a
    # minute, and without it a restart on the same ports (the demo's fixed
    # ones) would be refused until they are gone. Linux still refuses a second
    # listener on a port that is in use, so two emulators never share one.
    allow_reuse_address = True

    def __init__(self, address, name, emulator, context):
        self.name = name
        self.emulator = emulator
        self.context = context
        super().__init__(address, _Handler)

    def finish_request(self, request, client_address):
        # The handshake runs here, on the connection's own thread.
        request.settimeout(CONNECTION_TIMEOUT)
        try:
            conn = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError) as err:
            self.emulator.log.write({"event": "tls", "server": self.name,
                                     "peer": "%s:%d" % client_address[:2], "error": str(err)})
            return
        try:
            self.RequestHandlerClass(conn, client_address, self)
        finally:
            try:
                conn.close()
            except OSError:
                pass


def _control_lines(fd):
    """Lines of the control input. Read straight from the descriptor: a daemon
    thread blocked inside Python's buffered stdin would hold its lock when the
    process ends, which the interpreter treats as a fatal error."""
    pending = b""
    while True:
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return
        if not chunk:
            return
        pending += chunk
        while b"\n" in pending:
            line, pending = pending.split(b"\n", 1)
            yield line


def _stdin_control(emulator):
    for line in _control_lines(sys.stdin.fileno()):
        if emulator.stopping():
            return
        line = line.strip()
        if not line:
            continue
        event = {"event": "control", "cmd": None, "ok": True}
        try:
            msg = json.loads(line)
            if isinstance(msg, dict):
                event["cmd"] = msg.get("cmd")
            control.apply(emulator, msg)
        except (ValueError, control.ControlError) as err:
            event.update(ok=False, error=str(err))
        except Exception as err:  # a bad message must not end the emulator
            event.update(ok=False, error=repr(err))
        emulator.log.write(event)
    # The control input ends when whoever started the emulator is gone, even
    # by a crash: an emulator left behind would hold its ports and data.
    emulator.request_stop("end of control input")


def parse_args(argv):
    p = argparse.ArgumentParser(prog="emulate.py", description="Stand-in for the maker's two REST servers.")
    p.add_argument("--listen", required=True, type=_host_port, metavar="HOST:PORT",
                   help="main server: a 127.x.y.z address and a port (0 picks a free one)")
    p.add_argument("--listen-second", type=_host_port, metavar="HOST:PORT",
                   help="second server (tickets, CRM data, help); default: the --listen host, a free port")
    p.add_argument("--data", required=True, metavar="DIR", help="data folder (state and stored files)")
    p.add_argument("--account", metavar="FILE", help="account fixture that seeds a data folder without state")
    p.add_argument("--ca-cert", required=True, metavar="FILE",
                   help="where to write the test authority's certificate (PEM)")
    p.add_argument("--host-name", action="append", default=[], metavar="NAME",
                   help="a further DNS name for the server certificate (repeatable); localhost is always in")
    p.add_argument("--guest-mobile", default="09000000000", metavar="MOBILE",
                   help="the placeholder mobile number of guests (their token key)")
    p.add_argument("--sms-code", metavar="CODE", help="send this 5-digit code instead of a random one")
    p.add_argument("--log", metavar="FILE", help="append the log there instead of standard output")
    p.add_argument("--control-stdin", action="store_true", help="read control messages from standard input")
    p.add_argument("--broker", type=_host_port, metavar="HOST:PORT", help="a loopback MQTT broker (TLS) for pushes")
    p.add_argument("--broker-ca", metavar="FILE", help="the broker's certificate authority")
    p.add_argument("--broker-user", metavar="NAME", help="the broker account")
    p.add_argument("--broker-password-file", metavar="FILE", help="its password, first line of the file")
    options = p.parse_args(argv)
    if not MOBILE_RE.match(options.guest_mobile):
        p.error("--guest-mobile must have 11 digits and start with 09")
    if options.sms_code is not None and not (len(options.sms_code) == 5 and options.sms_code.isdigit()):
        p.error("--sms-code must be 5 digits")
    if options.listen_second is None:
        options.listen_second = (options.listen[0], 0)
    for name in options.host_name:
        if not name or any(c.isspace() for c in name):
            p.error("bad --host-name %r" % name)
    return options


def main(argv=None):
    try:
        options = parse_args(sys.argv[1:] if argv is None else argv)
    except SystemExit as exit_:
        return exit_.code if isinstance(exit_.code, int) else 2
    log = JsonLog(options.log)
    try:
        state = State.open(options.data, options.account)
    except FixtureError as err:
        print("cloud emulator: %s" % err, file=sys.stderr)
        return 2
    emulator = Emulator(options, state, log)
    if options.broker is not None:
        from cloud_emulator.broker import BrokerPublisher
        try:
            emulator.broker = BrokerPublisher(options.broker[0], options.broker[1], options.broker_ca,
                                              options.broker_user, options.broker_password_file, log)
        except (OSError, ValueError) as err:
            print("cloud emulator: broker: %s" % err, file=sys.stderr)
            return 1

    authority = tls.TestAuthority()
    ips = sorted({"127.0.0.1", options.listen[0], options.listen_second[0]})
    cert, key = authority.issue_server(["localhost"] + options.host_name, ips)
    context = tls.server_context(cert, key)
    del key
    tls.write_certificate(options.ca_cert, authority.certificate_pem())

    servers = []
    try:
        for name, address in ((endpoints.MAIN, options.listen), (endpoints.SECOND, options.listen_second)):
            servers.append(_TlsServer(address, name, emulator, context))
    except OSError as err:
        print("cloud emulator: cannot listen: %s" % err, file=sys.stderr)
        for s in servers:
            s.server_close()
        return 1

    def on_signal(signum, frame):
        emulator.request_stop(signal.Signals(signum).name)

    signal.signal(signal.SIGTERM, on_signal)
    signal.signal(signal.SIGINT, on_signal)

    threads = [threading.Thread(target=s.serve_forever, kwargs={"poll_interval": 0.2}, daemon=True,
                                name="serve-" + s.name) for s in servers]
    for t in threads:
        t.start()
    if options.control_stdin:
        threading.Thread(target=_stdin_control, args=(emulator,), daemon=True, name="control").start()

    info = {}
    for s in servers:
        host, port = s.server_address[:2]
        info[s.name] = {"host": host, "port": port, "url": "https://%s:%d" % (host, port)}
    log.write({"event": "ready", "servers": info, "caCert": os.path.abspath(options.ca_cert),
               "dataDir": state.folder, "seededFrom": state.seeded_from,
               "guestMobile": options.guest_mobile, "pid": os.getpid()}, console=True)

    # The signal handler only sets a flag; this loop notices it.
    while not emulator.stopping():
        time.sleep(0.1)

    for s in servers:
        s.shutdown()
        s.server_close()
    with state.lock:
        try:
            state.save_if_changed()
        except OSError:
            pass
    if emulator.broker is not None:
        emulator.broker.close()
    log.write({"event": "stopped", "reason": emulator.stop_reason}, console=True)
    log.close()
    return 0
