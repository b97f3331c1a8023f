"""Building settings on the emulated cloud: the building's name, support
access granted with an SMS code and cancelled, users added with their SMS
code or edited without one, the change of administrator with two codes, and
guests with their codes and sessions. Refusals change nothing."""

import unittest

from tests.signed_in_case import SignedInCase


class TestBuildingSettings(SignedInCase):
    def sms(self, mark, mobile=None):
        return self.emu.wait_for(lambda e: e["event"] == "sms" and (mobile is None or e["mobile"] == mobile),
                                 start=mark)["code"]

    def users(self, mode=None):
        params = {"id": "1"}
        if mode:
            params["mode"] = mode
        status, reply = self.emu.call_json("/api/building/getUsers", params, token=self.token)
        self.assertEqual(status, 200)
        return reply

    def minutes(self):
        return self.emu.call_json("/api/building/users/employeeAccessTime", {"building_id": "1"},
                                  token=self.token)[1]["minutes"]

    def test_rename(self):
        status, reply = self.emu.call_json("/api/building/editBuilding", {"name": "Villa", "building_id": "1"},
                                           token=self.token)
        self.assertEqual((status, reply), (200, {"msg": "ok"}))
        status, _ = self.emu.call_json("/api/building/editBuilding", {"name": " ", "building_id": "1"},
                                       token=self.token)
        self.assertEqual(status, 422)
        status, _ = self.emu.call_json("/api/building/editBuilding", {"name": "X", "building_id": "2"},
                                       token=self.token)
        self.assertEqual(status, 403)  # not this account's administration

    def test_support_access_two_steps(self):
        mark = len(self.emu.lines)
        path = "/api/building/users/activeEmployeeAccess"
        status, reply = self.emu.call_json(path, body={"min": "90", "building_id": "1"}, token=self.token)
        self.assertEqual((status, reply), (200, {"msg": "ok"}))
        self.assertEqual(self.minutes(), 0)
        code = self.sms(mark)
        wrong = "00000" if code != "00000" else "11111"
        status, _ = self.emu.call_json(path, body={"min": "90", "building_id": "1", "code": wrong}, token=self.token)
        self.assertEqual(status, 422)
        self.assertEqual(self.minutes(), 0)
        status, reply = self.emu.call_json(path, body={"min": "90", "building_id": "1", "code": code},
                                           token=self.token)
        self.assertEqual(reply["msg"], "ok")
        self.assertEqual(self.minutes(), 90)
        status, reply = self.emu.call_json("/api/building/users/cancelEmployeeAccess", {"building_id": "1"},
                                           token=self.token)
        self.assertEqual(reply, {"msg": "ok"})
        self.assertEqual(self.minutes(), 0)
        # The code never reaches the log.
        self.assertNotIn(code, "\n".join(str(e) for e in self.emu.lines if e["event"] == "request"))

    def test_add_user_with_code_and_edit_without(self):
        mark = len(self.emu.lines)
        status, reply = self.emu.call_json("/api/newCheckPhone", {"mobile": "09121110000", "addNewUser": "true"})
        self.assertEqual(reply["content"], {})
        code = self.sms(mark, "09121110000")
        body = {"mobile": "09121110000", "id": "1", "name": "Nima", "code": code, "scene": "true", "regions": "[3,5]"}
        status, reply = self.emu.call_json("/api/building/addUser", body=body, token=self.token)
        self.assertEqual((status, reply), (200, {"msg": "ok"}), reply)
        row = next(u for u in self.users()["users"] if u["mobile"] == "09121110000")
        self.assertEqual((row["name"], row["scene"], row["sms"], row["regions"]), ("Nima", 1, 0, [3, 5]))
        # The code is used up.
        status, _ = self.emu.call_json("/api/building/addUser", body=dict(body, mobile="09121110000"),
                                       token=self.token)
        self.assertEqual(status, 422)
        # A listed user's rights change without a code.
        status, reply = self.emu.call_json("/api/building/addUser", body={
            "mobile": "09121110000", "id": "1", "user_id": str(row["id"]), "name": "Nima", "sms": "true",
            "regions": "[]"}, token=self.token)
        self.assertEqual(reply, {"msg": "ok"})
        row = next(u for u in self.users()["users"] if u["mobile"] == "09121110000")
        self.assertEqual((row["scene"], row["sms"], row["regions"]), (0, 1, []))

    def test_change_admin(self):
        mark = len(self.emu.lines)
        self.emu.call_json("/api/newCheckPhone", {"mobile": "09121112222", "addNewUser": "false"})
        new_code = self.sms(mark, "09121112222")
        mark = len(self.emu.lines)
        status, reply = self.emu.call_json("/api/building/changeBuildingAdminConfirmation/1",
                                           body={"code": new_code, "newAdminNumber": "09121112222"},
                                           token=self.token)
        self.assertEqual(reply, {"msg": "ok"})
        admin_code = self.sms(mark, self.fixture["mobile"])
        body = {"building_id": "1", "code": new_code, "adminCode": "99999" if admin_code != "99999" else "88888",
                "mobile": "09121112222", "name": "Sara"}
        status, _ = self.emu.call_json("/api/building/changeBuildingAdmin", body=body, token=self.token)
        self.assertEqual(status, 422)
        status, reply = self.emu.call_json("/api/building/changeBuildingAdmin", body=dict(body, adminCode=admin_code),
                                           token=self.token)
        self.assertEqual(reply, {"msg": "ok"})
        users = self.users()
        self.assertEqual(users["admin"]["mobile"], "09121112222")

    def test_guests(self):
        guests = self.users("guest")["users"]
        self.assertEqual([g["name"] for g in guests], ["Sample Guest", "Second Guest"])
        g = guests[0]
        buid = str(g["building_user_id"])
        status, first = self.emu.call_json("/api/building/guest/getQrCode",
                                           {"newQrCode": "0", "building_user_id": buid}, token=self.token)
        self.assertEqual(status, 200)
        _, same = self.emu.call_json("/api/building/guest/getQrCode", {"newQrCode": "0", "building_user_id": buid},
                                     token=self.token)
        _, fresh = self.emu.call_json("/api/building/guest/getQrCode", {"newQrCode": "1", "building_user_id": buid},
                                      token=self.token)
        self.assertEqual(first["uuid"], same["uuid"])
        self.assertNotEqual(first["uuid"], fresh["uuid"])
        # The new code signs a visitor in; the old one no longer does.
        _, old = self.emu.call_json("/api/guest/login", {"uuid": first["uuid"]})
        self.assertIsNone(old)
        _, new = self.emu.call_json("/api/guest/login", {"uuid": fresh["uuid"]})
        self.assertEqual(new["msg"], "ok")
        # Sessions.
        self.emu.control({"cmd": "guestSession", "building_user_id": g["building_user_id"], "id": "s1",
                          "name": "Phone"})
        self.emu.control({"cmd": "guestSession", "building_user_id": g["building_user_id"], "id": "s2",
                          "name": "Tablet"})
        path = "/api/building/guest/"
        _, reply = self.emu.call_json(path + "getActiveSession", {"building_user_id": buid}, token=self.token)
        self.assertEqual([s["id"] for s in reply["session"]], ["s1", "s2"])
        self.emu.call_json(path + "removeSession", {"id": "s1"}, token=self.token)
        _, reply = self.emu.call_json(path + "getActiveSession", {"building_user_id": buid}, token=self.token)
        self.assertEqual([s["id"] for s in reply["session"]], ["s2"])
        self.emu.call_json(path + "clearSessions", {"building_user_id": buid}, token=self.token)
        _, reply = self.emu.call_json(path + "getActiveSession", {"building_user_id": buid}, token=self.token)
        self.assertEqual(reply["session"], [])
        # Settings saved through addUser with the role "guest".
        status, reply = self.emu.call_json("/api/building/addUser", {
            "role": "guest", "guest_name": g["name"], "dynamic_qr": "1", "active_mode": "with_confirm",
            "token_timeout": "1590", "mobile": "09000000000", "id": "1", "user_id": str(g["id"]),
            "regions": "[3,5]", "building_user_id": buid}, token=self.token)
        self.assertEqual(reply, {"msg": "ok"})
        g = self.users("guest")["users"][0]
        self.assertEqual((g["dynamic_qr"], g["active_mode"], g["token_timeout"], g["regions"]),
                         (1, "with_confirm", 1590, [3, 5]))
        # A new guest access level.
        status, reply = self.emu.call_json("/api/building/addUser", {
            "role": "guest", "guest_name": "Party", "dynamic_qr": "1", "active_mode": "active",
            "token_timeout": "15", "mobile": "09000000000", "id": "1", "name": "Party", "scene": "true",
            "regions": "[]"}, token=self.token)
        self.assertEqual(reply, {"msg": "ok"})
        self.assertEqual([g["name"] for g in self.users("guest")["users"]][-1], "Party")


if __name__ == "__main__":
    unittest.main()
