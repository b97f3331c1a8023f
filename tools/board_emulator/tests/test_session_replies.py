"""The board's side of the session beyond logins and items: versions taken from
received files, scene, program, SD-card and Wi-Fi lists in pages, the program
switch, the GSM module, the Wi-Fi module, the item log and key-fob captures."""

import json
import unittest

from board_emulator import control
from board_emulator.board import pages, read_version
from board_emulator.building import Description, DescriptionError

from tests.fakes import PEER, UID, FakeHost, make_board
from tests.test_board import chunks, login, start

OTHER_UID = "89abcdef0123456701234567"


def upload(host, board, path, text):
    """Plays the client writing a file: the bytes and its trailing zero."""
    data = text.encode("utf-8") + b"\0"
    start(board, path, 1, size=len(data), replace=True)
    [(_, _, reply, _)] = host.take()
    chunks(board, reply["tag"], data, 0, 64)
    [(_, type_name, done, _)] = host.take()
    assert (type_name, done["r"]) == ("COMM_FTP_DONE", 0), (type_name, done)
    return host.events[-2] if host.events[-1].get("action") == "commandFile" else host.events[-1]


def replies(host, type_name=None):
    return [(t, body) for _, t, body, _ in host.take() if type_name is None or t == type_name]


class PagesTest(unittest.TestCase):
    def test_pages(self):
        self.assertEqual(pages([], 3), [(0, 1, [])])
        self.assertEqual(pages([1, 2, 3], 3), [(0, 1, [1, 2, 3])])
        self.assertEqual(pages([1, 2, 3, 4, 5], 2), [(0, 0, [1, 2]), (1, 0, [3, 4]), (1, 1, [5])])

    def test_read_version(self):
        cases = [('{"dv": 7}', "dv", 7), ('{"dv": 7.0}', "dv", 7), ('{"dv": 7.5}', "dv", None),
                 ('{"dv": "7"}', "dv", None), ('{"dv": true}', "dv", None), ("[7]", "dv", None),
                 ("not json", "dv", None),
                 # raw line feed and a lone backslash in a text, as the client tolerates them
                 ('{"version": 3, "note": "a\nb\\c"}', "version", 3)]
        for text, key, want in cases:
            with self.subTest(text=text):
                self.assertEqual(read_version(text, key), want)


class VersionsTest(unittest.TestCase):
    def test_database_upload_sets_dv(self):
        host, board = make_board()
        event = upload(host, board, "/0:/db.json",
                       json.dumps({"id": 7, "dv": 12, "bv": 3, "uid": UID, "defaultDB": False,
                                   "items": [], "users": None, "devices": []}))
        self.assertEqual((event["action"], event["dv"]), ("stored", 12))
        login(board)
        board.handle("COMM_SYS_PING", {"user": 5}, PEER)
        board.handle("COMM_SYS_GET_INFO", {}, PEER)
        got = {t: body for t, body in replies(host)}
        self.assertEqual([got[t]["dv"] for t in ("COMM_SYS_LOGIN", "COMM_SYS_PING", "COMM_SYS_GET_INFO")],
                         [12, 12, 12])
        self.assertEqual(board.mqtt_ping_body(5)["dv"], 12)
        # The file is kept as received.
        self.assertTrue(board.store.get("/0:/db.json").endswith(b"\0"))

    def test_unreadable_database_keeps_dv(self):
        host, board = make_board()
        event = upload(host, board, "/0:/db.json", '{"dv": "12"}')
        self.assertIn("error", event)
        self.assertEqual(board.dv, 3)
        self.assertEqual(board.ping_body(5)["dv"], 3)

    def test_server_settings_set_sv(self):
        settings = '{"version": 4, "mqtt": {"address": "127.0.0.1", "password": "secret"}}'
        cases = [({}, settings, 4, False),
                 ({"serverConfigSv": 9}, '{"mqtt": {}}', 9, False),
                 ({}, '{"mqtt": {}}', 1, True)]
        for board_obj, text, want, error in cases:
            with self.subTest(want=want):
                host, board = make_board(board_obj)
                event = upload(host, board, "/0:/serverConfig.txt", text)
                self.assertNotIn("text", event)  # broker passwords stay out of the log
                self.assertEqual("error" in event, error)
                self.assertEqual(board.sv, want)
                login(board)
                self.assertEqual(replies(host)[0][1]["sv"], want)

    def test_control_sets_versions_and_lists_files(self):
        host, board = make_board({"files": {"/0:/a": "abc"}})
        control.apply(host, {"cmd": "set", "dv": 20, "sv": 5, "pageSize": 2})
        self.assertEqual((board.dv, board.sv, board.settings["pageSize"]), (20, 5, 2))
        with self.assertRaises(control.ControlError):
            control.apply(host, {"cmd": "set", "pageSize": 0})
        control.apply(host, {"cmd": "files"})
        self.assertEqual(host.events[-1]["files"], [{"path": "/0:/a", "size": 3}])


