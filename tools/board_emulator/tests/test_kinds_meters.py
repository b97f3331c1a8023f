"""Meters, the voltage manager and the GSM module as the emulated board plays them:
live readings that change over time, settings telegrams, USSD answers."""

import unittest

from tests.fakes import PEER, make_board

ITEMS = [{"id": 35, "kind": "multimeter",
          "state": {"val": 12.5, "type": 0, "ac": 1, "range": 1.0, "max": 100.0, "max_display": 50.0}},
         {"id": 32, "kind": "lux_meter", "state": {"lux": 42, "offset": 0}},
         {"id": 33, "kind": "range_meter",
          "state": {"distance": 120, "min": 30, "max": 200, "auto": False, "output": True, "timeout": 0}},
         {"id": 9, "kind": "power",
          "state": {"line": 221, "main": 221.0, "backup": 0.0, "powerInUse": 1, "high": 240, "low": 180}},
         {"id": 20, "kind": "gsm", "state": {"result": ""}}]


class MetersTest(unittest.TestCase):
    def setUp(self):
        self.host, self.board = make_board({"items": ITEMS, "gsm": {"signal": 18, "isOk": True,
                                                                     "registered": True, "mqtt": True,
                                                                     "operator": "Demo Mobile", "simState": 1}})
        self.host.take()

    def send(self, *packets):
        self.host.take()  # what the live readings pushed meanwhile
        self.board.handle("COMM_BR_SEND_TELEGRAM", {"r": -1, "tick": 0, "packets": list(packets), "user": 5},
                          PEER)
        return self.host.take()

    def reports(self, *packets):
        out = []
        for _, type_name, body, _ in self.send(*packets):
            if type_name == "COMM_BR_UPDATE_ITEM":
                out.extend(body["packets"])
        return out

    def test_live_readings_change_over_time(self):
        for item_id, key in ((35, "val"), (32, "lux"), (33, "distance"), (9, "line")):
            with self.subTest(item=item_id):
                seen = set()
                for _ in range(8):
                    self.host.advance(2.5)
                    [report] = self.reports({"id": item_id, "com": 7 if item_id != 9 else 17})
                    seen.add(report[key])
                self.assertGreater(len(seen), 2, seen)

    def test_pushed_readings(self):
        # The multimeter and the lux meter push their readings to logged-in peers.
        self.board.sessions[PEER] = 5
        self.host.take()
        self.host.advance(10)
        pushed = {p["id"] for _, t, body, _ in self.host.take() if t == "COMM_BR_UPDATE_ITEM"
                  for p in body["packets"]}
        self.assertIn(35, pushed)
        self.assertIn(32, pushed)
        self.assertNotIn(33, pushed)

    def test_multimeter_config(self):
        [r] = self.reports({"id": 35, "com": 1, "type": 1, "ac": 0, "range": 5, "max": 100.0, "max_display": 300.0})
        self.assertEqual((r["type"], r["ac"], r["range"], r["max"], r["max_display"]), (1, 0, 5.0, 100.0, 300.0))
        for bad in ({"id": 35, "com": 1, "type": "1", "ac": 0, "range": 1, "max": 1, "max_display": 1},
                    {"id": 35, "com": 1, "type": 1, "ac": 0, "range": 1, "max": 1}):
            with self.subTest(bad=bad):
                self.assertEqual(self.reports(bad), [])
        self.assertEqual(self.board.items[35].state["max_display"], 300.0)

    def test_lux_calibration(self):
        [r] = self.reports({"id": 32, "com": 1, "offset": -5})
        self.assertEqual(r["offset"], -5)
        for bad in (21, -21, 1.5, "3", True):
            with self.subTest(offset=bad):
                self.assertEqual(self.reports({"id": 32, "com": 1, "offset": bad}), [])
        self.assertEqual(self.board.items[32].state["offset"], -5)

    def test_range_window(self):
        [r] = self.reports({"id": 33, "com": 1, "min": 25, "max": 180, "auto": False, "output": True, "timeout": 0})
        self.assertEqual((r["min"], r["max"], r["auto"], r["output"]), (25, 180, False, True))
        [r] = self.reports({"id": 33, "com": 1, "min": 300, "max": 900, "auto": True, "output": False,
                            "timeout": 90000})
        self.assertEqual((r["min"], r["max"], r["auto"], r["output"], r["timeout"]), (300, 400, True, False, 90000))
        self.assertEqual(self.reports({"id": 33, "com": 1, "min": 1, "max": 2, "auto": 1, "output": True,
                                       "timeout": 0}), [])

    def test_voltage_limits(self):
        [r] = self.reports({"id": 9, "com": 4, "volt": 45})
        self.assertEqual(r["low"], 175)
        [r] = self.reports({"id": 9, "com": 3, "volt": 20})
        self.assertEqual(r["high"], 240)
        self.assertEqual(self.reports({"id": 9, "com": 3, "volt": -1}), [])
        [r] = self.reports({"id": 9, "com": 17})
        self.assertEqual(set(r) >= {"line", "main", "backup", "powerInUse", "high", "low"}, True)
        self.assertIsInstance(r["main"], float)

    def test_gsm_answers(self):
        cases = [({"ussd": "*140*11#", "cancel": 1}, "Mci: your balance is 98,500 Rials"),
                 ({"ussd": "*555*1*2#", "cancel": 1}, "Irancell: your balance is 125,000 Rials"),
                 ({"ussd": "*100#", "cancel": 0}, "Code *100#: done"),
                 ({"ussd": "hello", "cancel": 0}, "Invalid USSD code")]
        for asked, result in cases:
            with self.subTest(asked=asked):
                self.assertEqual(self.reports(dict({"id": 20, "com": 5}, **asked)),
                                 [{"id": 20, "com": 5, "result": result}])
        self.assertEqual(self.reports({"id": 20, "com": 5, "ussd": 5, "cancel": 0}), [])

    def test_gsm_internet_and_info(self):
        self.assertEqual(self.reports({"id": 20, "enableInternet": 0, "com": 2}), [{"id": 20, "enableInternet": 0}])
        # The module's state question is still the board's own GSM reply, now with the switch.
        sent = self.send({"id": 20, "com": 4})
        [(_, type_name, body, _)] = sent
        self.assertEqual(type_name, "COMM_SYS_GET_GSM_INFO")
        self.assertEqual((body["signal"], body["operator"], body["enableInternet"]), (18, "Demo Mobile", 0))
        self.assertEqual(self.reports({"id": 20, "enableInternet": True, "com": 2}), [])


if __name__ == "__main__":
    unittest.main()
