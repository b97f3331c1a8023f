"""The UDP side: sockets on loopback addresses, frame routing, logging, timers.

Every board listens on its host (its own "host" from the description, else the
--listen host) and the --listen port; boards that share a host share a socket.
A --group address stands for the boards' multicast group (or the broadcast
address): a frame sent there reaches every board, wherever it listens.
An enciphered frame belongs to the board whose key reads it as a JSON object;
a frame sent in clear (discovery, identity) is answered by every board of that
socket. Replies leave from the board's own socket, to the sender's address and
to the reply port (the sender's source port unless --reply-port names one).
Nothing is ever sent to an address outside 127.0.0.0/8.
"""

import argparse
import asyncio
import ipaddress
import json
import os
import signal
import socket
import struct
import subprocess
import sys

from board_emulator import broker as broker_mod
from board_emulator import commands, control, frames
from board_emulator.board import Board
from board_emulator.building import DescriptionError, check_loopback, load_description
from board_emulator.faults import Faults, RuleError
from board_emulator.log import JsonLog


def _is_loopback(host):
    try:
        addr = ipaddress.ip_address(host)
    except ValueError:
        return False
    return addr.version == 4 and addr.is_loopback


class _Endpoint(asyncio.DatagramProtocol):
    def __init__(self, server, host):
        self.server = server
        self.host = host
        self.boards = []
        self.group = False  # a stand-in for the multicast group: frames reach every board
        self.transport = None

    def connection_made(self, transport):
        self.transport = transport

    def datagram_received(self, data, addr):
        try:
            self.server.on_datagram(self, data, addr)
        except Exception as err:  # one bad frame must never stop the board
            self.server.log_event({"event": "error", "message": "frame from %s:%d: %r" % (addr[0], addr[1], err)})

    def error_received(self, exc):
        self.server.log_event({"event": "error", "message": "socket %s: %s" % (self.host, exc)})


