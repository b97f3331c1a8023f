"""The main board's view of the installation: the boards' state, synchronising,
restarting and identifying a board, and a package's default database."""

import json
import unittest

from tests.fakes import PEER, UID, make_board

SECOND_UID = "89abcdef0123456701234567"
WIRED_UID = "fedcba9876543210fedcba98"


def installation():
    host, main = make_board({"main": True})
    _, second = make_board({"uid": SECOND_UID, "id": 2, "dv": 1, "main": False, "items": []}, host=host)
    _, wired = make_board({"uid": WIRED_UID, "id": 3, "dv": 0, "main": False, "wired": True, "items": []},
                          host=host)
    return host, main, second, wired


class BoardsTest(unittest.TestCase):
    def test_devices_info(self):
        host, main, second, wired = installation()
        self.assertIsNone(main.handle("COMM_SYS_DEVICES_INFO", {"user": 5}, PEER))
        [(_, type_name, body, encrypted)] = host.take()
        self.assertEqual((type_name, encrypted), ("COMM_SYS_DEVICES_INFO", True))
        self.assertEqual(body["devices"], [{"id": 1, "dv": 3, "ip": "127.0.0.2"},
                                           {"id": 2, "dv": 1, "ip": "127.0.0.2"},
                                           {"id": 3, "dv": 0}])
        self.assertEqual(body["user"], 5)

    def test_sync_one_and_all(self):
        host, main, second, wired = installation()
        main.handle("COMM_SYS_SYNC_DEVICE", {"id": 2, "user": 5}, PEER)
        self.assertEqual((second.dv, wired.dv), (3, 0))
        main.handle("COMM_SYS_SYNC_DEVICE", {"id": 0, "user": 5}, PEER)
        self.assertEqual(wired.dv, 3)
        self.assertEqual([e["synced"] for e in host.events if e["event"] == "sync"], [[2], [2, 3]])
        replies = host.take()
        self.assertEqual([b["r"] for _, _, b, _ in replies], [0, 0])
        main.handle("COMM_SYS_SYNC_DEVICE", {"id": 99}, PEER)
        self.assertEqual(host.take()[0][2]["r"], 1)

    def test_identify_and_restart(self):
        host, main, second, wired = installation()
        self.assertIsNone(main.handle("COMM_BR_IDENTIFY_DEVICE", {"uid": SECOND_UID}, PEER))
        self.assertIsNone(second.handle("COMM_BR_IDENTIFY_DEVICE", {"uid": SECOND_UID}, PEER))
        self.assertIsNotNone(second.handle("COMM_BR_IDENTIFY_DEVICE", {"uid": WIRED_UID}, PEER))
        self.assertEqual([(e["board"], e["via"]) for e in host.events if e["event"] == "identify"],
                         [(SECOND_UID, UID), (SECOND_UID, SECOND_UID)])
        self.assertIsNone(main.handle("COMM_SYS_RESTART", {"id": 3, "resetAll": False}, PEER))
        self.assertIsNotNone(main.handle("COMM_SYS_RESTART", {"id": 42, "resetAll": False}, PEER))
        [restart] = [e for e in host.events if e["event"] == "restart"]
        self.assertEqual((restart["id"], restart["resetAll"]), (3, False))

    def test_default_database(self):
        host, main = make_board()
        db = {"id": 1, "dv": 1, "bv": 1, "uid": UID, "defaultDB": True,
              "items": [{"id": 1, "dt": 17, "ot": 1, "add": None, "on": 1, "dId": 1}],
              "users": {}, "devices": [{"id": 1}]}
        self.assertEqual(main.file_stored("/0:/default_db.json", json.dumps(db)),
                         {"defaultDB": True, "items": 1, "devices": 1})
        self.assertEqual(main.dv, 1)
        db["defaultDB"] = False
        self.assertIn("error", main.file_stored("/0:/default_db.json", json.dumps(db)))
        self.assertIn("error", main.file_stored("/0:/default_db.json", "{"))


if __name__ == "__main__":
    unittest.main()


class IsolationTest(unittest.TestCase):
    """Listening on every address is refused outside an isolated namespace."""

    def test_this_machine_is_not_isolated_unless_it_is(self):
        from board_emulator import server
        why = server.isolation_problem()
        self.assertIsInstance(why, str)
        if why:
            with self.assertRaises(SystemExit):
                server.parse_args(["--description", "d.json", "--listen", "0.0.0.0:50123",
                                   "--isolated-namespace", "232.15.11.12"])

    def test_any_address_needs_the_namespace_flag(self):
        from board_emulator import server
        import contextlib
        import io
        for argv in (["--listen", "0.0.0.0:50123"],
                     ["--listen", "127.0.0.1:0", "--isolated-namespace", "232.15.11.12"],
                     ["--listen", "0.0.0.0:50123", "--isolated-namespace", "10.0.0.1"]):
            with self.subTest(argv=argv), contextlib.redirect_stderr(io.StringIO()):
                with self.assertRaises(SystemExit):
                    server.parse_args(["--description", "d.json"] + argv)
