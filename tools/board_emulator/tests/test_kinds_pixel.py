"""LED strips and stair lighting as the emulator plays them."""

import json
import unittest

from tests.fakes import PEER, make_board


def program(pid, name):
    return json.dumps({"id": pid, "item": 57, "name": name, "repeat": False, "rc": -1, "delay": 0,
                       "endBr": 0, "endColor": 4278190080, "rows": []})


def board_with_strip(page_size=8, count=2):
    files = {"/0:/Pixel_57/%d" % (10 + i): program(str(10 + i), "P%d" % i) for i in range(count)}
    files["/0:/Pixel_57/junk"] = "not a program"
    return make_board({"pageSize": page_size, "files": files, "items": [
        {"id": 57, "kind": "pixel", "state": {"st": 0}},
        {"id": 60, "kind": "stair", "state": {"st": 0}}]})


def send(board, host, *packets):
    board.handle("COMM_BR_SEND_TELEGRAM", {"r": -1, "tick": 0, "user": 5, "packets": list(packets)}, PEER)
    return [p for (_, type_name, body, _) in host.take() if type_name == "COMM_BR_UPDATE_ITEM"
            for p in body["packets"]]


class PixelTest(unittest.TestCase):
    def test_programs_listed_in_pages(self):
        host, board = board_with_strip(page_size=2, count=3)
        pages = send(board, host, {"id": 57, "com": 4})
        self.assertEqual([(p["append"], p["done"]) for p in pages], [(0, 0), (1, 1)])
        listed = [e for p in pages for e in p["programs"]]
        self.assertEqual(listed, [{"id": "10", "name": "P0"}, {"id": "11", "name": "P1"},
                                  {"id": "12", "name": "P2"}])

    def test_play_and_delete(self):
        host, board = board_with_strip()
        answer = send(board, host, {"id": 57, "pId": "11", "com": 22})
        self.assertEqual(answer[0], {"id": 57, "com": 22, "pId": "11"})
        self.assertEqual(answer[1]["st"], 1)
        pages = send(board, host, {"id": 57, "pId": "10", "com": 23})
        self.assertEqual(pages[0]["programs"], [{"id": "11", "name": "P1"}])
        self.assertFalse(board.store.exists("/0:/Pixel_57/10"))

    def test_config_and_output(self):
        for kind_id in (57, 60):
            with self.subTest(kind_id):
                host, board = board_with_strip()
                [r] = send(board, host, {"id": kind_id, "com": 1, "sensorState": 1, "timeout": 4000,
                                         "on_color": 4294967295, "effect": 3, "programMode": False,
                                         "defaultProgram": "", "st": 0, "r": 1, "g": 2, "b": 3, "br": 9})
                self.assertEqual((r["sensorState"], r["timeout"], r["effect"]), (1, 4000, 3))
                # The configuration telegram's output keys change no output.
                self.assertEqual((r["br"], r["r"]), (100, 255))
                [r] = send(board, host, {"id": kind_id, "com": 2, "st": 1, "br": 40, "r": 300, "g": 0, "b": 0})
                self.assertEqual((r["st"], r["br"], r["r"]), (1, 40, 44))

    def test_bad_telegrams_change_nothing(self):
        cases = [
            ("text timeout", {"id": 57, "com": 1, "timeout": "4000"}),
            ("effect beyond the count", {"id": 60, "com": 1, "effect": 8}),
            ("program mode as a number", {"id": 57, "com": 1, "programMode": 1}),
            ("play a missing program", {"id": 57, "com": 22, "pId": "99"}),
            ("play a path", {"id": 57, "com": 22, "pId": "../x"}),
            ("text level", {"id": 60, "com": 2, "br": "1"}),
        ]
        for name, packet in cases:
            with self.subTest(name):
                host, board = board_with_strip()
                before = {k: dict(v.state) for k, v in board.items.items()}
                self.assertEqual(send(board, host, packet), [])
                self.assertEqual({k: v.state for k, v in board.items.items()}, before)


if __name__ == "__main__":
    unittest.main()