class Server:
    def __init__(self, description, options, log):
        self.description = description
        self.options = options
        self.log = log
        self.faults = Faults()
        self.endpoints = {}  # host -> _Endpoint
        self._boards = []
        self.loop = None
        self._stopped = None
        self.port = None
        self.broker = None  # BrokerLink with --broker

    # --- host interface for the boards ---
    def boards(self):
        return list(self._boards)

    def now(self):
        return self.loop.time()

    def call_later(self, seconds, fn):
        return self.loop.call_later(seconds, fn)

    def log_event(self, event):
        self.log.write(event)

    def _endpoint_of(self, board):
        return self.endpoints[board.address]

    def send(self, board, peer, type_name, body, encrypted):
        frame = frames.build_frame(type_name, body, board.config.key if encrypted else None)
        self._emit(board, peer, type_name, frame, {"encrypted": encrypted, "body": body}, None)

    def send_data(self, board, peer, frame, meta):
        self._emit(board, peer, commands.FILE_DATA, frame, {"encrypted": frame[0] == 1, "data": meta}, meta)

    def _emit(self, board, peer, type_name, frame, fields, meta):
        if isinstance(peer, broker_mod.BrokerPeer):
            self._emit_broker(board, peer, type_name, frame, fields, meta)
            return
        group, command = commands.pair_of(type_name)
        line = {"event": "frame", "dir": "out", "peer": "%s:%d" % peer, "board": board.uid,
                "group": group, "command": command, "type": type_name}
        line.update(fields)
        # In an isolated test namespace (checked at start) nothing can leave the machine.
        if not _is_loopback(peer[0]) and getattr(self.options, "isolated_namespace", None) is None:
            line["refused"] = "destination is not a loopback address"
            self.log_event(line)
            return
        if self.faults.should_drop("out", type_name, meta):
            line["dropped"] = True
            self.log_event(line)
            return
        self.log_event(line)
        self._endpoint_of(board).transport.sendto(frame, peer)

    def _emit_broker(self, board, peer, type_name, frame, fields, meta):
        group, command = commands.pair_of(type_name)
        topic = broker_mod.reply_topic(board, peer)
        line = {"event": "frame", "dir": "out", "peer": "broker:%d" % peer.user, "topic": topic,
                "board": board.uid, "group": group, "command": command, "type": type_name}
        line.update(fields)
        if self.broker is None:
            line["refused"] = "no broker"
            self.log_event(line)
            return
        if self.faults.should_drop("out", type_name, meta):
            line["dropped"] = True
            self.log_event(line)
            return
        self.log_event(line)
        self.broker.publish(topic, frame)

    def on_broker_message(self, topic, payload):
        """A client's broker message on one of the boards' topics."""
        try:
            self._on_broker_message(topic, payload)
        except Exception as err:  # one bad message must never stop the board
            self.log_event({"event": "error", "message": "broker message on %s: %r" % (topic, err)})

    def _on_broker_message(self, topic, payload):
        uid = topic.split("/", 1)[0]
        line = {"event": "frame", "dir": "in", "topic": topic, "board": None}
        board = next((b for b in self._boards if b.uid == uid), None)
        if board is None:
            line["error"] = "no board with this uid"
            self.log_event(line)
            return
        try:
            header, frame = broker_mod.read_message(payload, board.config.key)
        except broker_mod.MessageError as err:
            line.update({"board": uid, "error": str(err), "length": len(payload)})
            self.log_event(line)
            return
        peer = broker_mod.BrokerPeer(header["id"])
        flag, group, command, type_name = frames.header(frame)
        line.update({"peer": "broker:%d" % peer.user, "board": uid, "header": header,
                     "group": group, "command": command, "type": type_name, "encrypted": flag == 1})
        if type_name == commands.FILE_DATA:
            self._on_file_data(broker_mod.endpoint_for(board), frame, flag, line, peer)
            return
        # Inside the enciphered message the frame itself travels in clear.
        body = frames.body_object(frame, board.config.key if flag == 1 else None)
        line["body"] = body
        self._deliver([board], type_name, body, line, peer)

    def register_panel(self, peer, uid, pk, qr_code, device_code):
        """Asks a panel for its identity, then assigns one (from the first board's address)."""
        from . import panel_registration
        board = self.boards()[0]
        for kind, frame in (("ask", panel_registration.ask_frame()),
                            ("assign", panel_registration.assign_frame(uid, pk, qr_code, device_code))):
            line = {"event": "frame", "dir": "out", "peer": "%s:%d" % peer, "board": board.uid,
                    "type": "COMM_TP_REGISTER", "registration": kind}
            if not _is_loopback(peer[0]):
                line["refused"] = "destination is not a loopback address"
                self.log_event(line)
                return
            self.log_event(line)
            self._endpoint_of(board).transport.sendto(frame, peer)

    # --- receiving ---
    def _boards_at(self, endpoint):
        """The boards that hear a frame sent to this endpoint."""
        return list(self._boards) if endpoint.group else endpoint.boards

    def peer_for(self, addr):
        port = self.options.reply_port if self.options.reply_port is not None else addr[1]
        return (addr[0], port)

    def on_datagram(self, endpoint, data, addr):
        peer = self.peer_for(addr)
        line = {"event": "frame", "dir": "in", "peer": "%s:%d" % (addr[0], addr[1]),
                "local": endpoint.host}
        if len(data) < 3:
            line.update({"board": None, "length": len(data), "error": "frame shorter than 3 bytes"})
            self.log_event(line)
            return
        from . import panel_registration
        answer = panel_registration.panel_answer(data)
        if answer is not None:
            self.log_event({"event": "panelAnswer", "peer": "%s:%d" % (addr[0], addr[1]), "body": answer})
            return
        flag, group, command, type_name = frames.header(data)
        line.update({"board": None, "group": group, "command": command, "type": type_name,
                     "encrypted": flag == 1})
        boards = self._boards_at(endpoint)
        if not boards:
            line["error"] = "no board at this address"
            self.log_event(line)
            return
        if type_name == commands.FILE_DATA:
            self._on_file_data(endpoint, data, flag, line, peer)
            return
        if flag == 1:
            for board in boards:
                body = frames.body_object(data, board.config.key)
                if body is not None:
                    line.update({"board": board.uid, "body": body})
                    self._deliver([board], type_name, body, line, peer)
                    return
            line["error"] = "no board key reads this frame as a JSON object"
            self.log_event(line)
            return
        body = frames.body_object(data)
        line["body"] = body
        if body is None and len(data) > 3:
            line["text"] = bytes(data[3:]).decode("utf-8", errors="replace")
        if type_name in commands.CLEAR_COMMANDS or type_name == "COMM_SYS_GET_INFO":
            self._deliver(boards, type_name, body, line, peer)
        else:
            line["error"] = "a clear frame of a command that must be enciphered; ignored"
            self.log_event(line)

    def _deliver(self, boards, type_name, body, line, peer):
        if self.faults.should_drop("in", type_name, None):
            line["dropped"] = True
            self.log_event(line)
            return
        self.log_event(line)
        for board in boards:
            reason = board.handle(type_name, body, peer)
            if reason:
                self.log_event({"event": "unhandled", "board": board.uid, "type": type_name,
                                "reason": reason})

    def _on_file_data(self, endpoint, data, flag, line, peer):
        found = None
        for board in self._boards_at(endpoint):
            try:
                parsed = frames.parse_client_data(data, board.config.key if flag == 1 else None)
            except frames.FrameError:
                continue
            transfer = board.transfers.transfers.get(parsed["tag"])
            if transfer is not None:
                if parsed["kind"] == 1:
                    parsed = frames.parse_client_data(data, board.config.key if flag == 1 else None,
                                                      with_crc=transfer.crc)
                found = (board, parsed)
                break
        if found is None:
            line["error"] = "no transfer of this board takes the frame"
            self.log_event(line)
            return
        board, parsed = found
        meta = {k: v for k, v in parsed.items() if k != "data"}
        if parsed["kind"] == 1:
            meta["length"] = len(parsed["data"])
        line.update({"board": board.uid, "data": meta})
        if self.faults.should_drop("in", commands.FILE_DATA, meta):
            line["dropped"] = True
            self.log_event(line)
            return
        board.last_peer = peer
        reason = board.transfers.on_data(parsed, peer)
        if reason:
            line["note"] = reason
        self.log_event(line)

    # --- life cycle ---
    async def start(self):
        self.loop = asyncio.get_running_loop()
        self._stopped = self.loop.create_future()
        opts = self.options
        hosts = [opts.listen_host]
        for cfg in self.description.boards:
            if cfg.host and cfg.host not in hosts:
                hosts.append(cfg.host)
        for host in opts.group:
            if host not in hosts:
                hosts.append(host)
        port = opts.listen_port
        for host in hosts:
            sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            try:
                if opts.reuse_address:
                    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
                sock.bind((host, port))
                if host == ANY_HOST and opts.isolated_namespace:
                    sock.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP,
                                    struct.pack("4s4s", socket.inet_aton(opts.isolated_namespace),
                                                socket.inet_aton(ANY_HOST)))
            except OSError:
                sock.close()
                raise
            transport, endpoint = await self.loop.create_datagram_endpoint(
                lambda h=host: _Endpoint(self, h), sock=sock)
            if port == 0:
                port = transport.get_extra_info("sockname")[1]
            endpoint.group = host in opts.group
            self.endpoints[host] = endpoint
        self.port = port
        settings = {
            "ftpRetrySeconds": opts.ftp_retry_ms / 1000.0,
            "pingIntervalSeconds": opts.ping_interval,
        }
        for cfg in self.description.boards:
            host = cfg.host or opts.listen_host
            s = dict(settings)
            s.update(cfg.results)
            s["ftpWindow"] = cfg.ftp_window
            for key, value in (("loginResult", opts.login_result), ("pingResult", opts.ping_result),
                               ("extendResult", opts.extend_result), ("ftpWindow", opts.ftp_window)):
                if value is not None:
                    s[key] = value
            board = Board(cfg, self, host, s, opts.files_dir)
            self._boards.append(board)
            self.endpoints[host].boards.append(board)
        if opts.broker is not None:
            self.broker = broker_mod.BrokerLink(self, opts.broker[0], opts.broker[1],
                                                opts.broker_ca, opts.broker_user,
                                                opts.broker_password_file)
            await self.broker.start(self.loop)

    def ready_event(self):
        return {"event": "ready",
                "listen": [{"host": h, "port": self.port, "boards": [b.uid for b in e.boards]}
                           for h, e in self.endpoints.items()],
                "group": list(self.options.group),
                "replyPort": self.options.reply_port if self.options.reply_port is not None else "source",
                "broker": "%s:%d" % self.options.broker if self.options.broker else None,
                "pid": os.getpid()}

    def stop(self):
        if self._stopped is not None and not self._stopped.done():
            self._stopped.set_result(None)

    async def wait_stopped(self):
        await self._stopped

    def close(self):
        if self.broker is not None:
            self.broker.close()
            self.broker = None
        for board in self._boards:
            board.close()
        for endpoint in self.endpoints.values():
            if endpoint.transport is not None:
                endpoint.transport.close()