class SceneListTest(unittest.TestCase):
    def test_long_lists_come_in_pages(self):
        scenes = [{"id": str(i), "name": "S%d" % i} for i in range(5)]
        host, board = make_board({"scenes": scenes, "pageSize": 2})
        board.handle("COMM_BR_GET_SCENES", {"r": -1, "tick": 0, "user": 5}, PEER)
        got = replies(host)
        self.assertEqual([t for t, _ in got], ["COMM_BR_GET_SCENES"] * 3)
        self.assertEqual([(b["append"], b["done"], len(b["list"]), b["total"]) for _, b in got],
                         [(0, 0, 2, 5), (1, 0, 2, 5), (1, 1, 1, 5)])
        self.assertEqual(sum((b["list"] for _, b in got), []), scenes)

    def test_empty_list_is_one_done_page(self):
        host, board = make_board()
        board.handle("COMM_BR_GET_SMART_SCENES", {}, PEER)
        [(t, body)] = replies(host)
        self.assertEqual((t, body["append"], body["done"], body["list"], body["r"]),
                         ("COMM_BR_GET_SMART_SCENES", 0, 1, [], 0))

    def test_saved_scene_and_program_files_are_listed_and_deleted(self):
        host, board = make_board({"scenes": [{"id": "1", "name": "old"}]})
        upload(host, board, "/0:/Scenes/1", '{"id":"1","name":"new","packets":[]}')
        upload(host, board, "/0:/Scenes/2", '{"id":"2","name":"two","packets":[]}')
        upload(host, board, "/0:/SmartScenes/30", '{"id":"30","name":"p","index":0}')
        self.assertEqual([(s["id"], s["name"]) for s in board.scenes], [("1", "new"), ("2", "two")])
        self.assertEqual(board.programs, [{"id": "30", "name": "p", "index": 0, "active": 1}])
        board.handle("COMM_FTP_DELETE_FILES", {"path": "/0:/Scenes/", "files": ["1"], "user": 5}, PEER)
        [(t, body)] = replies(host)
        self.assertEqual((t, body["r"], body["path"], body["files"]), ("COMM_FTP_DELETE_FILES", 0,
                                                                       "/0:/Scenes/", ["1"]))
        self.assertEqual([s["id"] for s in board.scenes], ["2"])

    def test_program_switch(self):
        host, board = make_board({"programs": [{"id": "5", "name": "p", "active": 0}]})
        cases = [({"id": 5, "active": 1}, 0, 1, 1),
                 ({"id": 6, "active": 1}, 1, 1, 1),
                 ({"id": "5", "active": 0}, 1, 0, 1)]
        for request, r, active, state in cases:
            with self.subTest(request=request):
                board.handle("COMM_BR_CHANGE_SMART_SCENE_STATE", dict(request, user=5), PEER)
                [(t, body)] = replies(host)
                self.assertEqual((t, body["r"], body["id"], body["active"]),
                                 ("COMM_BR_CHANGE_SMART_SCENE_STATE", r, request["id"], active))
                self.assertEqual(board.programs[0]["active"], state)


