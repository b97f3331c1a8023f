"""Installer packages on the emulated cloud: a main board's details found by
whole type names, the reservation keeping only boards of known versions, and
the default item types of given versions."""

import json
import os
import tempfile
import unittest

from tests.process import REPO_FIXTURE, EmulatorProcess
from tests.test_process import sign_in


class TestPackages(unittest.TestCase):
    def setUp(self):
        with open(REPO_FIXTURE, encoding="utf-8") as f:
            fixture = json.load(f)
        fixture["versions"] = fixture["versions"] + [
            {"id": 7, "persian_name": "هاب", "type_name": "QV-HUB", "version": 1, "subset_device": 1,
             "product_id": 40, "is_device": 1, "communication_mode": "both"},
            {"id": 8, "persian_name": "هاب پلاس", "type_name": "QV-HUBP", "version": 1, "subset_device": 0,
             "product_id": 41, "is_device": 1, "communication_mode": "both"}]
        self.dir = tempfile.TemporaryDirectory(prefix="cloud-packages-")
        self.addCleanup(self.dir.cleanup)
        path = os.path.join(self.dir.name, "account.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(fixture, f)
        self.emu = EmulatorProcess(account=path)
        self.addCleanup(self.emu.cleanup)
        self.token, _, _ = sign_in(self, self.emu, mobile=fixture["mobile"])

    def test_details_and_reservation(self):
        status, reply = self.emu.call_json("/api/device/deviceReservationDetails", {"uid": "QV-HUB-0001"},
                                           token=self.token)
        self.assertEqual(status, 200, reply)
        self.assertEqual(reply["device"]["uid"], "QV-HUB-0001")
        self.assertEqual(reply["device"]["version_id"], 7)
        self.assertEqual(reply["reservedDevices"], [])
        # The longer name is another version, which cannot hold sub-devices.
        status, _ = self.emu.call_json("/api/device/deviceReservationDetails", {"uid": "QV-HUBP-0001"},
                                       token=self.token)
        self.assertEqual(status, 422)
        status, reply = self.emu.call_json(
            "/api/device/deviceReservation", token=self.token,
            body={"uid": "QV-HUB-0001", "reservedDevices": ["QV-MAIN-2", "NOPE-3", "QV-AUDIO-4"]})
        self.assertEqual(status, 200, reply)
        self.assertEqual([d["uid"] for d in reply["reservedDevices"]], ["QV-MAIN-2", "QV-AUDIO-4"])
        status, reply = self.emu.call_json("/api/device/deviceReservationDetails", {"uid": "QV-HUB-0001"},
                                           token=self.token)
        self.assertEqual([d["uid"] for d in reply["reservedDevices"]], ["QV-MAIN-2", "QV-AUDIO-4"])

    def test_default_item_types(self):
        status, reply = self.emu.call_json("/api/device/getVersionDefaultItemTypes", token=self.token,
                                           body={"versionDefaultIds": [1, 2]})
        self.assertEqual((status, reply), (200, {"versionDefaultItemType": []}))
        status, _ = self.emu.call_json("/api/device/getVersionDefaultItemTypes", token=self.token,
                                       body={"versionDefaultIds": "1"})
        self.assertEqual(status, 422)


if __name__ == "__main__":
    unittest.main()