# --- command line --------------------------------------------------------------

ANY_HOST = "0.0.0.0"


def isolation_problem(route_file="/proc/self/net/route"):
    """Why this process's network is not an isolated test namespace ("" when it is):
    its only interfaces are the loopback and veth ends, and it has no default route.
    Read through netlink and /proc/self, which follow the process's namespace
    (sysfs shows the namespace it was mounted in)."""
    try:
        out = subprocess.run(["ip", "-d", "-o", "link", "show"], capture_output=True, text=True,
                             timeout=10, check=True).stdout
    except (OSError, subprocess.SubprocessError) as err:
        return "cannot list the interfaces: %s" % err
    for line in out.splitlines():
        parts = line.split(":", 2)
        if len(parts) < 3:
            continue
        name = parts[1].strip().split("@")[0]
        if name == "lo":
            continue
        if " veth " not in " " + parts[2] + " ":
            return "interface %s is not a veth end" % name
    try:
        with open(route_file) as f:
            rows = f.read().splitlines()[1:]
    except OSError as err:
        return "cannot read the routes: %s" % err
    for row in rows:
        cols = row.split()
        if len(cols) > 1 and cols[1] == "00000000":
            return "there is a default route (via %s)" % cols[0]
    return ""


def _host_port(text):
    host, sep, port = text.rpartition(":")
    if not sep or not port.isdigit() or int(port) > 65535:
        raise argparse.ArgumentTypeError("expected HOST:PORT, got %r" % text)
    if host == ANY_HOST:
        return host, int(port)  # allowed only in an isolated namespace (parse_args)
    try:
        host = check_loopback(host, "listen address")
    except DescriptionError as err:
        raise argparse.ArgumentTypeError(str(err)) from err
    return host, int(port)


