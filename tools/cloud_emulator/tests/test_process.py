"""The emulator as a process on real loopback sockets, as the client meets it:
TLS with the test authority, sign-in, synchronisation, overrides, the log."""

import base64
import http.client
import json
import os
import socket
import ssl
import subprocess
import sys
import tempfile
import unittest

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

from tests.process import REPO_FIXTURE, SAMPLE, SCRIPT, WAIT, EmulatorProcess

MOBILE = "09121234567"  # the sample account


def decipher_token(mobile, enciphered):
    """Written from the cipher's rules, independently of the emulator: the key
    text is the Base64 of the UTF-8 mobile number (16 characters: its UTF-8
    bytes are the AES-128 key); AES-ECB; the token ends at the first NUL."""
    key = base64.b64encode(mobile.encode("utf-8"))
    data = base64.b64decode(enciphered)
    dec = Cipher(algorithms.AES(key), modes.ECB()).decryptor()
    plain = (dec.update(data) + dec.finalize()).decode("utf-8")
    return plain.split("\0", 1)[0].strip()


def sign_in(case, emu, mobile=MOBILE, name=None):
    """Phone check, the code from the console, login: (plain token, code, enciphered token)."""
    mark = len(emu.lines)
    status, reply = emu.call_json("/api/newCheckPhone", {"mobile": mobile, "addNewUser": "true"})
    case.assertEqual(status, 200, reply)
    case.assertEqual(reply["response"], "sent")
    sms = emu.wait_for(lambda e: e["event"] == "sms" and e["mobile"] == mobile, start=mark)
    params = {"mobile": mobile, "password": sms["code"], "deviceId": "d-1", "deviceName": "Windows"}
    if name:
        params["name"] = name
    status, reply = emu.call_json("/api/mobileLogin", params)
    case.assertEqual(status, 200, reply)
    return decipher_token(mobile, reply["token"]), sms["code"], reply["token"]


class EmulatorCase(unittest.TestCase):
    def setUp(self):
        self.emu = EmulatorProcess()
        self.addCleanup(self.emu.cleanup)

    def sign_in(self, mobile=MOBILE, name=None):
        return sign_in(self, self.emu, mobile, name)


class TestTls(EmulatorCase):
    def test_certificate_verifies_with_the_authority_only(self):
        for host in ("127.0.0.1", "localhost"):
            with socket.create_connection(("127.0.0.1", self.emu.servers["main"]["port"]), timeout=10) as raw:
                with self.emu.context.wrap_socket(raw, server_hostname=host) as tls:
                    self.assertIn(tls.version(), ("TLSv1.2", "TLSv1.3"))
        untrusting = ssl.create_default_context()  # the system's trust only
        with socket.create_connection(("127.0.0.1", self.emu.servers["second"]["port"]), timeout=10) as raw:
            with self.assertRaises(ssl.SSLCertVerificationError):
                untrusting.wrap_socket(raw, server_hostname="127.0.0.1")
        self.emu.wait_for(lambda e: e["event"] == "tls" and e["server"] == "second")

    def test_ca_file_holds_no_private_key(self):
        with open(self.emu.ca, "rb") as f:
            pem = f.read()
        self.assertIn(b"BEGIN CERTIFICATE", pem)
        self.assertNotIn(b"PRIVATE KEY", pem)
        for root, _, files in os.walk(self.emu.data):
            for name in files:
                with open(os.path.join(root, name), "rb") as f:
                    self.assertNotIn(b"PRIVATE KEY", f.read(), name)


