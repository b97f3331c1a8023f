"""A stair light's installation data on the emulated cloud: the five keys are
merged into the item's options on "ok" (the LED rows and colour sequence
stay), and refused for an item that is no stair light or bad values."""

import unittest

from tests.signed_in_case import SignedInCase

PATH = "/api/building/items/stair/update"
BODY = {"start_sensor_id": "108", "end_sensor_id": "141", "type": "rgb", "stair_count": "9", "start_on": "2"}


class TestStairConfig(SignedInCase):
    def test_saved_and_merged(self):
        status, reply = self.emu.call_json(PATH + "/117", BODY, token=self.token)
        self.assertEqual((status, reply), (200, {"msg": "ok"}))
        o = self.options(117)
        self.assertEqual((o["start_sensor_id"], o["end_sensor_id"], o["type"], o["stair_count"], o["start_on"]),
                         (108, 141, "rgb", 9, 2))

    def test_refusals_change_nothing(self):
        before = self.options(117)
        cases = [
            ("no stair light", "/120", BODY),
            ("no id", "", BODY),
            ("count 0", "/117", dict(BODY, stair_count="0")),
            ("count as text", "/117", dict(BODY, stair_count="x")),
            ("unknown type", "/117", dict(BODY, type="neon")),
        ]
        for name, tail, body in cases:
            with self.subTest(name):
                status, _ = self.emu.call_json(PATH + tail, body, token=self.token)
                self.assertNotEqual(status, 200)
                self.assertEqual(self.options(117), before)


if __name__ == "__main__":
    unittest.main()
