"""The emulator's modules on their own: endpoint table, cipher rules, masking,
file names, multipart parsing, the data folder's path guard, the fixture."""

import base64
import json
import os
import tempfile
import unittest
from email.message import Message

from cloud_emulator import cipher, endpoints, masking
from cloud_emulator.state import FixtureError, State, seed
from cloud_emulator.wire import Request, base_name


def headers(**values):
    msg = Message()
    for k, v in values.items():
        msg[k.replace("_", "-")] = v
    return msg


class TestEndpoints(unittest.TestCase):
    def test_table(self):
        # The client's 79 REST calls, the message pictures of the web server,
        # the music catalogue's files and the help pages.
        self.assertEqual(len(endpoints.ENDPOINTS), 82)
        second = sorted(e.name for e in endpoints.ENDPOINTS if e.server == endpoints.SECOND)
        self.assertEqual(second, ["getConversation", "getHelpList", "helpPage", "initDataCrm", "ticketAnswer",
                                  "ticketDownload", "tickets"])
        self.assertEqual([e.name for e in endpoints.ENDPOINTS if e.method == "GET"],
                         ["displayImage", "messagePicture", "helpPage", "musicFile"])
        rest = [e for e in endpoints.ENDPOINTS if e.name not in ("messagePicture", "musicFile", "helpPage")]
        self.assertTrue(all(e.path.startswith("/api/") for e in rest))
        self.assertEqual(endpoints.BY_NAME["messagePicture"].path, "/images/messages")
        self.assertFalse(endpoints.BY_NAME["messagePicture"].auth)
        self.assertFalse(endpoints.BY_NAME["musicFile"].auth)
        self.assertFalse(endpoints.BY_NAME["helpPage"].auth)

    def test_url_parameters_follow_the_path(self):
        e, rest = endpoints.find(["api", "tickets", "download", "12", "a.png"])
        self.assertEqual((e.name, rest), ("ticketDownload", ["12", "a.png"]))
        self.assertEqual(endpoints.find(["api", "tickets"]), (None, []))


class TestCipher(unittest.TestCase):
    def test_key_rule(self):
        self.assertEqual(cipher.account_key_text("09121234567"), "MDkxMjEyMzQ1Njc=")
        self.assertEqual(cipher.key_from_text("MDkxMjEyMzQ1Njc="), b"MDkxMjEyMzQ1Njc=")
        self.assertEqual(len(cipher.key_from_text("00112233445566778899aabbccddeeff")), 16)
        with self.assertRaises(cipher.KeyTextError):
            cipher.key_from_text("g" * 32)
        with self.assertRaises(cipher.KeyTextError):
            cipher.key_from_text("short")

    def test_token_zero_padding(self):
        for token in ("a" * 16, "a" * 17, "1|" + "x" * 40):
            data = base64.b64decode(cipher.encipher_token("09121234567", token))
            self.assertEqual(len(data), -(-len(token) // 16) * 16)
            plain = cipher.decrypt_blocks(cipher.key_from_text("MDkxMjEyMzQ1Njc="), data)
            self.assertEqual(plain.split(b"\0")[0].decode(), token)


class TestMaskingAndNames(unittest.TestCase):
    def test_masking(self):
        self.assertEqual(masking.mask_fields({"mobile": ["0912"], "password": ["12345"]}),
                         {"mobile": ["0912"], "password": ["***"]})
        self.assertEqual(masking.mask_value({"a": [{"newPassword": "x", "crmToken": "t", "n": 1}]}),
                         {"a": [{"newPassword": "***", "crmToken": "***", "n": 1}]})

    def test_base_name(self):
        for given, expected in (("../../x.txt", "x.txt"), ("C:\\a\\b.png", "b.png"), ("..", "file"),
                                ("", "file"), ("a\0b", "ab"), ("dir/", "file")):
            self.assertEqual(base_name(given), expected, given)

    def test_multipart(self):
        body = (b"--XB\r\nContent-Disposition: form-data; name=\"building_id\"\r\n\r\n7\r\n"
                b"--XB\r\nContent-Disposition: form-data; name=\"file\"; filename=\"../f.txt\"\r\n"
                b"Content-Type: text/txt\r\n\r\n\r\n--\x00\xff\r\n--XB--\r\n")
        req = Request("main", "POST", "/api/x?y=1", headers(Content_Type="multipart/form-data; boundary=XB"), body)
        self.assertEqual(req.form, {"building_id": ["7"]})
        self.assertEqual([(f.field, f.filename, f.data) for f in req.files], [("file", "f.txt", b"\r\n--\x00\xff")])
        self.assertEqual(req.integer("building_id"), 7)
        self.assertEqual(req.text("y"), "1")

    def test_path_segments_are_decoded_one_by_one(self):
        req = Request("second", "POST", "/api/tickets/download/3/a%2Fb%20c.png", headers(), b"")
        self.assertEqual(req.segments[-2:], ["3", "a/b c.png"])


class TestState(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def test_paths_stay_inside(self):
        state = State(self.dir.name, seed({"mobile": "09121234567"}))
        self.assertTrue(state.path("storage", "1", "Settings").startswith(self.dir.name))
        for bad in ("..", "a/b", "a\\b", "", "."):
            with self.assertRaises(ValueError, msg=bad):
                state.path("tickets", bad)

    def test_fixture_checks(self):
        with self.assertRaises(FixtureError):
            seed({"mobile": "12345"})
        with self.assertRaises(FixtureError):
            seed({"accounts": [{"mobile": "09121234567"}], "colour": 1})
        data = seed({"mobile": "09121234567", "token": "secret", "buildings": [{"id": 1}, {"id": 1}],
                     "itemTypes": [{"id": 1}]})
        account = data["accounts"][0]
        self.assertNotIn("token", account["record"])
        self.assertEqual(account["buildingIds"], [1])
        self.assertEqual(data["catalogues"]["itemTypes"], [{"id": 1}])

    def test_seeded_remote_library(self):
        fixture = os.path.join(self.dir.name, "account.json")
        library = [{"id": "3100001", "name": "tv", "rows": []}]
        with open(fixture, "w", encoding="utf-8") as f:
            json.dump({"mobile": "09121234567", "buildings": [{"id": 1}], "remoteLibraries": {"1": library}}, f)
        state = State.open(os.path.join(self.dir.name, "data"), fixture)
        self.assertEqual(state.building_meta(1)["remotesVersion"], 1)
        with open(state.path("remotes", "1", "1.bin"), encoding="utf-8") as f:
            self.assertEqual(json.load(f), library)
        self.assertNotIn("remoteLibraries", state.data["accounts"][0]["record"])
        self.assertNotIn("remoteSeed", state.data)
        with self.assertRaises(FixtureError):
            seed({"mobile": "09121234567", "remoteLibraries": {"one": []}})

    def test_tokens_are_kept_as_digests(self):
        state = State(self.dir.name, seed({"mobile": "09121234567"}))
        token = state.issue_token({"kind": "account", "accountId": 1})
        self.assertEqual(state.token_owner(token), {"kind": "account", "accountId": 1})
        self.assertIsNone(state.token_owner(token + "x"))
        state.save()
        with open(os.path.join(self.dir.name, "state.json"), encoding="utf-8") as f:
            self.assertNotIn(token, f.read())


if __name__ == "__main__":
    unittest.main()
