"""The GSM module's SIM number on the emulated cloud: kept in the item's
options on "ok", refused for a malformed number, for an item that is no GSM
module and for an item of a building the account does not have."""

import unittest

from tests.signed_in_case import SignedInCase

PATH = "/api/building/items/gsm/update"


class TestGsmNumber(SignedInCase):
    def test_saved_and_deleted(self):
        self.assertEqual(self.options(120)["mobile"], "09120000090")
        for number in ("09121112233", ""):
            with self.subTest(number=number):
                status, reply = self.emu.call_json(PATH, {"id": "120", "mobile": number}, token=self.token)
                self.assertEqual((status, reply), (200, {"msg": "ok"}))
                self.assertEqual(self.options(120)["mobile"], number)

    def test_refusals_change_nothing(self):
        for params in ({"id": "120", "mobile": "0912-abc"}, {"id": "101", "mobile": "0912"},
                       {"id": "99999", "mobile": "0912"}, {"id": "x", "mobile": "0912"}):
            with self.subTest(params=params):
                status, _ = self.emu.call_json(PATH, params, token=self.token)
                self.assertEqual(status, 422)
        self.assertEqual(self.options(120)["mobile"], "09120000090")
        status, _ = self.emu.call_json(PATH, {"id": "120", "mobile": "0912"})
        self.assertNotEqual(status, 200)


if __name__ == "__main__":
    unittest.main()