class SdCardTest(unittest.TestCase):
    def test_tree_listed_in_pages(self):
        host, board = make_board({"pageSize": 2, "sd": {
            "Music": {"b.mp3": 2048, "a.wav": "RIFF", "notes.txt": "x", "Rock": {}, "Jazz": {"c.mp3": 1}}}})
        board.handle("COMM_FTP_SCAN_PATH", {"path": "/1:/Music", "user": 5}, PEER)
        got = replies(host)
        self.assertEqual([(b["append"], b["done"], b["path"], b["r"]) for _, b in got],
                         [(0, 0, "/1:/Music", 0), (1, 0, "/1:/Music", 0), (1, 1, "/1:/Music", 0)])
        listing = sum((b["list"] for _, b in got), [])
        self.assertEqual([(e["name"], e["folder"], e["index"]) for e in listing],
                         [("Jazz", True, 0), ("Rock", True, 1), ("a.wav", False, 2),
                          ("b.mp3", False, 3), ("notes.txt", False, 4)])
        self.assertEqual(listing[3]["size"], 2048)
        board.handle("COMM_FTP_SCAN_PATH", {"path": "/1:"}, PEER)
        [(_, root)] = replies(host)
        self.assertEqual([e["name"] for e in root["list"]], ["Music"])

    def test_folder_changes(self):
        host, board = make_board({"sd": {"Music": {"a.mp3": 1, "Old": {}}}})
        cases = [("COMM_FTP_NEW_FOLDER", {"path": "/1:/Music/New/"}, 0),
                 ("COMM_FTP_RENAME", {"path": "/1:/Music/", "old_name": "/1:/Music/a.mp3",
                                      "new_name": "/1:/Music/b.mp3"}, 0),
                 ("COMM_FTP_RENAME", {"path": "/1:/Music/", "old_name": "/1:/Music/none",
                                      "new_name": "/1:/Music/x"}, 1),
                 ("COMM_FTP_RENAME", {"path": "/1:/Music/", "old_name": "/1:/Music/b.mp3",
                                      "new_name": "/1:/Music/Old"}, 1),
                 ("COMM_FTP_RENAME", {"path": "/1:/", "old_name": "/1:/Music",
                                      "new_name": "/1:/Music/Old/Music"}, 1),
                 ("COMM_FTP_DELETE_FOLDER", {"path": "/1:/Music/Old", "dir": "/1:/Music/Old"}, 0),
                 ("COMM_FTP_NEW_FOLDER", {"path": "/1:/../x/"}, 4)]
        for type_name, request, r in cases:
            with self.subTest(type_name=type_name, r=r):
                board.handle(type_name, dict(request, user=5), PEER)
                [(t, body)] = replies(host)
                self.assertEqual(t, type_name)
                self.assertEqual({k: body[k] for k in request}, request)
                self.assertEqual(body["r"], r)
        board.handle("COMM_FTP_SCAN_PATH", {"path": "/1:/Music"}, PEER)
        [(_, listing)] = replies(host)
        self.assertEqual([e["name"] for e in listing["list"]], ["New", "b.mp3"])