def _multicast_group(text):
    try:
        addr = ipaddress.ip_address(text)
    except ValueError as err:
        raise argparse.ArgumentTypeError("%r is not an IP address" % text) from err
    if addr.version != 4 or not addr.is_multicast:
        raise argparse.ArgumentTypeError("%s is not an IPv4 multicast group" % text)
    return str(addr)


def _loopback_host(text):
    try:
        return check_loopback(text, "group address")
    except DescriptionError as err:
        raise argparse.ArgumentTypeError(str(err)) from err


def _reply_port(text):
    if text == "source":
        return None
    if not text.isdigit() or not 1 <= int(text) <= 65535:
        raise argparse.ArgumentTypeError("expected 'source' or a port 1-65535, got %r" % text)
    return int(text)


def _broker(text):
    try:
        return broker_mod.parse_broker(text)
    except ValueError as err:
        raise argparse.ArgumentTypeError(str(err)) from err


def _drop_rule(text):
    try:
        obj = json.loads(text)
        Faults().add(obj)
    except (ValueError, RuleError) as err:
        raise argparse.ArgumentTypeError("bad drop rule %r: %s" % (text, err)) from err
    return obj


def parse_args(argv):
    p = argparse.ArgumentParser(prog="board_emulator", description="Stand-in bridge board on loopback UDP.")
    p.add_argument("--description", required=True, help="building description JSON file")
    p.add_argument("--listen", required=True, type=_host_port, metavar="HOST:PORT",
                   help="loopback address and port (port 0: pick a free one, shown in the ready line)")
    p.add_argument("--group", type=_loopback_host, action="append", default=[], metavar="HOST",
                   help="a loopback stand-in for the boards' multicast group or broadcast address: "
                        "a frame sent there reaches every board (repeatable)")
    p.add_argument("--reply-port", default=None, type=_reply_port, metavar="source|PORT",
                   help="port replies go to: the sender's source port (default) or a fixed one (a real board: 50123)")
    p.add_argument("--log", default=None, metavar="FILE", help="write the JSON log here instead of stdout")
    p.add_argument("--login-result", type=int, default=None, help="result code of every login reply (0, 5, 6)")
    p.add_argument("--ping-result", type=int, default=None, help="result code of every ping")
    p.add_argument("--extend-result", type=int, default=None, help="result code of every extend-connection")
    p.add_argument("--ping-interval", type=float, default=5.0, metavar="SECONDS",
                   help="keep-alive pings to logged-in clients every SECONDS; 0 sends none (default 5)")
    p.add_argument("--ftp-window", type=int, default=None, help="data frames per transfer window (1-64)")
    p.add_argument("--ftp-retry-ms", type=int, default=1000,
                   help="an upload without progress for this long is asked for again (default 1000)")
    p.add_argument("--drop", type=_drop_rule, action="append", default=[], metavar="JSON",
                   help="a drop rule, e.g. '{\"dir\":\"out\",\"type\":\"COMM_FTP_FILE_DATA\",\"offset\":1024}'")
    p.add_argument("--files-dir", default=None, metavar="DIR",
                   help="also write every stored file below DIR/<board uid>/")
    p.add_argument("--reuse-address", action="store_true",
                   help="bind with SO_REUSEADDR, so a client bound to the same port on every address can run beside it")
    p.add_argument("--broker", default=None, type=_broker, metavar="HOST:PORT",
                   help="also serve the boards through this MQTT broker (TLS, loopback only); "
                        "the password comes from $" + broker_mod.PASSWORD_ENV)
    p.add_argument("--broker-ca", default=None, metavar="FILE",
                   help="the only authority the broker's certificate is checked against (PEM)")
    p.add_argument("--broker-user", default="", metavar="NAME", help="user name at the broker")
    p.add_argument("--broker-password-file", default=None, metavar="FILE",
                   help="first line: the broker password (else $" + broker_mod.PASSWORD_ENV + ")")
    p.add_argument("--control-stdin", action="store_true",
                   help="read control messages (JSON lines) from standard input")
    p.add_argument("--isolated-namespace", default=None, type=_multicast_group, metavar="GROUP",
                   help="listen on every address (--listen 0.0.0.0:PORT) and join the multicast GROUP; "
                        "refused unless the network is an isolated test namespace (only loopback and "
                        "veth ends, no default route)")
    args = p.parse_args(argv)
    args.listen_host, args.listen_port = args.listen
    if args.listen_host == ANY_HOST or args.isolated_namespace is not None:
        why = isolation_problem()
        if args.isolated_namespace is None or args.listen_host != ANY_HOST or args.group:
            p.error("--listen 0.0.0.0 goes with --isolated-namespace (and without --group)")
        if why:
            p.error("not an isolated test namespace: " + why)
    if args.ftp_window is not None and not 1 <= args.ftp_window <= 64:
        p.error("--ftp-window must be 1 to 64")
    if args.broker is not None and not args.broker_ca:
        p.error("--broker needs --broker-ca")
    if args.ftp_retry_ms <= 0 or args.ping_interval < 0:
        p.error("--ftp-retry-ms must be positive and --ping-interval not negative")
    return args


