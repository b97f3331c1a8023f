"""Transmitters as the emulated board plays them: sends logged and
acknowledged, store requests for long raw keys answered through the file
"/0:/rawRemote", learn mode and scripted capture chunks."""

import json
import unittest

from tests.fakes import PEER, make_board
from tests.test_board import chunks, start

CAPTURE = {"data": list(range(100)), "isRaw": True, "freq": 38000}
ITEMS = [{"id": 30, "kind": "ir_remote", "state": {"temperature": 23, "capture": CAPTURE}},
         {"id": 31, "kind": "rf_remote", "state": {}}]


class RemotesTest(unittest.TestCase):
    def setUp(self):
        self.host, self.board = make_board({"items": ITEMS})
        self.host.take()

    def send(self, *packets):
        self.board.handle("COMM_BR_SEND_TELEGRAM", {"r": -1, "tick": 0, "packets": list(packets), "user": 5},
                          PEER)
        return [p for _, t, body, _ in self.host.take() if t == "COMM_BR_UPDATE_ITEM" for p in body["packets"]]

    def remote_events(self):
        return [e for e in self.host.events if e.get("event") == "remote"]

    def test_decoded_key_is_sent_and_acknowledged(self):
        self.assertEqual(self.send({"id": 30, "com": 3, "keyId": 2000001, "v": 1, "data": list(range(120)),
                                    "isRaw": False, "duration": 500}), [{"id": 30, "com": 12}])
        event = self.remote_events()[-1]
        self.assertEqual((event["action"], event["variant"], event["count"], event["keyId"]),
                         ("send", "test", 120, 2000001))

    def test_long_raw_key_asks_for_its_code_by_file(self):
        self.assertEqual(self.send({"id": 30, "com": 5, "keyId": 7, "v": 2, "isRaw": True}),
                         [{"id": 30, "com": 6, "keyId": 7}])
        # The client uploads the STORE telegram as the file; the board keeps it.
        telegram = {"id": 30, "com": 6, "keyId": 7, "v": 2, "isRaw": True, "data": list(range(100))}
        content = json.dumps(telegram).encode() + b"\0"
        self.board.sessions[PEER] = 5
        start(self.board, "/0:/rawRemote", 1, size=len(content), replace=True)
        [(_, _, reply, _)] = self.host.take()
        chunks(self.board, reply["tag"], content, 0, 4)
        stored = [e for e in self.host.events if e.get("action") == "stored"][-1]
        self.assertEqual((stored["path"], stored["remote"], stored["count"]), ("/0:/rawRemote", 30, 100))
        sent = self.host.take()
        self.assertIn(("COMM_BR_UPDATE_ITEM", [{"id": 30, "com": 12}]),
                      [(t, b.get("packets")) for _, t, b, _ in sent])
        # Known now: the next press is acknowledged at once.
        self.assertEqual(self.send({"id": 30, "com": 5, "keyId": 7, "v": 2, "isRaw": True}),
                         [{"id": 30, "com": 12}])

    def test_learn_mode_plays_the_scripted_capture(self):
        self.assertEqual(self.send({"id": 30, "com": 4, "type": 1, "code": 0, "enable": True, "deepLearn": True}),
                         [{"id": 30, "com": 4, "enable": True}])
        self.host.advance(1.5)
        reports = [p for _, t, body, _ in self.host.take() if t == "COMM_BR_UPDATE_ITEM" for p in body["packets"]]
        self.assertEqual([r["com"] for r in reports], [2, 2, 2])
        self.assertEqual([r["append"] for r in reports], [0, 1, 1])
        self.assertEqual([r["done"] for r in reports], [0, 0, 1])
        self.assertEqual(sum((r["data"]["data"] for r in reports), []), list(range(100)))
        self.assertTrue(reports[-1]["data"]["isRaw"])
        self.assertEqual(len({r["data"]["capturedId"] for r in reports}), 3)
        # The script never shows in the item's reports.
        self.assertNotIn("capture", self.send({"id": 30, "com": 7})[0])

    def test_learning_off_plays_nothing(self):
        self.send({"id": 30, "com": 4, "type": 1, "code": 0, "enable": True, "deepLearn": True})
        self.assertEqual(self.send({"id": 30, "com": 4, "type": 1, "code": 0, "enable": False, "deepLearn": True}),
                         [{"id": 30, "com": 4, "enable": False}])
        self.host.advance(2)
        self.assertEqual(self.host.take(), [])

    def test_state_request_and_remote_list(self):
        [r] = self.send({"id": 31, "com": 1, "remoteId": 1234567})
        self.assertEqual(r["com"], 1)
        self.assertIn("mode", r["ac"])
        self.assertEqual(self.send({"id": 31, "com": 8, "remotes": ["1000001"]}), [])
        self.assertEqual(self.remote_events()[-1]["remotes"], ["1000001"])

    def test_bad_file_is_reported_not_kept(self):
        for text in ("not json", "[]", json.dumps({"id": 12, "com": 6, "data": [1]}),
                     json.dumps({"id": 30, "com": 6})):
            with self.subTest(text=text):
                self.assertIn("error", self.board.file_stored("/0:/rawRemote", text))


if __name__ == "__main__":
    unittest.main()

    def test_learning_for_a_program_key_answers_every_learning_transmitter(self):
        # A program's remote key: both kinds learn (type 3); the first code
        # reported ends learning on the transmitter that caught it.
        self.send({"id": 30, "com": 4, "type": 3, "code": 0, "enable": True, "deepLearn": False},
                  {"id": 31, "com": 4, "type": 3, "code": 0, "enable": True, "deepLearn": False})
        self.host.advance(1.5)
        reports = [p for _, t, body, _ in self.host.take() if t == "COMM_BR_UPDATE_ITEM" for p in body["packets"]]
        self.assertEqual({r["id"] for r in reports}, {30})
        self.assertEqual(reports[-1]["done"], 1)
        self.send({"id": 30, "com": 4, "type": 3, "code": 0, "enable": False, "deepLearn": False})
        learns = [(e["id"], e["enable"], e["type"], e["code"]) for e in self.remote_events() if e["action"] == "learn"]
        self.assertEqual(learns, [(30, True, 3, 0), (31, True, 3, 0), (30, False, 3, 0)])