class TestSignIn(EmulatorCase):
    def test_phone_code_login_token_and_sync(self):
        token, code, enciphered = self.sign_in()
        self.assertTrue(token)
        self.assertNotIn("\0", token)
        status, reply = self.emu.call_json("/api/synchronization", token=token)
        self.assertEqual(status, 200, reply)
        self.assertEqual(reply["msg"], "ok")
        user = reply["user"]
        self.assertEqual(user["mobile"], MOBILE)
        self.assertNotIn("token", user)  # the synchronisation carries no token
        self.assertEqual([b["id"] for b in user["buildings"]], [301, 302])
        self.assertEqual(user["itemTypes"][0]["ot"], 1)
        # A used code is gone.
        status, reply = self.emu.call_json("/api/mobileLogin", {"mobile": MOBILE, "password": code})
        self.assertEqual(status, 422)
        self.assertIn("password", reply["errors"])
        # So is one that ran out.
        mark = len(self.emu.lines)
        self.emu.call_json("/api/newCheckPhone", {"mobile": MOBILE, "addNewUser": "true"})
        sms = self.emu.wait_for(lambda e: e["event"] == "sms", start=mark)
        self.assertTrue(self.emu.control({"cmd": "expireCodes"})["ok"])
        status, reply = self.emu.call_json("/api/mobileLogin", {"mobile": MOBILE, "password": sms["code"]})
        self.assertEqual(status, 422)
        # The same token serves the second server.
        status, reply = self.emu.call_json("/api/initData", server="second", token=token)
        self.assertEqual(status, 200, reply)
        self.assertEqual([r["qv_building_id"] for r in reply["ticketBagdeCount"]], [301, 302])

    def test_phone_check_reports_the_account_and_waits_for_a_new_code(self):
        status, reply = self.emu.call_json("/api/newCheckPhone", {"mobile": MOBILE, "addNewUser": "true"})
        self.assertEqual(reply["content"]["user_id"], 501)
        self.assertEqual(reply["content"]["email"], "owner@example.invalid")
        status, again = self.emu.call_json("/api/newCheckPhone", {"mobile": MOBILE, "addNewUser": "true"})
        self.assertEqual(status, 200)
        self.assertNotEqual(again["response"], "sent")
        self.assertIsInstance(again["message"], int)
        checks = []
        self.emu.wait_for(lambda e: e["event"] == "request" and e["path"] == "/api/newCheckPhone"
                          and (checks.append(e) or len(checks) == 2))
        self.assertEqual(len([e for e in self.emu.lines if e["event"] == "sms"]), 1)
        status, reply = self.emu.call_json("/api/newCheckPhone", {"mobile": "0912", "addNewUser": "true"})
        self.assertEqual(status, 422)
        self.assertEqual(list(reply["errors"]), ["mobile"])

    def test_new_account_needs_a_name(self):
        mobile = "09351112233"
        self.emu.call_json("/api/newCheckPhone", {"mobile": mobile, "addNewUser": "true"})
        sms = self.emu.wait_for(lambda e: e["event"] == "sms" and e["mobile"] == mobile)
        status, reply = self.emu.call_json("/api/mobileLogin", {"mobile": mobile, "password": sms["code"]})
        self.assertEqual(status, 422)
        self.assertIn("name", reply["errors"])
        status, reply = self.emu.call_json("/api/mobileLogin",
                                           {"mobile": mobile, "password": sms["code"], "name": "New Person"})
        self.assertEqual(status, 200, reply)
        token = decipher_token(mobile, reply["token"])
        status, reply = self.emu.call_json("/api/synchronization", token=token)
        self.assertEqual(reply["user"]["name"], "New Person")
        self.assertEqual(reply["user"]["buildings"], [])

    def test_tokens_are_checked(self):
        status, reply = self.emu.call_json("/api/synchronization")
        self.assertEqual(status, 401)
        status, _ = self.emu.call_json("/api/synchronization", token="1|forged")
        self.assertEqual(status, 401)
        status, _ = self.emu.call_json("/api/tickets/index", server="second", token="1|forged",
                                       body={"qv_building_id": 301, "page": 1})
        self.assertEqual(status, 401)

    def test_guest_login_and_sync(self):
        self.assertTrue(self.emu.control({"cmd": "guestLink", "uuid": "link-1", "building_id": 301})["ok"])
        status, reply = self.emu.call_json("/api/guest/login", {"uuid": "link-1"})
        self.assertEqual(status, 200, reply)
        self.assertEqual(reply["building_id"], 301)
        self.assertNotIn("login", reply)
        token = decipher_token("09000000000", reply["token"])
        status, reply = self.emu.call_json("/api/guest/synchronization", token=token)
        self.assertEqual(status, 200, reply)
        self.assertEqual(reply["user"]["role"], "guest")
        self.assertEqual([b["id"] for b in reply["user"]["buildings"]], [301])
        status, _ = self.emu.call_json("/api/synchronization", token=token)  # not for guests
        self.assertEqual(status, 403)
        status, data = self.emu.call("/api/guest/login", {"uuid": "unknown"})
        self.assertEqual((status, data), (200, b"null"))


