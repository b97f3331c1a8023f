"""Thermostats, thermostatic controllers, coolers and touch-key panels as the
emulated board plays them: readings and log rows that change over time,
calibration, the controller's band, the cooler's timed start, the panel's
colours and scenes; malformed telegrams change nothing."""

import unittest

from tests.fakes import PEER, make_board

ITEMS = [{"id": 128, "kind": "thermostat", "state": {"temp": 22.0, "hum": 40.0, "valid": True,
                                                      "tempCal": 0, "humCal": 0}},
         {"id": 131, "kind": "th_control",
          "state": {"st": 0, "isEnable": 1, "minValue": 23.0, "maxValue": 27.0, "env": 29.0, "tolerance": 0.5,
                    "type": "both", "isHumidity": False}},
         {"id": 104, "kind": "wac", "state": {"st": 0, "pump": 0, "speed": 0}},
         {"id": 125, "kind": "touch_key",
          "state": {"onColor": {"r": 255, "g": 255, "b": 255}, "offColor": {"r": 0, "g": 0, "b": 0},
                    "logoColor": {"r": 0, "g": 0, "b": 0}, "keyBrightness": 100, "logoBrightness": 100,
                    "scenes": []}}]


class ClimateTest(unittest.TestCase):
    def setUp(self):
        self.host, self.board = make_board({"items": ITEMS})
        self.host.take()

    def reports(self, *packets):
        self.host.take()
        self.board.handle("COMM_BR_SEND_TELEGRAM", {"r": -1, "tick": 0, "packets": list(packets), "user": 5},
                          PEER)
        out = []
        for _, type_name, body, _ in self.host.take():
            if type_name == "COMM_BR_UPDATE_ITEM":
                out.extend(body["packets"])
        return out

    def log_rows(self):
        self.board.handle("COMM_SYS_GET_LOGS", {"r": -1, "tick": 0, "user": 5}, PEER)
        [body] = [b for _, t, b, _ in self.host.take() if t == "COMM_SYS_GET_LOGS"]
        return [r for r in body["log"] if r["id"] == 128]

    def test_thermostat_readings_and_log_change_over_time(self):
        first = self.log_rows()
        self.assertEqual(len(first), 49)  # a day of history and the first reading
        temps = set()
        for _ in range(10):
            self.host.advance(60)
            [r] = self.reports({"id": 128, "com": 7})
            temps.add(r["temp"])
            self.assertTrue(0 < r["hum"] < 100)
        self.assertGreater(len(temps), 2, temps)
        rows = self.log_rows()
        self.assertEqual(len(rows), 49 + 20)
        times = [r["t"] for r in rows]
        self.assertEqual(times, sorted(times))
        self.assertGreater(times[-1], times[0])
        self.assertTrue(all(set(r) >= {"id", "t", "temp", "hum"} for r in rows))

    def test_thermostat_pushes_readings(self):
        self.board.sessions[PEER] = 5
        self.host.take()
        self.host.advance(65)
        pushed = [p for _, t, body, _ in self.host.take() if t == "COMM_BR_UPDATE_ITEM" for p in body["packets"]]
        self.assertTrue(any(p["id"] == 128 and "temp" in p for p in pushed))

    def test_thermostat_calibration(self):
        [before] = self.reports({"id": 128, "com": 7})
        [r] = self.reports({"id": 128, "com": 1, "tempCal": -2.0, "humCal": None})
        self.assertEqual(r["tempCal"], -2)
        self.assertAlmostEqual(r["temp"], before["temp"] - 2, delta=0.15)
        [r] = self.reports({"id": 128, "com": 3, "tempCal": None, "humCal": 7.0})
        self.assertEqual(r["humCal"], 7)
        for bad in ({"id": 128, "com": 1, "tempCal": 6.0, "humCal": None},
                    {"id": 128, "com": 1, "tempCal": 1.5, "humCal": None},
                    {"id": 128, "com": 3, "tempCal": None, "humCal": "7"}):
            with self.subTest(bad=bad):
                self.assertEqual(self.reports(bad), [])
        self.assertEqual((self.board.items[128].state["tempCal"], self.board.items[128].state["humCal"]), (-2, 7))

    def test_controller_band(self):
        # Above the band with automatic control on: the output starts and the value comes down.
        self.host.advance(5.5)
        state = self.board.items[131].state
        self.assertEqual(state["st"], 1)
        for _ in range(40):
            self.host.advance(5)
        self.assertLessEqual(state["env"], 27.0)
        [r] = self.reports({"id": 131, "com": 1, "st": 0, "isEnable": 0, "minValue": 20.5, "maxValue": 24.0,
                            "tolerance": 1.0})
        self.assertEqual((r["isEnable"], r["minValue"], r["maxValue"], r["tolerance"]), (0, 20.5, 24.0, 1.0))
        for bad in ({"id": 131, "com": 1, "st": 0, "isEnable": 1, "minValue": 26.0, "maxValue": 24.0,
                     "tolerance": 1.0},
                    {"id": 131, "com": 1, "st": "1", "isEnable": 1, "minValue": 20, "maxValue": 24, "tolerance": 1}):
            with self.subTest(bad=bad):
                self.assertEqual(self.reports(bad), [])
        self.assertEqual(state["maxValue"], 24.0)

    def test_cooler_setting_and_timed_start(self):
        [r] = self.reports({"id": 104, "com": 2, "st": 1, "speed": 1, "pump": 1})
        self.assertEqual((r["st"], r["speed"], r["pump"]), (1, 1, 1))
        self.board.sessions[PEER] = 5
        [r] = self.reports({"id": 104, "com": 11, "status": 4, "nextStatus": 5, "timer": 60000})
        self.assertEqual((r["st"], r["pump"]), (0, 1))
        self.host.advance(59)
        self.assertEqual(self.board.items[104].state["st"], 0)
        self.host.take()
        self.host.advance(2)
        pushed = [p for _, t, body, _ in self.host.take() if t == "COMM_BR_UPDATE_ITEM" for p in body["packets"]]
        self.assertIn({"id": 104, "st": 1, "speed": 0, "pump": 1}, pushed)
        self.assertEqual(self.reports({"id": 104, "com": 2, "st": 1, "speed": 1.5, "pump": 0}), [])
        self.assertEqual(self.reports({"id": 104, "com": 11, "status": 9, "nextStatus": 5, "timer": 100}), [])

    def test_touch_key_options_and_scenes(self):
        [r] = self.reports({"id": 125, "com": 1, "config": 1, "onColor": {"r": 300, "g": 0, "b": 0},
                            "offColor": {"r": 0, "g": 0, "b": 0}, "logoColor": {"r": 0, "g": 0, "b": 255},
                            "keyBrightness": 30, "logoBrightness": 100, "all": False})
        self.assertEqual(r["onColor"], {"r": 44, "g": 0, "b": 0})
        self.assertEqual(r["keyBrightness"], 30)
        [r] = self.reports({"id": 125, "com": 2, "key": 2, "scene": 12})
        [r] = self.reports({"id": 125, "com": 4, "key": 2, "scene": 14})
        self.assertEqual(r["scenes"], [{"key": 2, "scene": 12, "longScene": 14}])
        self.assertEqual(self.reports({"id": 125, "com": 2, "key": 9, "scene": 1}), [])
        self.assertEqual(self.reports({"id": 125, "com": 1, "config": 0}), [])


if __name__ == "__main__":
    unittest.main()
