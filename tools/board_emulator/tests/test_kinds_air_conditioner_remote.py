"""Air conditioners through an emulated infrared transmitter: a sent
air-conditioner code changes the unit's state and reports it, the state
request answers with it, and a scripted list of captures plays one capture
after another while learning (the hand-learning wizard's 18)."""

import unittest

from board_emulator.kinds import air_conditioner_remote
from tests.fakes import PEER, make_board


def ac_items():
    return [{"id": 40, "kind": "ir_remote",
             "state": {"temperature": 26, "captures": air_conditioner_remote.wizard_captures()}}]


class AirConditionerRemoteTest(unittest.TestCase):
    def setUp(self):
        self.host, self.board = make_board({"items": ac_items()})
        self.host.take()

    def send(self, *packets):
        self.board.handle("COMM_BR_SEND_TELEGRAM", {"r": -1, "tick": 0, "packets": list(packets), "user": 5},
                          PEER)
        return [p for _, t, body, _ in self.host.take() if t == "COMM_BR_UPDATE_ITEM" for p in body["packets"]]

    def code(self, **fields):
        packet = {"id": 40, "com": 3, "keyId": 0, "v": 0, "data": [1, 2, 3], "isRaw": False, "ac": True,
                  "remoteId": 3100003, "mode": 1, "fan": 0, "temp": 16, "swing": False, "st": 1, "duration": 500}
        packet.update(fields)
        return packet

    def test_codes_change_and_report_the_state(self):
        cases = [
            ("on, cool 16", {}, {"temp": 16, "mode": 1, "fan": 0, "on": True, "st": 1, "swing": False}),
            ("heat 25 fan 2", {"mode": 4, "fan": 2, "temp": 25}, {"temp": 25, "mode": 4, "fan": 2, "on": True}),
            ("off", {"st": 0}, {"on": False, "st": 0}),
            ("swing", {"swing": True, "temp": 20}, {"swing": True, "temp": 20, "on": True}),
        ]
        for name, fields, expected in cases:
            with self.subTest(name):
                replies = self.send(self.code(**fields))
                self.assertEqual(replies[0], {"id": 40, "com": 12})
                self.assertEqual(replies[1]["com"], 1)
                ac = replies[1]["ac"]
                self.assertIs(ac["valid"], True)
                for key, value in expected.items():
                    self.assertEqual(ac[key], value, key)
                # The state request answers with what the unit holds now.
                [asked] = self.send({"id": 40, "com": 1, "remoteId": 3100003})
                self.assertEqual(asked["ac"], ac)

    def test_other_codes_leave_the_state(self):
        self.assertEqual(self.send(self.code(ac=False, temp=30)), [{"id": 40, "com": 12}])
        [asked] = self.send({"id": 40, "com": 1, "remoteId": 1})
        self.assertEqual(asked["ac"], air_conditioner_remote.DEFAULT_STATE)
        # Mistyped fields keep the unit's values.
        replies = self.send(self.code(temp="30", mode=None, st=1))
        self.assertEqual(replies[1]["ac"]["temp"], air_conditioner_remote.DEFAULT_STATE["temp"])

    def test_learning_plays_the_eighteen_captures_in_turn(self):
        self.assertEqual(self.send({"id": 40, "com": 4, "type": 1, "code": 0, "enable": True, "deepLearn": True}),
                         [{"id": 40, "com": 4, "enable": True}])
        self.host.advance(0.5)
        self.assertEqual(self.host.take(), [])
        self.host.advance(18.5)
        reports = [p for _, t, body, _ in self.host.take() if t == "COMM_BR_UPDATE_ITEM" for p in body["packets"]]
        done = [r for r in reports if r["com"] == 2 and r["done"] == 1]
        self.assertEqual(len(done), 18)
        codes = [r["data"]["data"] for r in done]
        self.assertEqual(len({tuple(c) for c in codes}), 18)
        self.assertEqual([r["data"]["capturedId"] for r in done], list(range(1, 19)))
        self.assertTrue(all(r["data"]["isRaw"] is False and r["data"]["bits"] == 48 for r in done))
        # Nothing more, and the list never shows in the item's reports.
        self.host.advance(5)
        self.assertEqual(self.host.take(), [])
        self.assertNotIn("captures", self.send({"id": 40, "com": 7})[0])

    def test_learning_off_stops_the_captures(self):
        self.send({"id": 40, "com": 4, "type": 1, "code": 0, "enable": True, "deepLearn": True})
        self.host.advance(3.5)
        played = [p for _, t, b, _ in self.host.take() if t == "COMM_BR_UPDATE_ITEM" for p in b["packets"]]
        self.assertEqual(len(played), 3)
        self.send({"id": 40, "com": 4, "type": 1, "code": 0, "enable": False, "deepLearn": True})
        self.host.advance(30)
        self.assertEqual(self.host.take(), [])


if __name__ == "__main__":
    unittest.main()
