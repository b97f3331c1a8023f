import os
import tempfile
import json
import unittest

from board_emulator import frames
from board_emulator.building import Description, DescriptionError

from tests.fakes import PEER, UID, make_board


def login(board, user=5):
    return board.handle("COMM_SYS_LOGIN", {"uv": 2, "uid": UID, "id": user, "isAdmin": True,
                                           "mobile": "09120000000", "buildingId": 7, "user": user}, PEER)


class SessionTest(unittest.TestCase):
    def test_login_results(self):
        for result in (0, 5, 6):
            with self.subTest(result=result):
                host, board = make_board(settings={"loginResult": result})
                self.assertIsNone(login(board))
                [(peer, type_name, body, encrypted)] = host.take()
                self.assertEqual((peer, type_name, encrypted), (PEER, "COMM_SYS_LOGIN", True))
                self.assertEqual(body["r"], result)
                self.assertEqual((body["boardId"], body["uid"], body["dv"], body["sv"], body["uv"]),
                                 (UID, UID, 3, 1, 2))
                self.assertEqual(set(body["time"]), {"sync", "valid", "year", "month", "date", "day",
                                                     "hour", "minutes", "seconds"})
                self.assertEqual(bool(board.sessions), result == 0)

    def test_pings_follow_an_accepted_login(self):
        host, board = make_board(settings={"pingIntervalSeconds": 5})
        login(board)
        host.take()
        host.advance(10.5)
        pings = host.take()
        self.assertEqual([t for _, t, _, _ in pings], ["COMM_SYS_PING", "COMM_SYS_PING"])
        body = pings[0][2]
        for key in ("r", "tick", "dv", "uv", "id", "boardId", "sv", "isLinked"):
            self.assertIn(key, body)
        self.assertEqual((body["boardId"], body["id"], body["r"]), (UID, 5, 0))

    def test_further_network_board_pings_the_main_boards_clients(self):
        host, main = make_board({"main": True}, settings={"pingIntervalSeconds": 5})
        make_board({"uid": "0123456789abcdef01230002", "id": 2, "main": False}, host=host)
        make_board({"uid": "0123456789abcdef01230003", "id": 3, "main": False, "wired": True}, host=host)
        login(main)
        host.take()
        host.advance(5.5)
        pings = [(body["boardId"], t) for _, t, body, _ in host.take()]
        self.assertEqual(pings, [(UID, "COMM_SYS_PING"), ("0123456789abcdef01230002", "COMM_SYS_PING")])

    def test_extend_connection_carries_board_id(self):
        host, board = make_board(settings={"extendResult": 6})
        board.handle("COMM_SYS_EXTEND_CONNECTION", {}, PEER)
        [(_, _, body, _)] = host.take()
        self.assertEqual((body["id"], body["boardId"], body["r"]), (UID, UID, 6))

    def test_discovery_in_clear(self):
        host, board = make_board()
        board.handle("COMM_SEARCH_BOARD", {}, PEER)
        board.handle("COMM_SYS_GET_INFO", {}, PEER)
        (_, t1, search, enc1), (_, t2, info, enc2) = host.take()
        self.assertEqual((t1, enc1, t2, enc2), ("COMM_SEARCH_BOARD", False, "COMM_SYS_GET_INFO", False))
        self.assertEqual(search, {"uid": UID, "qrCode": "QR1", "buildingID": 7})
        self.assertEqual(list(info)[:11], ["hv", "sv", "name", "ip", "version", "dv", "uv", "uid", "id",
                                           "boardId", "com"])
        self.assertEqual((info["ip"], info["com"], info["r"]), ("127.0.0.2", 1, 0))


class ItemTest(unittest.TestCase):
    def test_telegram_applies_and_reports(self):
        host, board = make_board()
        board.handle("COMM_BR_SEND_TELEGRAM", {"r": -1, "tick": 0, "packets": [
            {"id": 12, "com": 2, "st": 1}, {"id": 13, "com": 7}, {"id": 99, "com": 2, "st": 1}],
            "user": 5}, PEER)
        [(_, type_name, body, encrypted)] = host.take()
        self.assertEqual((type_name, encrypted), ("COMM_BR_UPDATE_ITEM", True))
        self.assertEqual(body["packets"], [{"id": 12, "st": 1}, {"id": 13, "st": 0, "br": 40}])
        self.assertEqual(host.events[-1]["skipped"][0]["reason"], "no such item")

    def test_all_item_states(self):
        host, board = make_board()
        board.items[13].state["br"] = 70
        board.handle("COMM_BR_GET_ALL_ITEM_STATES", {"r": -1, "tick": 0, "user": 5}, PEER)
        [(_, type_name, body, _)] = host.take()
        self.assertEqual(type_name, "COMM_BR_GET_ALL_ITEM_STATES")
        self.assertEqual(body["packets"], [{"id": 12, "st": 0}, {"id": 13, "st": 0, "br": 70}])


