"""Switched lights, dimmers, fans and amplifiers as the emulated board plays them."""

import unittest

from tests.fakes import PEER, make_board

ITEMS = [{"id": 12, "kind": "swl", "state": {"st": 0}},
         {"id": 13, "kind": "dimmer", "state": {"st": 0, "br": 40}},
         {"id": 14, "kind": "fan", "state": {"st": 0}},
         {"id": 15, "kind": "audio_power", "state": {"st": 0}}]

STEP = {"sen": 0, "type": 0, "sign": 0, "minutes": 390, "key": 0, "st": 1}
ZERO = {"sen": 0, "type": 0, "sign": 0, "minutes": 0, "key": 0, "st": 0}


def schedule(name, **more):
    p = {"id": 12, "com": 27, "name": name, "isOn": True, "first": STEP, "next": ZERO, "days": 2,
         "hasNext": False}
    p.update(more)
    return p


class LightsTest(unittest.TestCase):
    def setUp(self):
        self.host, self.board = make_board({"items": ITEMS})

    def send(self, *packets):
        self.board.handle("COMM_BR_SEND_TELEGRAM", {"r": -1, "tick": 0, "packets": list(packets), "user": 5},
                          PEER)
        sent = self.host.take()
        if not sent:
            return []
        [(_, type_name, body, _)] = sent
        self.assertEqual(type_name, "COMM_BR_UPDATE_ITEM")
        return body["packets"]

    def test_switching(self):
        cases = [
            ({"id": 13, "com": 2, "st": 1, "br": 43}, {"id": 13, "st": 1, "br": 43}),
            ({"id": 13, "com": 2, "st": 1, "br": 150}, {"id": 13, "st": 1, "br": 100}),
            ({"id": 13, "com": 2, "st": 0, "br": 50}, {"id": 13, "st": 0, "br": 50}),
            ({"id": 12, "com": 2, "st": 1}, {"id": 12, "st": 1}),
            ({"id": 14, "com": 2, "st": 1}, {"id": 14, "st": 1}),
            ({"id": 15, "com": 2, "st": 1}, {"id": 15, "st": 1}),
        ]
        for packet, report in cases:
            with self.subTest(packet=packet):
                self.assertEqual(self.send(packet), [report])

    def test_bad_telegrams_change_nothing(self):
        for packet in ({"id": 13, "com": 2, "st": 1, "br": "x"}, {"id": 12, "com": 2, "st": 5},
                       {"id": 12, "com": 13, "sen": {"id": 1}}, {"id": 14, "com": 5, "keyId": "a"}):
            with self.subTest(packet=packet):
                self.assertEqual(self.send(packet), [])
        self.assertEqual(self.board.items[13].state, {"st": 0, "br": 40})
        self.assertEqual(self.board.items[12].state, {"st": 0})

    def test_key_and_sensor(self):
        self.assertEqual(self.send({"id": 13, "com": 5, "keyId": 31}), [{"id": 13, "st": 0, "br": 40, "keyId": 31}])
        sen = {"id": 12, "st": 1, "timeout": 10000, "on_br": 80, "off_br": 5}
        [report] = self.send({"id": 13, "com": 13, "sen": sen})
        self.assertEqual(report["sen"], sen)
        [report] = self.send({"id": 12, "com": 13, "sen": {"id": 30, "st": 1, "timeout": 2000}})
        self.assertEqual(report["sen"], {"id": 30, "st": 1, "timeout": 2000})

    def test_schedules(self):
        self.assertEqual(self.send({"id": 12, "com": 29}),
                         [{"id": 12, "hasSchedule": True, "schedule": {"list": []}}])
        self.assertEqual(self.send(schedule("1436000")),
                         [{"id": 12, "hasSchedule": True, "schedule": {"list": ["1436000"]}}])
        self.send(schedule("1436100", isOn=False))
        [listed] = self.send({"id": 12, "com": 29})
        self.assertEqual(listed["schedule"]["list"], ["1436000", "1436100"])
        [full] = self.send({"id": 12, "name": "1436100", "com": 26})
        self.assertEqual(full, {"id": 12, "hasSchedule": True,
                                "schedule": {"name": "1436100", "isOn": False, "first": STEP, "next": ZERO,
                                             "days": 2, "hasNext": False, "list": ["1436000", "1436100"]}})
        # Saving under a known name replaces it; deleting lists what is left.
        self.send(schedule("1436000", days=127))
        [full] = self.send({"id": 12, "name": "1436000", "com": 26})
        self.assertEqual(full["schedule"]["days"], 127)
        [left] = self.send({"id": 12, "name": "1436000", "com": 28})
        self.assertEqual(left["schedule"]["list"], ["1436100"])
        # An unknown name answers with the list; a broken record is not kept.
        [unknown] = self.send({"id": 12, "name": "nope", "com": 26})
        self.assertEqual(unknown["schedule"], {"list": ["1436100"]})
        self.assertEqual(self.send(schedule("bad", first={"st": 1})), [])
        [listed] = self.send({"id": 12, "com": 29})
        self.assertEqual(listed["schedule"]["list"], ["1436100"])


if __name__ == "__main__":
    unittest.main()
