"""The structure editor's and the camera tab's calls on the emulated cloud:
accepted edits land in the synchronised account, refusals change nothing,
a region that still holds items is answered "exists", camera calls return
the building's whole new list, and a camera password in the address is refused."""

import json
import unittest

from tests.signed_in_case import SignedInCase

SYNC = "/api/synchronization"


class TestStructure(SignedInCase):
    def building(self, building_id=1):
        status, reply = self.emu.call_json(SYNC, token=self.token)
        self.assertEqual(status, 200)
        return next(b for b in reply["user"]["buildings"] if b["id"] == building_id)

    def row(self, key, row_id):
        return next((r for r in self.building()[key] if r["id"] == row_id), None)

    def test_accepted_edits(self):
        cases = [
            ("floor", "/api/building/floors/store", {"floor_id": "101", "building_id": "1", "name": "Ground"},
             "floors", 101, {"name": "Ground"}),
            ("region placed", "/api/building/regions/store",
             {"id": "202", "building_id": "1", "name": "Kitchen 2", "x": "0.5", "y": "0.0"},
             "regions", 202, {"name": "Kitchen 2", "x": 0.5, "y": 0.0}),
            ("region never placed", "/api/building/regions/store",
             {"id": "201", "building_id": "1", "name": "Living", "x": "null", "y": "null"},
             "regions", 201, {"x": None, "y": None}),
            ("region rename alone", "/api/building/regions/store", {"id": "203", "name": "Bed"},
             "regions", 203, {"name": "Bed", "x": 0.3, "y": 0.6}),
            ("item moved", "/api/building/items/moveItem",
             {"id": "101", "region_id": "203", "building_id": "1", "name": "Lamp", "log": "1"},
             "items", 101, {"region_id": 203, "name": "Lamp", "log": 1}),
        ]
        for name, path, params, key, row_id, expected in cases:
            with self.subTest(name):
                status, reply = self.emu.call_json(path, params, token=self.token)
                self.assertEqual((status, reply), (200, {"msg": "ok"}))
                row = self.row(key, row_id)
                self.assertEqual({k: row[k] for k in expected}, expected)

    def test_floor_plan(self):
        png = b"\x89PNG\r\n\x1a\n" + b"\0" * 64
        params = {"floor_id": "101", "building_id": "1", "name": "Ground"}
        cases = [
            ("png plan", [("image[0]", "plan.png", png)], 200, "png"),
            ("no picture", [("image[0]", "plan.png", b"#!/bin/sh\n")], 422, None),
            ("too large", [("image[0]", "plan.png", png + b"\0" * (8 * 1024 * 1024))], 422, None),
        ]
        for name, files, status, extension in cases:
            with self.subTest(name):
                before = self.row("floors", 101)
                got, reply = self.emu.call_json("/api/building/floors/store", params, token=self.token, files=files)
                self.assertEqual(got, status)
                floor = self.row("floors", 101)
                if extension is None:
                    self.assertEqual(floor, before)
                    continue
                self.assertEqual(reply["msg"], "ok")
                self.assertTrue(reply["image"].endswith("." + extension))
                self.assertEqual(floor["image"], reply["image"])
                got, data = self.emu.call("/api/building/floors/displayImage/101/" + reply["image"],
                                          method="GET", token=self.token)
                self.assertEqual((got, data), (200, png))

    def test_refusals_change_nothing(self):
        before = self.building()
        cases = [
            ("floor of no building", "/api/building/floors/store", {"floor_id": "999", "building_id": "1", "name": "x"}),
            ("empty floor name", "/api/building/floors/store", {"floor_id": "101", "building_id": "1", "name": ""}),
            ("x past the plan", "/api/building/regions/store", {"id": "202", "building_id": "1", "name": "k", "x": "1.5", "y": "0"}),
            ("x no number", "/api/building/regions/store", {"id": "202", "building_id": "1", "name": "k", "x": "nan", "y": "0"}),
            ("item to no region", "/api/building/items/moveItem",
             {"id": "101", "region_id": "999", "building_id": "1", "name": "L", "log": "0"}),
            ("log no flag", "/api/building/items/moveItem",
             {"id": "101", "region_id": "202", "building_id": "1", "name": "L", "log": "yes"}),
            ("camera bad ip", "/api/building/cameras/store", None),
        ]
        for name, path, params in cases:
            with self.subTest(name):
                if params is None:
                    status, _ = self.emu.call_json(path, token=self.token, body={
                        "camera_type_id": "1", "building_id": "1", "name": "c", "ip": "010.0.0.5", "port": "80",
                        "username": "u", "password": "p"})
                else:
                    status, _ = self.emu.call_json(path, params, token=self.token)
                self.assertEqual(status, 422)
                self.assertEqual(self.building(), before)

    def test_new_region(self):
        params = {"building_id": "1", "floor_id": "101", "name": "Hall", "x": "null", "y": "null"}
        status, reply = self.emu.call_json("/api/building/regions/store", params, token=self.token)
        self.assertEqual((status, reply["msg"]), (200, "ok"))
        region = reply["region"]
        self.assertEqual((region["floor_id"], region["name"], region["x"], region["y"]), (101, "Hall", None, None))
        self.assertEqual(self.row("regions", region["id"]), region)
        # On a floor the building does not have, nothing is made.
        before = self.building()
        status, _ = self.emu.call_json("/api/building/regions/store", dict(params, floor_id="999"),
                                       token=self.token)
        self.assertEqual(status, 422)
        self.assertEqual(self.building(), before)

    def test_region_with_items_exists(self):
        status, reply = self.emu.call_json("/api/building/regions/destroy", {"id": "202"}, token=self.token)
        self.assertEqual((status, reply), (200, {"msg": "exists"}))
        self.assertIsNotNone(self.row("regions", 202))
        # Emptied of its items, it goes.
        for item in self.building()["items"]:
            if item["region_id"] == 202:
                self.emu.call_json("/api/building/items/moveItem", {"id": str(item["id"]), "region_id": "201",
                                   "building_id": "1", "name": item["name"], "log": "0"}, token=self.token)
        status, reply = self.emu.call_json("/api/building/regions/destroy", {"id": "202"}, token=self.token)
        self.assertEqual((status, reply), (200, {"msg": "ok"}))
        self.assertIsNone(self.row("regions", 202))

    def test_cameras(self):
        body = {"camera_type_id": "2", "building_id": "1", "name": "Gate", "ip": "127.0.0.1", "port": "8554",
                "username": "viewer", "password": "s3cret"}
        status, reply = self.emu.call_json("/api/building/cameras/store", token=self.token, body=body)
        self.assertEqual(status, 200)
        self.assertEqual([c["name"] for c in reply["cameras"]], ["Front door", "Gate"])
        gate = reply["cameras"][-1]["id"]
        status, reply = self.emu.call_json("/api/building/cameras/addCameraToRegion", token=self.token,
                                           body={"camera_id": str(gate), "region_id": "202",
                                                 "cam_param_1": None, "cam_param_2": None})
        self.assertEqual(status, 200)
        link = reply["cameraRegions"][-1]
        self.assertEqual((link["camera_id"], link["region_id"], link["cam_param_1"]), (gate, 202, ""))
        status, reply = self.emu.call_json("/api/building/cameras/removeCameraFromRegion", {"id": str(link["id"])},
                                           token=self.token)
        self.assertEqual([r["id"] for r in reply["cameraRegions"]], [501, 502])
        status, reply = self.emu.call_json("/api/building/cameras/removeCamera", {"id": str(gate)}, token=self.token)
        self.assertEqual([c["id"] for c in reply["cameras"]], [401])
        # The password never travels in the address, and the log masks it in the body.
        status, _ = self.emu.call_json("/api/building/cameras/store", body, token=self.token)
        self.assertEqual(status, 422)
        self.emu.wait_for(lambda e: e["event"] == "request" and e.get("status") == 422)
        self.assertNotIn("s3cret", json.dumps(self.emu.lines))


if __name__ == "__main__":
    unittest.main()