def start(board, path, rw, size=0, key=4321, replace=False, crc=True):
    board.handle("COMM_FTP_START", {"buff": 0, "size": size, "tag": 0, "rw": rw, "key": key,
                                    "replace": replace, "path": path, "crc": crc,
                                    "r": -1, "tick": 0, "user": 5}, PEER)


def chunks(board, tag, data, offset, count, key=None, crc=True):
    """Plays the client: sends count chunks of data from offset."""
    for i in range(count):
        pos = offset + i * 1024
        if pos >= len(data):
            break
        frame = frames.build_upload_chunk(tag, pos, data[pos:pos + 1024], crc, key)
        parsed = frames.parse_client_data(frame, key, with_crc=crc)
        board.transfers.on_data(parsed, PEER)


class DownloadTest(unittest.TestCase):
    def test_windows_of_data_frames(self):
        content = bytes(range(256)) * 10  # 2560 bytes: frames of 1024, 1024, 512
        host, board = make_board({"files": {"/0:/Scenes/1": {"base64": __import__("base64").b64encode(content).decode()}}},
                                 settings={"ftpWindow": 2})
        start(board, "/0:/Scenes/1", 0)
        [(_, type_name, reply, _)] = host.take()
        self.assertEqual(type_name, "COMM_FTP_START")
        self.assertEqual((reply["r"], reply["size"], reply["buff"], reply["key"], reply["rw"]),
                         (0, 2560, 2, 4321, 0))
        tag = reply["tag"]
        got = bytearray(2560)
        for offset, want in ((0, [0, 1024]), (2048, [2048])):
            board.transfers.on_data(frames.parse_client_data(frames.build_data_request(tag, 4321, offset)), PEER)
            sent = host.take_data()
            self.assertEqual([m["offset"] for _, m, _ in sent], want)
            for _, meta, frame in sent:
                p = frames.parse_board_data(frame, board.config.key)
                got[p["offset"]:p["offset"] + meta["length"]] = p["data"][:meta["length"]]
        self.assertEqual(bytes(got), content)
        self.assertIsNone(board.handle("COMM_FTP_DONE", {"tag": tag, "key": 0, "r": 0}, PEER))
        self.assertEqual(host.events[-1]["action"], "sent")
        self.assertEqual(board.transfers.active(), [])

    def test_missing_file_fails(self):
        host, board = make_board()
        start(board, "/0:/Scenes/none", 0)
        [(_, type_name, body, _)] = host.take()
        self.assertEqual((type_name, body["r"], body["key"]), ("COMM_FTP_FAILED", 1, 4321))


