"""The remote-code database on the emulated cloud: the fixture's devices,
brands, frames and test buttons; brand and frame changes by an
administrator; editing access and the button lists of setButtons; the
fixture's failure modes (a non-"ok" brand list, a failing button fetch)."""

import unittest

from tests.signed_in_case import SignedInCase


class TestRemoteCodes(SignedInCase):
    def call(self, path, params=None, body=None):
        return self.emu.call_json("/api/remotes/" + path, params, token=self.token, body=body)

    def test_fixture_lists(self):
        status, reply = self.call("getDevices")
        self.assertEqual((status, reply["msg"]), (200, "ok"))
        self.assertEqual([d["id"] for d in reply["devices"]], [1, 9, 5])
        _, reply = self.call("getBrands", {"device_id": "1"})
        self.assertEqual([b["name"] for b in reply["brands"]], ["Tela", "Brokenco"])
        _, reply = self.call("getBrands", {"device_id": "5"})
        self.assertEqual(reply, {"msg": "error"})
        _, reply = self.call("getFrames", {"brand_id": "11", "power_off": "Power"})
        self.assertEqual([f["id"] for f in reply["frames"]], [21, 22])
        self.assertEqual([(t["frame_id"], t["name"]) for t in reply["testButtons"]], [(21, "Power"), (22, "Power")])
        _, reply = self.call("getFrames", {"brand_id": "12", "power_off": "Power", "power_on": "f_c_a_16"})
        self.assertEqual([t["name"] for t in reply["testButtons"]], ["Power", "f_c_a_16"])
        status, reply = self.call("getButtons", {"frame_id": "31"})
        self.assertEqual(len(reply["buttons"]), 18)
        status, _ = self.call("getButtons", {"frame_id": "23"})
        self.assertEqual(status, 500)

    def test_brand_frame_and_access(self):
        self.assertEqual(self.call("setBrand/11", {"name": "Tela2"})[0], 200)
        self.assertEqual(self.call("setBrand", {"name": "Newco"})[0], 200)
        names = [b["name"] for b in self.call("getBrands", {"device_id": "1"})[1]["brands"]]
        self.assertEqual(names, ["Tela2", "Brokenco", "Newco"])
        self.assertEqual(self.call("setFrame/11/22", {"name": "TL-2"})[0], 200)
        self.assertEqual(self.call("setFrame/11", {"name": "TL-3"})[0], 200)
        self.assertEqual(self.call("setFrame/12/22", {"name": "x"})[0], 422)
        frames = self.call("getFrames", {"brand_id": "11", "power_off": "Power"})[1]["frames"]
        self.assertEqual([f["name"] for f in frames], ["TL-100", "TL-2", "TL-3"])
        body = {"update_list": [{"id": 101, "data": "1, 2"}]}
        self.assertEqual(self.call("setButtons/21", body=body)[0], 403)  # access closed
        self.assertEqual(self.call("activeEditingAccess/21")[0], 200)
        frames = self.call("getFrames", {"brand_id": "11", "power_off": "Power"})[1]["frames"]
        self.assertTrue(frames[0]["edit_access_exp_at"])
        self.assertEqual(self.call("setButtons/21", body={"update_list": [{"id": 106, "data": "1"}]})[0], 422)
        body = {"insert_list": [{"name": "Mute", "frequency": 38000, "data": "3, 4"}],
                "update_list": [{"id": 101, "data": "1, 2"}], "delete_list": [{"id": 102}]}
        self.assertEqual(self.call("setButtons/21", body=body), (200, {"msg": "ok"}))
        buttons = self.call("getButtons", {"frame_id": "21"})[1]["buttons"]
        self.assertEqual([(b["name"], b["data"]) for b in buttons], [("Power", "1, 2"), ("Mute", "3, 4")])
        self.assertEqual(self.call("inactiveEditingAccess/21")[0], 200)
        frames = self.call("getFrames", {"brand_id": "11", "power_off": "Power"})[1]["frames"]
        self.assertIsNone(frames[0]["edit_access_exp_at"])


if __name__ == "__main__":
    unittest.main()