def _install_stdin_control(server, loop):
    fd = sys.stdin.fileno()
    os.set_blocking(fd, False)
    buf = bytearray()

    def readable():
        try:
            chunk = os.read(fd, 65536)
        except BlockingIOError:
            return
        if not chunk:
            loop.remove_reader(fd)
            if buf:
                control.handle_line(server, buf.decode("utf-8", errors="replace"))
                buf.clear()
            # The process that controls us is gone (it ended, crashed or was
            # killed without stopping us): stop as on SIGTERM, or we would
            # keep the port and the CPU long after the run.
            server.stop()
            return
        buf.extend(chunk)
        while b"\n" in buf:
            line, _, rest = bytes(buf).partition(b"\n")
            buf[:] = rest
            control.handle_line(server, line.decode("utf-8", errors="replace"))

    loop.add_reader(fd, readable)


async def _run(args, description, log):
    server = Server(description, args, log)
    for rule in args.drop:
        server.faults.add(rule)
    try:
        await server.start()
    except (ConnectionError, asyncio.TimeoutError) as err:
        log.write({"event": "error", "message": "broker: %s" % (err or "no connection")})
        print("board_emulator: broker %s:%d not reached: %s" % (args.broker + (err,)), file=sys.stderr)
        server.close()
        return 1
    except OSError as err:
        log.write({"event": "error", "message": "cannot bind: %s" % err})
        print("board_emulator: cannot bind %s:%d: %s" % (args.listen_host, args.listen_port, err), file=sys.stderr)
        server.close()
        return 1
    loop = asyncio.get_running_loop()
    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, server.stop)
    if args.control_stdin:
        _install_stdin_control(server, loop)
    ready = server.ready_event()
    log.write(ready)
    if args.log:  # the ready line always reaches stdout, where a starter waits for it
        JsonLog(sys.stdout).write(ready)
    await server.wait_stopped()
    server.close()
    log.write({"event": "stopped"})
    return 0


def main(argv=None):
    args = parse_args(sys.argv[1:] if argv is None else argv)
    try:
        description = load_description(args.description)
    except DescriptionError as err:
        print("board_emulator: %s" % err, file=sys.stderr)
        return 2
    try:
        log = JsonLog(path=args.log)
    except OSError as err:
        print("board_emulator: cannot open the log %s: %s" % (args.log, err), file=sys.stderr)
        return 2
    try:
        return asyncio.run(_run(args, description, log))
    finally:
        log.close()
