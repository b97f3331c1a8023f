"""The main board's side of the building settings: the restart of the whole
installation and the end of the support staff's access, whose result the
control can script."""

import unittest

from board_emulator import control

from tests.fakes import PEER, make_board
from tests.test_session_replies import replies


class SupportCommandsTest(unittest.TestCase):
    def test_restart_is_logged_and_answered(self):
        host, board = make_board({})
        board.handle("COMM_SYS_RESTART", {"resetAll": True, "id": 0, "user": 5, "r": -1, "tick": 0}, PEER)
        [(t, body)] = replies(host)
        self.assertEqual((t, body["r"], body["resetAll"], body["id"], body["user"]),
                         ("COMM_SYS_RESTART", 0, True, 0, 5))
        self.assertEqual(host.events[-1]["event"], "restart")

    def test_cancel_support_result_is_scripted(self):
        for result in (0, 3):
            with self.subTest(result=result):
                host, board = make_board({})
                control.apply(host, {"cmd": "set", "cancelSupportResult": result})
                board.handle("COMM_SYS_CANCEL_SUPPORT", {"uv": 4, "user": 5, "r": -1, "tick": 0}, PEER)
                [(t, body)] = replies(host)
                self.assertEqual((t, body["r"], body["user"]), ("COMM_SYS_CANCEL_SUPPORT", result, 5))
                self.assertEqual((host.events[-1]["event"], host.events[-1]["uv"]), ("cancelSupport", 4))


if __name__ == "__main__":
    unittest.main()