class ModulesTest(unittest.TestCase):
    GSM = {"signal": 21, "isOk": True, "registered": True, "mqtt": False, "operator": "Op",
           "simState": 1}

    def test_gsm_info(self):
        host, board = make_board({"gsm": self.GSM, "items": [{"id": 40, "kind": "gsm"}]})
        board.handle("COMM_SYS_GET_GSM_INFO", {"user": 5}, PEER)
        board.handle("COMM_BR_SEND_TELEGRAM", {"packets": [{"id": 40, "com": 4}], "user": 5}, PEER)
        got = replies(host)
        self.assertEqual([t for t, _ in got], ["COMM_SYS_GET_GSM_INFO"] * 2)
        for _, body in got:
            self.assertEqual({k: body[k] for k in self.GSM}, self.GSM)
            self.assertEqual(body["r"], 0)

    def test_wifi_info_in_pages(self):
        networks = [{"ssid": "N%d" % i, "isSecure": i % 2 == 0, "signal": -40 - i} for i in range(3)]
        host, board = make_board({"pageSize": 2, "wifi": {"mac": "AA", "ssid": "N0", "pass": "pw",
                                                          "connected": True, "networks": networks}})
        board.handle("COMM_SYS_WIFI_INFO", {"mac": "", "connected": False, "ssid": "", "pass": "",
                                            "list": [], "r": -1, "tick": 0, "user": 5}, PEER)
        got = replies(host)
        self.assertEqual([(b["append"], b["done"]) for _, b in got], [(False, 0), (True, 1)])
        self.assertEqual(sum((b["list"] for _, b in got), []),
                         [{"isSecure": n["isSecure"], "ssid": n["ssid"], "signal": n["signal"]}
                          for n in networks])
        first = got[0][1]
        self.assertEqual((first["mac"], first["ssid"], first["pass"], first["connected"], first["r"]),
                         ("AA", "N0", "pw", True, 0))

    def test_wifi_connect_disconnect_and_password(self):
        host = FakeHost()
        _, main = make_board(host=host)
        _, other = make_board({"uid": OTHER_UID, "id": 2, "main": False}, host=host)
        other.address = "127.0.0.9"
        main.handle("COMM_SYS_WIFI_CONNECT", {"ssid": "Home", "pass": "pw1", "uid": UID, "auth": 4,
                                              "sameAsMain": 0, "user": 5}, PEER)
        [(t, body)] = replies(host)
        self.assertEqual((t, body["r"], body["ssid"], body["uid"]), ("COMM_SYS_WIFI_CONNECT", 0, "Home", UID))
        self.assertNotIn("pass", body)
        self.assertEqual((main.wifi["ssid"], main.wifi["pass"], main.wifi["connected"]), ("Home", "pw1", True))
        # Through the main board to a board at another address.
        main.handle("COMM_SYS_WIFI_CONNECT", {"ssid": "Lab", "pass": "pw2", "uid": OTHER_UID}, PEER)
        self.assertEqual(replies(host)[0][1]["r"], 0)
        self.assertEqual(other.wifi["ssid"], "Lab")
        # A board does not act for a uid that is not its own.
        self.assertIn("not for this board", other.handle("COMM_SYS_WIFI_CONNECT",
                                                         {"ssid": "X", "pass": "", "uid": UID}, PEER))
        main.settings["wifiConnectResult"] = 3
        main.handle("COMM_SYS_WIFI_CONNECT", {"ssid": "Bad", "pass": "x", "uid": UID}, PEER)
        self.assertEqual(replies(host)[0][1]["r"], 3)
        self.assertEqual(main.wifi["ssid"], "Home")

        main.handle("COMM_SYS_WIFI_DISCONNECT", {"uid": UID, "user": 5}, PEER)
        main.handle("COMM_SYS_WIFI_DISCONNECT", {"uid": "nobody", "user": 5}, PEER)
        main.handle("COMM_SYS_WIFI_CHANGE_PASS", {"pass": "pw3", "user": 5}, PEER)
        got = replies(host)
        self.assertEqual([(t, b["r"]) for t, b in got], [("COMM_SYS_WIFI_DISCONNECT", 0),
                                                         ("COMM_SYS_WIFI_DISCONNECT", 1),
                                                         ("COMM_SYS_WIFI_CHANGE_PASS", 0)])
        self.assertEqual((main.wifi["connected"], main.wifi["pass"]), (False, "pw3"))

    def test_item_log(self):
        rows = [{"id": 12, "t": 1700000000, "st": 1}, {"id": 13, "t": 1700000100, "zone": 2}]
        host, board = make_board({"logs": rows})
        board.handle("COMM_SYS_GET_LOGS", {"id": 0, "temp": 0.0, "hum": 0.0, "t": 0, "r": -1,
                                           "tick": 0, "user": 5}, PEER)
        [(t, body)] = replies(host)
        self.assertEqual((t, body["log"], body["r"]), ("COMM_SYS_GET_LOGS", rows, 0))

    def test_captured_key_fob(self):
        host = FakeHost()
        _, main = make_board(host=host)
        _, other = make_board({"uid": OTHER_UID, "id": 2, "main": False}, host=host)
        with self.assertRaisesRegex(control.ControlError, "no client"):
            control.apply(host, {"cmd": "captureRemote", "code": 1234, "key": 2})
        login(main)
        login(other)
        host.take()
        control.apply(host, {"cmd": "captureRemote", "code": 1234, "key": 2})
        [(peer, t, body, encrypted)] = host.take()
        self.assertEqual((peer, t, body["code"], body["key"], body["user"], encrypted),
                         (PEER, "COMM_SYS_REMOTE_CAPTURED", 1234, 2, 5, True))


    def test_bluetooth_pairing_request(self):
        host = FakeHost()
        _, main = make_board(host=host)
        _, music = make_board({"uid": OTHER_UID, "id": 2, "main": False,
                               "items": [{"id": 112, "kind": "music", "state": {}}]}, host=host)
        with self.assertRaisesRegex(control.ControlError, "no client"):
            control.apply(host, {"cmd": "btKeyRequest", "id": 112, "name": "Sara"})
        with self.assertRaisesRegex(control.ControlError, "no board has item"):
            control.apply(host, {"cmd": "btKeyRequest", "id": 999})
        login(main)
        login(music)
        host.take()
        control.apply(host, {"cmd": "btKeyRequest", "id": 112, "port": 2, "name": "Sara", "code": 42})
        [(peer, t, body, encrypted)] = host.take()
        self.assertEqual((peer, t, body["name"], body["id"], body["port"], body["user"], encrypted),
                         (PEER, "COMM_AUDIO_BT_KEY_REQUEST", "Sara", 112, 2, 5, True))

        # Answers: malformed ones and ones for no waiting request are not acted on.
        self.assertIn("integers", music.handle("COMM_AUDIO_BT_KEY_RESPONSE",
                                               {"code": "42", "accept": 1, "port": 2}, PEER))
        self.assertIn("no pairing request", music.handle("COMM_AUDIO_BT_KEY_RESPONSE",
                                                         {"code": 42, "accept": 1, "port": 1}, PEER))
        self.assertIsNone(music.handle("COMM_AUDIO_BT_KEY_RESPONSE",
                                       {"code": 42, "accept": 1, "port": 2, "r": -1}, PEER))
        self.assertEqual(host.events[-1], {"event": "bluetooth", "board": OTHER_UID, "port": 2,
                                           "accept": 1, "code": 42, "paired": True})
        self.assertEqual(host.take(), [])  # the board does not reply
        self.assertIn("no pairing request", music.handle("COMM_AUDIO_BT_KEY_RESPONSE",
                                                         {"code": 42, "accept": 1, "port": 2}, PEER))

        for code, accept, expected, paired in [(41, 1, 42, False), (0, 0, 42, False), (7, 1, None, None)]:
            args = {"cmd": "btKeyRequest", "id": 112, "port": 2}
            if expected is not None:
                args["code"] = expected
            control.apply(host, args)
            music.handle("COMM_AUDIO_BT_KEY_RESPONSE", {"code": code, "accept": accept, "port": 2}, PEER)
            self.assertEqual(host.events[-1]["paired"], paired, (code, accept))


