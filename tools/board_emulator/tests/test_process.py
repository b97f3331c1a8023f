"""The emulator as a process on a real loopback socket, as the client meets it."""

import json
import os
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from board_emulator import cipher, frames

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(os.path.dirname(HERE), "emulate.py")
UID = "0123456789abcdef01234567"
KEY = cipher.key_from_text(UID + "7A3C9E1F")
WAIT = 10.0  # upper bound for any one answer; the exchanges take milliseconds


class EmulatorProcess:
    def __init__(self, description, *extra):
        self.dir = tempfile.TemporaryDirectory()
        path = os.path.join(self.dir.name, "building.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(description, f)
        self.proc = subprocess.Popen(
            [sys.executable, SCRIPT, "--description", path, "--listen", "127.0.0.1:0",
             "--ping-interval", "0", "--control-stdin", *extra],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.lines = []
        self._buf = b""
        ready = self.wait_for(lambda e: e["event"] == "ready")
        self.port = ready["listen"][0]["port"]

    def _read_line(self, deadline):
        """One log line, waiting at most until deadline."""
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
        """The first log line from index start on that pred accepts."""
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

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(WAIT)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        for stream in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            stream.close()
        self.dir.cleanup()


class ProcessTest(unittest.TestCase):
    def setUp(self):
        self.emu = EmulatorProcess({"boards": [{
            "uid": UID, "id": 1, "dv": 3, "uv": 2, "sv": 1, "buildingId": 7,
            "items": [{"id": 12, "kind": "swl", "state": {"st": 0}}],
            "files": {"/0:/Scenes/1": "{\"name\":\"evening\"}"},
            "wifi": {"ssid": "Home", "pass": "pw", "connected": True}}]})
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.settimeout(WAIT)

    def tearDown(self):
        self.sock.close()
        self.emu.stop()

    def exchange(self, frame):
        self.sock.sendto(frame, ("127.0.0.1", self.emu.port))
        data, addr = self.sock.recvfrom(4096)
        self.assertEqual(addr, ("127.0.0.1", self.emu.port))
        return data

    def login(self):
        return self.exchange(frames.build_frame("COMM_SYS_LOGIN", {
            "uv": 2, "uid": UID, "id": 5, "isAdmin": True, "firstLogin": False, "mobile": "09120000000",
            "forceLogin": False, "buildingId": 7, "r": -1, "tick": 0, "user": 5}, KEY))

    def test_search_in_clear(self):
        reply = self.exchange(b"\x00\x06\x03{}")
        self.assertEqual(reply[:3], b"\x00\x06\x03")
        self.assertEqual(json.loads(reply[3:]), {"uid": UID, "qrCode": "", "buildingID": 7})
        line = self.emu.wait_for(lambda e: e["event"] == "frame" and e["dir"] == "in")
        self.assertEqual((line["type"], line["group"], line["command"], line["encrypted"], line["body"]),
                         ("COMM_SEARCH_BOARD", 6, 3, False, {}))

    def test_board_nobody_has_taken_joins_a_network_sent_in_clear(self):
        # Found by a search, it is given the home network before any login:
        # the connect comes in clear and the answer is sealed under the key
        # its uid gives, which the client can build from the search answer.
        free_uid = "c0ffee0123456789abcdef01"
        free_key = cipher.key_from_text(free_uid + "7A3C9E1F")
        self.emu.stop()
        self.emu = EmulatorProcess({"boards": [{"uid": free_uid, "id": 31, "buildingId": 0, "qrCode": "QV7F3A"}]})
        self.assertEqual(json.loads(self.exchange(b"\x00\x06\x03{}")[3:]),
                         {"uid": free_uid, "qrCode": "QV7F3A", "buildingID": 0})
        reply = self.exchange(frames.build_frame("COMM_SYS_WIFI_CONNECT", {
            "ssid": "Home", "pass": "secret123", "uid": free_uid, "auth": 4, "sameAsMain": 0, "r": -1,
            "tick": 0, "user": 100}))
        self.assertEqual(reply[:3], b"\x01\x01\x1f")
        body = frames.body_object(reply, free_key)
        self.assertEqual((body["r"], body["uid"], body["ssid"]), (0, free_uid, "Home"))
        logged = self.emu.wait_for(lambda e: e["event"] == "frame" and e["dir"] == "in"
                                   and e["type"] == "COMM_SYS_WIFI_CONNECT")
        self.assertEqual((logged["encrypted"], logged["board"]), (False, None))

    def test_login_then_refusal_then_telegram(self):
        reply = self.login()
        self.assertEqual(reply[:3], b"\x01\x01\x02")
        body = frames.body_object(reply, KEY)
        self.assertEqual((body["r"], body["boardId"], body["dv"], body["sv"]), (0, UID, 3, 1))
        logged = self.emu.wait_for(lambda e: e["event"] == "frame" and e["dir"] == "in")
        self.assertEqual((logged["type"], logged["board"], logged["body"]["mobile"]),
                         ("COMM_SYS_LOGIN", UID, "09120000000"))

        self.assertTrue(self.emu.control({"cmd": "set", "loginResult": 6})["ok"])
        self.assertEqual(frames.body_object(self.login(), KEY)["r"], 6)

        reply = self.exchange(frames.build_frame("COMM_BR_SEND_TELEGRAM", {
            "r": -1, "tick": 0, "packets": [{"id": 12, "com": 2, "st": 1}], "user": 5}, KEY))
        self.assertEqual(reply[:3], b"\x01\x02\x02")
        self.assertEqual(frames.body_object(reply, KEY)["packets"], [{"id": 12, "st": 1}])

    def test_clear_login_is_ignored(self):
        self.sock.sendto(frames.build_frame("COMM_SYS_LOGIN", {"id": 5}), ("127.0.0.1", self.emu.port))
        line = self.emu.wait_for(lambda e: e["event"] == "frame" and e["dir"] == "in")
        self.assertIn("must be enciphered", line["error"])

    def test_download_with_a_dropped_frame(self):
        self.emu.control({"cmd": "drop", "rule": {"dir": "out", "type": "COMM_FTP_FILE_DATA", "offset": 0}})
        start = frames.body_object(self.exchange(frames.build_frame("COMM_FTP_START", {
            "buff": 0, "size": 0, "tag": 0, "rw": 0, "key": 1500, "replace": False,
            "path": "/0:/Scenes/1", "crc": True, "r": -1, "tick": 0, "user": 5}, KEY)), KEY)
        self.assertEqual((start["r"], start["size"]), (0, 18))
        request = frames.build_data_request(start["tag"], 1500, 0)
        self.sock.sendto(request, ("127.0.0.1", self.emu.port))
        self.emu.wait_for(lambda e: e.get("dropped"))
        data = frames.parse_board_data(self.exchange(request), KEY)  # the client's re-request
        self.assertEqual(data["data"][:18], b'{"name":"evening"}')

    def test_fixed_reply_port_and_bad_control(self):
        self.assertFalse(self.emu.control({"cmd": "nope"})["ok"])
        listener = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        listener.bind(("127.0.0.1", 0))
        listener.settimeout(WAIT)
        other = EmulatorProcess({"boards": [{"uid": UID}]}, "--reply-port", str(listener.getsockname()[1]))
        try:
            self.sock.sendto(b"\x00\x06\x03{}", ("127.0.0.1", other.port))
            data, addr = listener.recvfrom(4096)
            self.assertEqual((data[:3], addr), (b"\x00\x06\x03", ("127.0.0.1", other.port)))
        finally:
            listener.close()
            other.stop()

    def test_shared_socket_picks_the_board_by_key(self):
        second_uid = "fedcba9876543210fedcba98"
        second_key = cipher.key_from_text(second_uid + "7A3C9E1F")
        other = EmulatorProcess({"boards": [{"uid": UID}, {"uid": second_uid, "pk": ""}]})
        try:
            self.sock.sendto(frames.build_frame("COMM_SYS_LOGIN", {"id": 9, "user": 9}, second_key),
                             ("127.0.0.1", other.port))
            reply, _ = self.sock.recvfrom(4096)
            self.assertEqual(frames.body_object(reply, second_key)["boardId"], second_uid)
            self.assertIsNone(frames.body_object(reply, KEY))
            # A search in clear is answered by both boards of the socket.
            self.sock.sendto(b"\x00\x06\x03{}", ("127.0.0.1", other.port))
            uids = {json.loads(self.sock.recvfrom(4096)[0][3:])["uid"] for _ in range(2)}
            self.assertEqual(uids, {UID, second_uid})
        finally:
            other.stop()

    def test_key_fob_wifi_state_and_file_list(self):
        self.login()
        event = self.emu.control({"cmd": "captureRemote", "code": 1234, "key": 2})
        self.assertTrue(event["ok"], event)
        data, _ = self.sock.recvfrom(4096)
        self.assertEqual(data[:3], b"\x01\x01\x0d")
        body = frames.body_object(data, KEY)
        self.assertEqual((body["code"], body["key"], body["user"]), (1234, 2, 5))

        reply = frames.body_object(self.exchange(frames.build_frame("COMM_SYS_WIFI_INFO", {
            "mac": "", "connected": False, "ssid": "", "pass": "", "list": [], "r": -1, "tick": 0,
            "user": 5}, KEY)), KEY)
        self.assertEqual((reply["ssid"], reply["pass"], reply["done"]), ("Home", "pw", 1))

        mark = len(self.emu.lines)
        self.assertTrue(self.emu.control({"cmd": "files"})["ok"])
        files = self.emu.wait_for(lambda e: e["event"] == "files", start=mark)
        self.assertEqual(files["files"], [{"path": "/0:/Scenes/1", "size": 18}])

    def test_restart_on_the_just_closed_port_is_at_once(self):
        # What the demo does on every start: the same fixed port right after
        # the last run ended. A UDP port keeps nothing after its socket is
        # closed, so the new run binds it at once without SO_REUSEADDR.
        port = self.emu.port
        self.assertEqual(self.exchange(b"\x00\x06\x03{}")[:3], b"\x00\x06\x03")
        self.emu.stop()
        again = EmulatorProcess({"boards": [{"uid": UID, "buildingId": 7}]},
                                "--listen", "127.0.0.1:%d" % port)
        self.emu = again  # stopped by tearDown
        self.assertEqual(again.port, port)
        self.assertEqual(json.loads(self.exchange(b"\x00\x06\x03{}")[3:])["uid"], UID)

    def test_port_in_use_is_refused(self):
        # Without --reuse-address a second emulator never shares a port.
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "building.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump({"boards": [{"uid": UID}]}, f)
            done = subprocess.run([sys.executable, SCRIPT, "--description", path,
                                   "--listen", "127.0.0.1:%d" % self.emu.port],
                                  capture_output=True, timeout=WAIT)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertIn(b"cannot bind", done.stderr)

    def test_each_main_board_serves_its_own_building(self):
        office_uid = "QVDEMO000021"
        office_key = cipher.key_from_text("QvDemoOffice21Ky")
        self.emu.stop()
        self.emu = EmulatorProcess({"boards": [
            {"uid": UID, "id": 11, "buildingId": 1, "main": True,
             "items": [{"id": 101, "kind": "swl", "state": {"st": 0}}]},
            {"uid": "89abcdef0123456701234567", "id": 12, "buildingId": 1, "main": False,
             "items": [{"id": 112, "kind": "swl", "state": {"st": 0}}]},
            {"uid": office_uid, "pk": "QvDemoOffice21Ky", "id": 21, "buildingId": 2, "main": True,
             "items": [{"id": 601, "kind": "swl", "state": {"st": 0}}]}]})
        request = {"r": -1, "tick": 0, "user": 5}
        home = frames.body_object(self.exchange(frames.build_frame("COMM_SYS_NET_DEVICES", request, KEY)), KEY)
        self.assertEqual([d["id"] for d in home["netDevices"]], [11, 12])
        reply = self.exchange(frames.build_frame("COMM_SYS_NET_DEVICES", request, office_key))
        office = frames.body_object(reply, office_key)
        self.assertEqual([d["id"] for d in office["netDevices"]], [21])
        # A telegram reaches an item of the main board's own building only.
        telegram = dict(request, packets=[{"id": 601, "com": 2, "st": 1}, {"id": 112, "com": 2, "st": 1}])
        reply = self.exchange(frames.build_frame("COMM_BR_SEND_TELEGRAM", telegram, office_key))
        self.assertEqual(frames.body_object(reply, office_key)["packets"], [{"id": 601, "st": 1}])

    def test_group_reaches_every_board_and_each_answers_from_its_own_address(self):
        # As on a real link: frames to the multicast group reach every board,
        # and each board answers from its own address.
        office_uid = "QVDEMO000021"
        office_key = cipher.key_from_text("QvDemoOffice21Ky")
        self.emu.stop()
        self.emu = EmulatorProcess({"boards": [
            {"uid": UID, "id": 11, "buildingId": 1, "main": True, "host": "127.0.0.11"},
            {"uid": office_uid, "pk": "QvDemoOffice21Ky", "id": 21, "buildingId": 2, "main": True,
             "host": "127.0.0.21", "items": [{"id": 601, "kind": "swl", "state": {"st": 0}}]}]},
            "--group", "127.0.0.1")
        ready = self.emu.lines[-1]
        self.assertEqual(ready["group"], ["127.0.0.1"])
        login = {"id": 5, "user": 5, "r": -1, "tick": 0}
        for key, host, uid in ((KEY, "127.0.0.11", UID), (office_key, "127.0.0.21", office_uid)):
            self.sock.sendto(frames.build_frame("COMM_SYS_LOGIN", login, key), ("127.0.0.1", self.emu.port))
            data, addr = self.sock.recvfrom(4096)
            self.assertEqual(addr, (host, self.emu.port))
            self.assertEqual(frames.body_object(data, key)["boardId"], uid)
        # A search in clear to the group is answered by both, each from its address.
        self.sock.sendto(b"\x00\x06\x03{}", ("127.0.0.1", self.emu.port))
        answers = {}
        for _ in range(2):
            data, addr = self.sock.recvfrom(4096)
            answers[json.loads(data[3:])["uid"]] = addr[0]
        self.assertEqual(answers, {UID: "127.0.0.11", office_uid: "127.0.0.21"})
        # A board's own address reaches that board only.
        self.sock.sendto(frames.build_frame("COMM_BR_GET_ALL_ITEM_STATES", login, office_key),
                         ("127.0.0.11", self.emu.port))
        refused = self.emu.wait_for(lambda e: e.get("type") == "COMM_BR_GET_ALL_ITEM_STATES")
        self.assertEqual(refused["error"], "no board key reads this frame as a JSON object")

    def test_log_holds_no_key_and_no_password(self):
        # Every secret that travels in a session: the board's key (it enciphers
        # the frames), the Wi-Fi password both ways, and an item database with
        # every board's key, alarm passwords and a user's password and token;
        # a wall panel's key given by the board. Each is distinctive, so
        # finding it anywhere in the log is a leak.
        pk, other_pk, panel_pk = "QvSecretBoard01", "QvSecretOther02", "QvSecretPanel03"
        pk += "K"  # 16 characters: the board's own key
        secrets = [pk, other_pk, panel_pk, "wifi-S3cret-old", "wifi-S3cret-new", "A1arm-4821",
                   "A1arm-9730", "user-Pa55word", "tok3n-0f-the-user"]
        key = cipher.key_from_text(pk)
        self.emu.stop()
        self.emu = EmulatorProcess({"boards": [{
            "uid": UID, "pk": pk, "id": 1, "buildingId": 7,
            "wifi": {"ssid": "Home", "pass": "wifi-S3cret-old", "connected": True}}]})

        def ask(type_name, body):
            return frames.body_object(self.exchange(frames.build_frame(type_name, body, key)), key)

        self.assertEqual(ask("COMM_SYS_LOGIN", {
            "uv": 2, "uid": UID, "id": 5, "isAdmin": True, "firstLogin": False, "mobile": "09120000000",
            "forceLogin": False, "buildingId": 7, "r": -1, "tick": 0, "user": 5})["r"], 0)
        self.assertEqual(ask("COMM_SYS_WIFI_INFO", {
            "mac": "", "connected": False, "ssid": "", "pass": "", "list": [], "r": -1, "tick": 0,
            "user": 5})["pass"], "wifi-S3cret-old")
        self.sock.sendto(frames.build_frame("COMM_SYS_WIFI_CONNECT", {
            "ssid": "Lab", "pass": "wifi-S3cret-new", "uid": UID, "auth": 4, "sameAsMain": 0, "r": -1,
            "tick": 0, "user": 5}, key), ("127.0.0.1", self.emu.port))
        self.sock.recvfrom(4096)

        database = json.dumps({
            "id": 1, "dv": 4, "uid": UID,
            "devices": [{"id": 1, "uid": UID, "pk": pk, "add": 4353},
                        {"id": 2, "uid": "89abcdef0123456701234567", "pk": other_pk, "add": 4354}],
            "items": [{"id": 30, "ot": 19, "options": {"users": [
                {"id": 5, "mobile": "09120000000", "pass": "A1arm-4821"},
                {"id": 6, "mobile": "09350000000", "pass": "A1arm-9730"}], "admin": 5}}],
            "users": [{"id": 5, "password": "user-Pa55word", "token": "tok3n-0f-the-user"}]}).encode() + b"\0"
        started = ask("COMM_FTP_START", {
            "buff": 0, "size": len(database), "tag": 0, "rw": 1, "key": 1600, "replace": True,
            "path": "/0:/db.json", "crc": True, "r": -1, "tick": 0, "user": 5})
        self.assertEqual(started["r"], 0)
        self.sock.sendto(frames.build_upload_chunk(started["tag"], 0, database, True, key),
                         ("127.0.0.1", self.emu.port))
        self.emu.wait_for(lambda e: e["event"] == "transfer" and e.get("action") == "stored")

        listener = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        listener.bind(("127.0.0.1", 0))
        try:
            self.assertTrue(self.emu.control({
                "cmd": "registerPanel", "to": "127.0.0.1:%d" % listener.getsockname()[1],
                "uid": "QV-PNL08" + "0" * 24, "pk": panel_pk})["ok"])
        finally:
            listener.close()
        self.emu.proc.send_signal(signal.SIGTERM)
        self.emu.wait_for(lambda e: e["event"] == "stopped")

        text = "\n".join(json.dumps(line, ensure_ascii=False) for line in self.emu.lines)
        for secret in secrets:
            self.assertNotIn(secret, text)
        # What is not secret is still there to check a session by.
        stored = self.emu.wait_for(lambda e: e.get("action") == "stored")
        self.assertEqual(json.loads(stored["text"])["items"][0]["options"]["users"][1],
                         {"id": 6, "mobile": "09350000000", "pass": "<hidden>"})
        login = self.emu.wait_for(lambda e: e.get("type") == "COMM_SYS_LOGIN")
        self.assertEqual(login["body"]["mobile"], "09120000000")

    def test_sigterm_stops_cleanly(self):
        self.emu.proc.send_signal(signal.SIGTERM)
        self.emu.wait_for(lambda e: e["event"] == "stopped")
        self.assertEqual(self.emu.proc.wait(WAIT), 0)

    def test_end_of_control_input_stops_cleanly(self):
        # What a starter that ends without stopping the emulator leaves behind.
        self.emu.proc.stdin.close()
        self.emu.wait_for(lambda e: e["event"] == "stopped")
        self.assertEqual(self.emu.proc.wait(WAIT), 0)


if __name__ == "__main__":
    unittest.main()