class TestControlAndLog(EmulatorCase):
    def test_override_answers_once_then_the_real_handler_again(self):
        token, _, _ = self.sign_in()
        ok = self.emu.control({"cmd": "override", "path": "/api/synchronization", "status": 503,
                               "body": {"message": "updating"}, "times": 1})
        self.assertTrue(ok["ok"], ok)
        status, reply = self.emu.call_json("/api/synchronization", token=token)
        self.assertEqual((status, reply), (503, {"message": "updating"}))
        line = self.emu.wait_for(lambda e: e["event"] == "request" and e["status"] == 503)
        self.assertTrue(line.get("override"))
        status, reply = self.emu.call_json("/api/synchronization", token=token)
        self.assertEqual(status, 200)
        bad = self.emu.control({"cmd": "override", "path": "/x", "status": 1000})
        self.assertFalse(bad["ok"])

    def test_replies_a_client_must_survive(self):
        token, _, _ = self.sign_in()
        self.assertTrue(self.emu.control({"cmd": "override", "path": "/api/synchronization",
                                          "deep": 100000})["ok"])
        status, data = self.emu.call("/api/synchronization", token=token)
        self.assertEqual((status, data), (200, b"[" * 100000 + b"]" * 100000))
        self.assertTrue(self.emu.control({"cmd": "override", "path": "/api/synchronization",
                                          "size": 5000, "chunked": True})["ok"])
        info = self.emu.servers["main"]
        conn = http.client.HTTPSConnection(info["host"], info["port"], context=self.emu.context, timeout=30)
        conn.request("POST", "/api/synchronization", headers={"Authorization": "Bearer " + token})
        reply = conn.getresponse()
        self.assertIsNone(reply.getheader("Content-Length"))
        self.assertEqual(reply.getheader("Transfer-Encoding"), "chunked")
        data = reply.read()
        conn.close()
        self.assertEqual(len(data), 5000)
        self.assertEqual(json.loads(data)["msg"], "ok")
        # A patch rides on the real reply: the whole account, one field changed.
        long_mobile = "0912000000100000000001"
        self.assertTrue(self.emu.control({"cmd": "override", "path": "/api/synchronization",
                                          "patch": {"user": {"mobile": long_mobile}}})["ok"])
        status, reply = self.emu.call_json("/api/synchronization", token=token)
        self.assertEqual(status, 200)
        self.assertEqual(reply["user"]["mobile"], long_mobile)
        self.assertEqual([b["id"] for b in reply["user"]["buildings"]], [301, 302])
        status, reply = self.emu.call_json("/api/synchronization", token=token)  # used up
        self.assertEqual(reply["user"]["mobile"], MOBILE)
        for bad in ({"deep": 0}, {"size": 3}, {"patch": []}, {"deep": 5, "text": "x"}):
            msg = dict({"cmd": "override", "path": "/api/synchronization"}, **bad)
            self.assertFalse(self.emu.control(msg)["ok"], bad)

    def test_422_error_form_through_an_override(self):
        errors = {"name": ["first", "second"], "mobile": ["third"]}
        self.emu.control({"cmd": "override", "path": "/api/newCheckPhone", "status": 422,
                          "body": {"errors": errors}, "server": "main"})
        status, reply = self.emu.call_json("/api/newCheckPhone", {"mobile": MOBILE, "addNewUser": "true"})
        self.assertEqual((status, reply["errors"]), (422, errors))

    def test_request_log_masks_secrets(self):
        token, code, enciphered = self.sign_in()
        self.emu.call_json("/api/synchronization", token=token)
        self.emu.wait_for(lambda e: e["event"] == "request" and e["path"] == "/api/synchronization")
        requests = [e for e in self.emu.lines if e["event"] == "request"]
        login = next(e for e in requests if e["path"] == "/api/mobileLogin")
        self.assertEqual(login["query"]["password"], ["***"])
        self.assertEqual(login["server"], "main")
        self.assertEqual(login["method"], "POST")
        sync = requests[-1]
        self.assertTrue(sync["bearer"])
        self.assertNotIn("Authorization", sync["headers"])
        text = "\n".join(json.dumps(e) for e in requests)
        self.assertNotIn(token, text)
        self.assertNotIn(enciphered, text)
        self.assertNotIn(code, text)

    def test_wrong_server_and_unknown_paths(self):
        token, _, _ = self.sign_in()
        status, reply = self.emu.call_json("/api/initData", token=token)  # lives on the second server
        self.assertEqual(status, 404)
        status, _ = self.emu.call_json("/api/nothing", token=token)
        self.assertEqual(status, 404)
        # A known endpoint without a handler yet (the first the table has, if any).
        import cloud_emulator.api  # noqa: F401  (registers the handlers)
        from cloud_emulator import endpoints
        from cloud_emulator.api.registry import HANDLERS
        missing = [e for e in endpoints.ENDPOINTS if e.name not in HANDLERS and e.server == "main"
                   and e.method == "POST" and "{" not in e.path]
        if missing:
            status, _ = self.emu.call_json(missing[0].path, token=token)
            self.assertEqual(status, 501)

    def test_sigterm_stops_cleanly(self):
        self.assertEqual(self.emu.stop(), 0)
        self.assertEqual(self.emu.lines[-1]["event"], "stopped")

    def test_end_of_control_input_stops_cleanly(self):
        # What a starter that ends without stopping the emulator leaves behind.
        self.emu.proc.stdin.close()
        self.emu.wait_for(lambda e: e["event"] == "stopped")
        self.assertEqual(self.emu.proc.wait(WAIT), 0)