class DescriptionTest(unittest.TestCase):
    def test_rejects(self):
        cases = [
            ({"sd": {"a/b": 1}}, "name"),
            ({"sd": {"x": True}}, "folder"),
            ({"sd": {"x": -1}}, "size"),
            ({"sd": {"a.mp3": 1}, "files": {"/1:/a.mp3": "x"}}, "also given"),
            ({"gsm": {"signal": "3"}}, "integer"),
            ({"gsm": {"colour": 1}}, "unknown key"),
            ({"wifi": {"networks": [{"signal": 1}]}}, "ssid"),
            ({"logs": [{"id": 1}]}, "'t' is required"),
            ({"pageSize": 0}, "pageSize"),
        ]
        for obj, words in cases:
            with self.subTest(words=words), self.assertRaisesRegex(DescriptionError, words):
                Description({"boards": [dict(obj, uid=UID)]})


if __name__ == "__main__":
    unittest.main()


class SceneRunTest(unittest.TestCase):
    SCENE = {"id": "15", "name": "Evening", "title": "Evening", "size": 0, "index": 0, "hasMusic": [],
             "packets": [{"id": 12, "com": 2, "st": 1}, {"id": 99, "com": 2, "st": 1}], "music": []}

    def test_a_listed_scene_runs_on_the_items_and_every_client_hears(self):
        host, board = make_board({"scenes": [self.SCENE]})
        login(board)
        replies(host)
        board.handle("COMM_BR_RUN_SCENE", {"id": "15", "r": -1, "tick": 0, "user": 5}, PEER)
        got = replies(host)
        self.assertEqual([t for t, _ in got], ["COMM_BR_RUN_SCENE", "COMM_BR_UPDATE_ITEM"])
        self.assertEqual((got[0][1]["id"], got[0][1]["r"]), ("15", 0))
        self.assertEqual(got[1][1]["packets"], [{"id": 12, "st": 1}])
        self.assertEqual(board.items[12].state["st"], 1)
        self.assertEqual([e["skipped"] for e in host.events if e.get("event") == "scene"
                          and "skipped" in e], [[{"packet": {"id": 99, "com": 2, "st": 1},
                                                  "reason": "no such item"}]])

    def test_a_written_scene_file_is_what_runs(self):
        host, board = make_board({"scenes": [{"id": "15", "name": "listed only"}]})
        login(board)
        replies(host)
        scene = dict(self.SCENE, packets=[{"id": 13, "com": 2, "st": 1, "br": 80}])
        upload(host, board, "/0:/Scenes/15", json.dumps(scene))
        self.assertEqual([(s["id"], s["name"]) for s in board.scenes], [("15", "Evening")])
        board.handle("COMM_BR_RUN_SCENE", {"id": "15", "user": 5}, PEER)
        got = replies(host)
        self.assertEqual(got[1][1]["packets"], [{"id": 13, "st": 1, "br": 80}])

    def test_unknown_scene_or_one_without_packets_changes_nothing(self):
        for request in ({"id": "16"}, {"id": 15}, {"id": "1"}, {}):
            with self.subTest(request=request):
                host, board = make_board({"scenes": [self.SCENE, {"id": "1", "name": "no packets"}]})
                board.handle("COMM_BR_RUN_SCENE", dict(request, user=5), PEER)
                [(t, body)] = replies(host)
                self.assertEqual((t, body["r"]), ("COMM_BR_RUN_SCENE", 1))
                self.assertEqual(board.items[12].state["st"], 0)

    def test_deleted_scene_no_longer_runs(self):
        host, board = make_board({"scenes": [self.SCENE]})
        upload(host, board, "/0:/Scenes/15", json.dumps(self.SCENE))
        board.handle("COMM_FTP_DELETE_FILES", {"path": "/0:/Scenes/", "files": ["15"], "user": 5}, PEER)
        replies(host)
        self.assertEqual(board.scenes, [])
        board.handle("COMM_BR_RUN_SCENE", {"id": "15", "user": 5}, PEER)
        [(t, body)] = replies(host)
        self.assertEqual((t, body["r"]), ("COMM_BR_RUN_SCENE", 1))

    def test_full_folder_refuses_writes(self):
        host, board = make_board({"fullFolders": ["/0:/Scenes"]})
        data = b'{"id":"15"}\0'
        start(board, "/0:/Scenes/15", 1, size=len(data), replace=True)
        [(_, t, body, _)] = host.take()
        self.assertEqual((t, body["r"]), ("COMM_FTP_FAILED", 6))
        self.assertEqual(board.scenes, [])
        upload(host, board, "/0:/SmartScenes/30", '{"id":"30","name":"p"}')
        self.assertEqual([p["id"] for p in board.programs], ["30"])

    def test_full_folders_must_be_paths(self):
        with self.assertRaises(DescriptionError):
            Description({"boards": [{"uid": UID, "fullFolders": [3]}]})
