import base64
import json
import unittest

from board_emulator import cipher, panel_registration, frames


class PanelRegistrationTest(unittest.TestCase):
    UID = "QV-PNL08" + "fedcba9876543210fedcba9876543210"

    def test_identity_data_reads_back_under_the_new_uid(self):
        data = panel_registration.identity_data(self.UID, "Pk0123456789abcd", "QR-77", 7)
        raw = base64.b64decode(data)
        self.assertEqual(len(raw) % 16, 0)
        plain = cipher.decrypt_raw(cipher.key_from_text(self.UID[8:]), raw).rstrip(b"\0")
        self.assertEqual(json.loads(plain), {"pk": "Pk0123456789abcd", "qrCode": "QR-77",
                                             "uid": self.UID, "deviceCode": 7})
        self.assertEqual(list(json.loads(plain)), ["pk", "qrCode", "uid", "deviceCode"])

    def test_frames(self):
        ask = panel_registration.ask_frame()
        self.assertEqual(frames.header(ask)[3], "COMM_TP_REGISTER")
        self.assertEqual(ask[0], 0)
        self.assertEqual(frames.body_object(ask), {"command": 2})
        assign = frames.body_object(panel_registration.assign_frame(self.UID, "Pk0123456789abcd", "Q", 1))
        self.assertEqual(assign["command"], 1)
        self.assertEqual(assign["uid"], self.UID)

    def test_panel_answer(self):
        self.assertEqual(panel_registration.panel_answer(b'{"uid":"x","command":2}'), {"uid": "x", "command": 2})
        self.assertIsNone(panel_registration.panel_answer(b"\x00\x06\x04{}"))
        self.assertIsNone(panel_registration.panel_answer(b"{broken"))


if __name__ == "__main__":
    unittest.main()