class TestMessagePictures(EmulatorCase):
    PICTURE = b"\x89PNG\r\n\x1a\n" + bytes(range(256)) * 4

    def put(self, name, data=PICTURE, **extra):
        msg = dict({"cmd": "messagePicture", "name": name,
                    "data": None if data is None else base64.b64encode(data).decode()}, **extra)
        return self.emu.control(msg)

    def open_picture(self, raw_path):
        info = self.emu.servers["main"]
        conn = http.client.HTTPSConnection(info["host"], info["port"], context=self.emu.context, timeout=30)
        conn.request("GET", raw_path)
        return conn, conn.getresponse()

    def test_served_without_a_token_by_one_encoded_segment(self):
        self.assertTrue(self.put("my pic ۱.png")["ok"])
        raw = "/images/messages/my%20pic%20%DB%B1.png"
        status, data = self.emu.call(raw, method="GET")
        self.assertEqual((status, data), (200, self.PICTURE))
        line = self.emu.wait_for(lambda e: e["event"] == "request" and e.get("endpoint") == "messagePicture")
        self.assertEqual(line["path"], "/images/messages/my pic ۱.png")
        self.assertEqual(line["rawPath"], raw)
        self.assertFalse(line["bearer"])
        # The second server has no pictures; a missing one is 404.
        self.assertEqual(self.emu.call(raw, method="GET", server="second")[0], 404)
        self.assertEqual(self.emu.call("/images/messages/other.png", method="GET")[0], 404)
        self.assertEqual(self.emu.call("/images/messages/my%20pic/x.png", method="GET")[0], 404)
        self.assertEqual(self.emu.call(raw, method="POST")[0], 405)
        self.assertTrue(self.put("my pic ۱.png", data=None)["ok"])   # forgotten
        self.assertEqual(self.emu.call(raw, method="GET")[0], 404)

    def test_names_that_leave_the_folder_are_refused(self):
        folder = os.path.join(self.emu.data, "images", "messages")
        os.makedirs(folder)
        with open(os.path.join(folder, "on-disk.png"), "wb") as f:
            f.write(self.PICTURE)
        with open(os.path.join(self.emu.data, "images", "secret.png"), "wb") as f:
            f.write(b"secret")
        self.assertEqual(self.emu.call("/images/messages/on-disk.png", method="GET"), (200, self.PICTURE))
        for raw in ("/images/messages/..%2Fsecret.png", "/images/messages/%2E%2E", "/images/messages/a%5Cb"):
            self.assertEqual(self.emu.call(raw, method="GET")[0], 404, raw)
        for bad in ({"name": "../x"}, {"name": ".."}, {"name": ""}, {"name": "a", "mode": "slow"},
                    {"name": "a", "data": "not base64!"}):
            msg = dict({"cmd": "messagePicture", "data": ""}, **bad)
            self.assertFalse(self.emu.control(msg)["ok"], bad)

    def test_failure_modes(self):
        self.put("cut.png", mode="truncate")
        conn, reply = self.open_picture("/images/messages/cut.png")
        self.assertEqual(int(reply.getheader("Content-Length")), len(self.PICTURE))
        with self.assertRaises(http.client.IncompleteRead):
            reply.read()
        conn.close()
        self.put("broken.png", mode="corrupt")
        status, data = self.emu.call("/images/messages/broken.png", method="GET")
        self.assertEqual(status, 200)
        self.assertEqual(len(data), len(self.PICTURE))
        self.assertNotEqual(data, self.PICTURE)
        # Held: half now, the rest after the release; chunked hides the size.
        self.put("held.png", mode="hold", chunked=True)
        conn, reply = self.open_picture("/images/messages/held.png")
        self.assertIsNone(reply.getheader("Content-Length"))
        first = reply.read1(len(self.PICTURE))
        self.assertTrue(0 < len(first) <= len(self.PICTURE) // 2)
        self.assertTrue(self.emu.control({"cmd": "releasePictures"})["ok"])
        self.assertEqual(first + reply.read(), self.PICTURE)
        conn.close()


class TestStorage(EmulatorCase):
    def test_settings_file_roundtrip(self):
        token, _, _ = self.sign_in()
        self.emu.control({"cmd": "clock", "now": "2024-03-05 17:02:09"})
        params = {"building_id": "301", "folder_name": "Settings", "history_file_count": "1"}
        status, _ = self.emu.call("/api/building/apiStorage/saveFile", params, token=token,
                                  fields=params, files=[("file", "file", b'{"itemViews":{}}')])
        self.assertEqual(status, 200)
        status, reply = self.emu.call_json("/api/building/apiStorage/getFilesInDirectory",
                                           {"building_id": "301", "folder_name": "Settings"}, token=token)
        self.assertEqual(reply, {"ok": "ok", "msg": "ok", "files": ["2024-03-05 17-02-09.data"]})
        status, data = self.emu.call("/api/building/apiStorage/downloadFile",
                                     {"building_id": "301", "folder_name": "Settings"}, token=token)
        self.assertEqual((status, data), (200, b'{"itemViews":{}}'))
        status, _ = self.emu.call("/api/building/apiStorage/downloadFile",
                                  {"building_id": "999", "folder_name": "Settings"}, token=token)
        self.assertEqual(status, 403)
        status, _ = self.emu.call("/api/building/apiStorage/downloadFile",
                                  {"building_id": "301", "folder_name": ".."}, token=token)
        self.assertEqual(status, 422)

    def test_remote_library_versions(self):
        token, _, _ = self.sign_in()
        status, data = self.emu.call("/api/remotes/getRemotesVersion", {"building_id": "301"}, token=token)
        self.assertEqual((status, data), (200, b"0"))
        blob = bytes(range(32))
        status, _ = self.emu.call("/api/remotes/uploadRemotes", {"building_id": "301"}, token=token,
                                  fields={"building_id": "301"}, files=[("remotes", "remotes", blob)])
        self.assertEqual(status, 200)
        status, data = self.emu.call("/api/remotes/getRemotesVersion", {"building_id": "301"}, token=token)
        self.assertEqual(data, b"1")
        status, data = self.emu.call("/api/remotes/downloadRemotes", {"building_id": "301", "version": "1"},
                                     token=token)
        self.assertEqual((status, data), (200, blob))

    def test_uploaded_file_names_stay_inside_the_data_folder(self):
        token, _, _ = self.sign_in()
        status, reply = self.emu.call_json(
            "/api/tickets/answer", {"qv_building_id": "301", "title": "301_Emulator home", "message": "hi"},
            server="second", token=token, files=[("files[0]", "../../../escape.txt", b"one"),
                                                 ("files[1]", "..\\..\\win.txt", b"two")])
        self.assertEqual(status, 200, reply)
        files = reply["ticketConversation"]["files"]
        self.assertEqual([f["title"] for f in files], ["escape.txt", "win.txt"])
        data = os.path.realpath(self.emu.data)
        stored = [os.path.join(r, n) for r, _, ns in os.walk(data) for n in ns if n.endswith(".txt")]
        self.assertEqual(len(stored), 2)
        for path in stored:
            self.assertTrue(os.path.realpath(path).startswith(data + os.sep), path)
        self.assertFalse(os.path.exists(os.path.join(os.path.dirname(data), "escape.txt")))
        conv = reply["ticketConversation"]["id"]
        status, data = self.emu.call("/api/tickets/download/%d/%s" % (conv, files[0]["address"]),
                                     server="second", token=token)
        self.assertEqual((status, data), (200, b"one"))
        status, _ = self.emu.call("/api/tickets/download/%d/..%%2Fstate.json" % conv, server="second", token=token)
        self.assertEqual(status, 404)


def time_wait_on(port):
    """Whether a TCP connection of 127.0.0.1:port is in TIME_WAIT (Linux)."""
    try:
        with open("/proc/net/tcp", encoding="ascii") as f:
            rows = f.read().splitlines()[1:]
    except OSError:
        return True  # cannot tell; let the restart itself decide
    for row in rows:
        fields = row.split()
        local, state = fields[1], fields[3]
        if int(local.split(":")[1], 16) == port and state == "06":
            return True
    return False


class TestCommandLine(unittest.TestCase):
    def run_emulator(self, *args):
        return subprocess.run([sys.executable, SCRIPT, *args], capture_output=True, timeout=30)

    def test_non_loopback_listen_is_refused(self):
        for address in ("0.0.0.0:0", "192.168.1.10:443", "localhost:0"):
            done = self.run_emulator("--listen", address, "--data", "/nonexistent", "--ca-cert", "/nonexistent")
            self.assertEqual(done.returncode, 2, address)
            self.assertIn(b"loopback", done.stderr)

    def test_data_folder_keeps_state_across_restarts(self):
        first = EmulatorProcess()
        self.addCleanup(first.cleanup)
        first.control({"cmd": "guestLink", "uuid": "kept", "building_id": 302})
        first.stop()
        second = EmulatorProcess(account=None, data_dir=first.data)
        self.addCleanup(second.cleanup)
        status, reply = second.call_json("/api/guest/login", {"uuid": "kept"})
        self.assertEqual(reply["building_id"], 302)

    def test_restart_on_just_closed_ports_is_at_once(self):
        """A restart on the same ports right after a run whose server closed
        connections (left in TIME_WAIT for a minute) listens at once."""
        first = EmulatorProcess()
        self.addCleanup(first.cleanup)
        ports = {name: info["port"] for name, info in first.servers.items()}
        for name in ("main", "second"):
            # The server closes first ("Connection: close"): its side of the
            # connection is the one that waits out TIME_WAIT.
            raw = socket.create_connection(("127.0.0.1", ports[name]), timeout=10)
            with first.context.wrap_socket(raw, server_hostname="127.0.0.1") as conn:
                conn.sendall(b"POST /api/checkVersion HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             b"Content-Length: 0\r\nConnection: close\r\n\r\n")
                reply = b""
                while True:
                    try:
                        chunk = conn.recv(65536)
                    except ssl.SSLEOFError:
                        break
                    if not chunk:
                        break
                    reply += chunk
                self.assertTrue(reply.startswith(b"HTTP/1.1 "), reply[:80])
        self.assertEqual(first.stop(), 0)
        self.assertTrue(any(time_wait_on(port) for port in ports.values()),
                        "no connection of the first run is waiting out TIME_WAIT; the test shows nothing")
        second = EmulatorProcess(account=None, data_dir=first.data,
                                 listen="127.0.0.1:%d" % ports["main"])
        self.addCleanup(second.cleanup)
        self.assertEqual(second.servers["main"]["port"], ports["main"])
        status, _ = second.call("/api/checkVersion")
        self.assertEqual(status, 200)
        second.stop()
        third = EmulatorProcess("--listen-second", "127.0.0.1:%d" % ports["second"], account=None,
                                data_dir=first.data, listen="127.0.0.1:%d" % ports["main"])
        self.addCleanup(third.cleanup)
        self.assertEqual(third.servers["second"]["port"], ports["second"])

    def test_port_in_use_is_still_refused(self):
        """Reusing addresses never lets two emulators listen on one port."""
        first = EmulatorProcess()
        self.addCleanup(first.cleanup)
        port = first.servers["main"]["port"]
        with tempfile.TemporaryDirectory() as d:
            done = self.run_emulator("--listen", "127.0.0.1:%d" % port, "--data", os.path.join(d, "data"),
                                     "--ca-cert", os.path.join(d, "ca.pem"), "--account", SAMPLE)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertIn(b"cannot listen", done.stderr)

    @unittest.skipUnless(os.path.exists(REPO_FIXTURE), "no shared account fixture")
    def test_shared_account_fixture_seeds_and_syncs(self):
        with open(REPO_FIXTURE, encoding="utf-8") as f:
            fixture = json.load(f)
        emu = EmulatorProcess(account=REPO_FIXTURE)
        self.addCleanup(emu.cleanup)
        token, _, _ = sign_in(self, emu, mobile=fixture["mobile"])
        status, reply = emu.call_json("/api/synchronization", token=token)
        self.assertEqual(status, 200)
        expected, seen = [], set()
        for b in fixture.get("buildings") or []:  # the first of repeated ids, as the client keeps them
            if b["id"] not in seen:
                seen.add(b["id"])
                expected.append(b)
        self.assertEqual(reply["user"]["buildings"], expected)
        if "id" in fixture:
            self.assertEqual(reply["user"]["id"], fixture["id"])


if __name__ == "__main__":
    unittest.main()
