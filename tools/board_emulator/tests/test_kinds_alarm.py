"""The alarm panel as the emulated board plays it: arming by its zones, the
arming delay, zone faults, key-fob learning and the learned fobs."""

import unittest

from board_emulator import control
from tests.fakes import PEER, make_board

ITEMS = [{"id": 119, "kind": "security", "state": {},
          "options": {"sensors": [{"sensor_id": 108, "status": 1}, {"sensor_id": 141}]}},
         {"id": 108, "kind": "sensor", "state": {"st": 0}}]

SET = {"id": 119, "com": 4, "status": 1, "enableDelay": 0, "alarmOff": 0, "guardTime": 0, "alarm": False,
       "delayCounter": 0, "zones": [{"id": 108, "status": 1}, {"id": 141, "status": 0}]}


class AlarmTest(unittest.TestCase):
    def setUp(self):
        self.host, self.board = make_board({"items": ITEMS, "main": True})
        self.host.take()

    def send(self, *packets):
        self.board.handle("COMM_BR_SEND_TELEGRAM", {"r": -1, "tick": 0, "packets": list(packets), "user": 5},
                          PEER)
        return self.host.take()

    def reports(self, *packets):
        return [p for _, t, body, _ in self.send(*packets) if t == "COMM_BR_UPDATE_ITEM"
                for p in body["packets"]]

    def test_zones_from_the_options(self):
        [r] = self.reports({"id": 119, "com": 7})
        self.assertEqual(r["status"], 0)
        self.assertEqual(r["zones"], [{"id": 108, "status": 1}, {"id": 141, "status": 0}])

    def test_arm_and_disarm(self):
        [r] = self.reports(SET)
        self.assertEqual(r["status"], 1)
        [r] = self.reports(dict(SET, status=0))
        self.assertEqual(r["status"], 0)

    def log_rows(self):
        self.board.handle("COMM_SYS_GET_LOGS", {"r": -1, "tick": 0, "user": 5}, PEER)
        [body] = [b for _, t, b, _ in self.host.take() if t == "COMM_SYS_GET_LOGS"]
        return [r for r in body["log"] if r["id"] == 119]

    def test_arming_and_disarming_are_logged(self):
        self.assertEqual(self.log_rows(), [])
        self.reports(SET)
        self.host.advance(60)
        self.reports(SET)  # armed again: no change, no row
        self.reports(dict(SET, status=0))
        self.reports(dict(SET, zones=[{"id": 108, "status": 0}, {"id": 141, "status": 0}]))  # refused
        rows = self.log_rows()
        self.assertEqual([r["st"] for r in rows], [1, 0])
        self.assertEqual(rows[1]["t"] - rows[0]["t"], 60)
        self.assertTrue(all(set(r) == {"id", "t", "st"} for r in rows))

    def test_delayed_arming_is_logged_when_it_arms(self):
        self.reports(dict(SET, enableDelay=30))
        self.assertEqual(self.log_rows(), [])
        self.host.advance(31)
        self.assertEqual([r["st"] for r in self.log_rows()], [1])

    def test_arming_with_every_zone_out_is_refused(self):
        [r] = self.reports(dict(SET, zones=[{"id": 108, "status": 0}, {"id": 141, "status": 0}]))
        self.assertEqual(r["status"], 0)

    def test_arming_delay(self):
        [r] = self.reports(dict(SET, enableDelay=30))
        self.assertEqual((r["status"], r["delayCounter"]), (0, 30))
        self.board.sessions[PEER] = 5
        self.host.advance(31)
        pushed = [p for _, t, body, _ in self.host.take() if t == "COMM_BR_UPDATE_ITEM" for p in body["packets"]]
        self.assertEqual(pushed[-1]["status"], 1)

    def test_malformed_set_changes_nothing(self):
        for bad in (dict(SET, status=2), dict(SET, zones="x"), dict(SET, alarm=1), dict(SET, enableDelay="5")):
            with self.subTest(bad=bad):
                self.assertEqual(self.reports(bad), [])
        [r] = self.reports({"id": 119, "com": 7})
        self.assertEqual(r["status"], 0)

    def test_zone_faults_from_the_control(self):
        self.board.sessions[PEER] = 5
        control.apply(self.host, {"cmd": "setItem", "id": 119, "state": {"faults": [8]}})
        pushed = [p for _, t, body, _ in self.host.take() if t == "COMM_BR_UPDATE_ITEM" for p in body["packets"]]
        self.assertEqual(pushed[-1]["faults"], [8])

    def test_learning_and_fobs(self):
        self.assertEqual(self.reports({"id": 119, "learn": 1, "com": 21, "sensor": 0}), [])
        self.assertEqual(self.host.events[-1], {"event": "alarmLearn", "board": self.board.uid, "item": 119,
                                                "learn": 1})
        self.board.sessions[PEER] = 5
        self.board.capture_remote(555, 1)
        [(_, t, body, _)] = self.host.take()
        self.assertEqual((t, body["code"], body["key"]), ("COMM_SYS_REMOTE_CAPTURED", 555, 1))
        [r] = self.reports({"id": 119, "com": 13, "code": 555, "name": "Gate", "enableKey": 1, "disableKey": 2})
        self.assertEqual(r["remotes"], [{"index": 1, "code": 555, "name": "Gate", "enableKey": 1,
                                         "disableKey": 2}])
        [r] = self.reports({"id": 119, "com": 14})
        self.assertEqual(len(r["remotes"]), 1)
        [r] = self.reports({"id": 119, "com": 15, "code": 555, "enableKey": 1, "disableKey": 2})
        self.assertEqual(r["remotes"], [])

    def test_main_board_learn_off(self):
        self.reports({"id": 119, "learn": 1, "com": 21, "sensor": 0})
        self.board.handle("COMM_SYS_SET_REMOTE", {"learn": 0, "r": -1, "tick": 0, "user": 5}, PEER)
        self.assertEqual(self.host.events[-1]["learn"], 0)


if __name__ == "__main__":
    unittest.main()
