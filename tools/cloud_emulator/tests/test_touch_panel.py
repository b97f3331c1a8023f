"""A wall touch panel's access on the emulated cloud: the edit form is kept
in the item's options in the synchronisation's form on "ok", and refused for
an item that is no touch panel or a malformed form."""

import unittest

from tests.signed_in_case import SignedInCase

PATH = "/api/building/items/touchPanel/update"
PANEL = 136


class TestTouchPanelAccess(SignedInCase):
    def test_saved_in_the_server_form(self):
        status, reply = self.emu.call_json(PATH + "/%d" % PANEL, token=self.token,
                                           body={"scene": "Enable", "settings": 1, "regions": [202, 201]})
        self.assertEqual((status, reply), (200, {"msg": "ok"}))
        o = self.options(PANEL)
        self.assertEqual(o["touchPanel"], {"scene": "Enable", "security": 0, "settings": 1, "sms": 0})
        self.assertEqual(o["regions"], [{"id": 202}, {"id": 201}])

    def test_refusals_change_nothing(self):
        before = self.options(PANEL)
        for path, body in ((PATH + "/%d" % PANEL, {"scene": "enable", "regions": []}),
                           (PATH + "/%d" % PANEL, {"scene": "Enable", "regions": ["1"]}),
                           (PATH + "/%d" % PANEL, {"scene": "Enable", "security": 0, "regions": []}),
                           (PATH + "/117", {"scene": "Enable", "regions": []})):
            status, _ = self.emu.call_json(path, token=self.token, body=body)
            self.assertEqual(status, 422, (path, body))
        self.assertEqual(self.options(PANEL), before)


if __name__ == "__main__":
    unittest.main()