class UploadTest(unittest.TestCase):
    def test_upload_with_windows_crc_and_retry(self):
        with tempfile.TemporaryDirectory() as mirror:
            host, board = make_board(settings={"ftpWindow": 2}, mirror_dir=mirror)
            data = os.urandom(4500) + b"\0"
            start(board, "/0:/db.json", 1, size=len(data), replace=True)
            [(_, _, reply, _)] = host.take()
            tag = reply["tag"]
            self.assertEqual((reply["r"], reply["buff"], reply["size"]), (0, 2, len(data)))
            # First window: the second chunk arrives broken and is not taken.
            chunks(board, tag, data, 0, 1)
            bad = bytearray(frames.build_upload_chunk(tag, 1024, data[1024:2048], True))
            bad[20] ^= 0xFF
            self.assertIn("CRC", board.transfers.on_data(frames.parse_client_data(bytes(bad), with_crc=True), PEER))
            self.assertEqual(host.take_data(), [])
            host.advance(1.0)  # no progress: the board asks again from the missing chunk
            [(_, meta, frame)] = host.take_data()
            self.assertEqual((meta["kind"], meta["offset"]), (1, 1024))
            self.assertEqual(frames.parse_board_data(frame, board.config.key)["offset"], 1024)
            chunks(board, tag, data, 1024, 2)
            [(_, meta, _)] = host.take_data()
            self.assertEqual(meta["offset"], 3072)
            chunks(board, tag, data, 3072, 2)
            [(_, type_name, done, _)] = host.take()
            self.assertEqual((type_name, done["r"], done["key"], done["tag"]), ("COMM_FTP_DONE", 0, 4321, tag))
            self.assertEqual(board.store.get("/0:/db.json"), data)
            with open(os.path.join(mirror, UID, "0:", "db.json"), "rb") as f:
                self.assertEqual(f.read(), data)

    def test_refusals(self):
        host, board = make_board({"files": {"/0:/a": "x"}})
        cases = [("/0:/a", False, "COMM_FTP_ALREADY_EXIST", 1),
                 ("/0:/../../etc/x", True, "COMM_FTP_FAILED", 4),
                 ("relative", True, "COMM_FTP_FAILED", 4)]
        for path, replace, want_type, want_r in cases:
            with self.subTest(path=path):
                start(board, path, 1, size=3, replace=replace)
                [(_, type_name, body, _)] = host.take()
                self.assertEqual((type_name, body["r"]), (want_type, want_r))

    def test_stalled_upload_is_abandoned(self):
        host, board = make_board()
        start(board, "/0:/x", 1, size=10)
        host.take()
        host.advance(25)
        self.assertEqual(host.take()[-1][1], "COMM_FTP_FAILED")
        self.assertEqual(board.transfers.active(), [])

    def test_delete_files_command_file(self):
        host, board = make_board({"files": {"/1:/Music/a.mp3": "A", "/1:/Music/b.mp3": "B"}})
        data = b'{"path":"/1:/Music/","files":["a.mp3"],"r":-1,"tick":0,"user":5}\0'
        start(board, "/deleteFiles", 1, size=len(data), replace=True)
        chunks(board, host.take()[0][2]["tag"], data, 0, 1)
        self.assertIsNone(board.store.get("/1:/Music/a.mp3"))
        board.handle("COMM_FTP_SCAN_PATH", {"path": "/1:/Music"}, PEER)
        listing = host.take()[-1][2]
        self.assertEqual([e["name"] for e in listing["list"]], ["b.mp3"])
        self.assertEqual((listing["done"], listing["r"]), (1, 0))

    def test_move_files_command_file(self):
        files = {"/1:/A/a.mp3": "A", "/1:/A/b.mp3": "B", "/1:/A/c.mp3": "C", "/1:/B/c.mp3": "old C",
                 "/1:/x.mp3": "X"}
        host, board = make_board({"files": files})
        body = {"dest": "/1:/B/", "src": "/1:/A/", "path": "",
                "files": ["a.mp3", "b.mp3", "c.mp3", "../x.mp3", "none.mp3"], "r": -1, "tick": 0, "user": 5}
        data = json.dumps(body).encode("utf-8") + b"\0"
        start(board, "/moveFiles", 1, size=len(data), replace=True)
        chunks(board, host.take()[0][2]["tag"], data, 0, 1)
        # Moved; the taken target, the name leaving the folder and the missing one stay put.
        self.assertEqual(sorted(p for p in board.store.files if p.startswith("/1:")),
                         ["/1:/A/c.mp3", "/1:/B/a.mp3", "/1:/B/b.mp3", "/1:/B/c.mp3", "/1:/x.mp3"])
        self.assertEqual(board.store.get("/1:/B/c.mp3"), b"old C")
        logged = [e for e in host.events if e.get("action") == "commandFile"][-1]
        self.assertEqual(logged["files"], ["a.mp3", "b.mp3"])
        self.assertEqual(logged["skipped"], ["c.mp3", "../x.mp3", "none.mp3"])

    def test_move_into_the_same_folder_keeps_the_files(self):
        host, board = make_board({"files": {"/1:/A/a.mp3": "A"}})
        data = b'{"dest":"/1:/A/","src":"/1:/A/","path":"","files":["a.mp3"],"r":-1,"tick":0,"user":5}\0'
        start(board, "/moveFiles", 1, size=len(data), replace=True)
        chunks(board, host.take()[0][2]["tag"], data, 0, 1)
        self.assertEqual(board.store.get("/1:/A/a.mp3"), b"A")


class DescriptionTest(unittest.TestCase):
    def test_rejects(self):
        cases = [
            ({"boards": []}, "at least one board"),
            ({"boards": [{"uid": UID, "colour": 1}]}, "unknown key"),
            ({"boards": [{"uid": UID, "host": "0.0.0.0"}]}, "loopback"),
            ({"boards": [{"uid": "U", "key": "g" * 32}]}, "unusable key"),
            ({"boards": [{"uid": "U"}]}, "unusable key"),  # "U7A3C9E1F" is 9 bytes
            ({"boards": [{"uid": UID, "items": [{"id": 1}, {"id": 1}]}]}, "unique"),
            ({"boards": [{"uid": UID, "dv": "3"}]}, "integer"),
        ]
        for obj, words in cases:
            with self.subTest(words=words), self.assertRaisesRegex(DescriptionError, words):
                Description(obj)


if __name__ == "__main__":
    unittest.main()
