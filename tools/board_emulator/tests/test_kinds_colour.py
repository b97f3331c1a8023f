"""Colour lights and tunable-white lights as the emulator plays them."""

import unittest

from tests.fakes import PEER, make_board


def board_with_lights():
    return make_board({"items": [
        {"id": 31, "kind": "rgb", "state": {"st": 0, "r": 255, "g": 200, "b": 120}},
        {"id": 41, "kind": "zellight", "state": {"st": 0}}]})


def send(board, host, *packets):
    board.handle("COMM_BR_SEND_TELEGRAM", {"r": -1, "tick": 0, "user": 5, "packets": list(packets)}, PEER)
    sent = host.take()
    return [p for (_, type_name, body, _) in sent if type_name == "COMM_BR_UPDATE_ITEM" for p in body["packets"]]


class ColourLightTest(unittest.TestCase):
    def test_start_fills_the_programme(self):
        host, board = board_with_lights()
        s = board.items[31].state
        self.assertEqual((s["r"], s["g"], s["b"], s["mode"], s["swt"], s["cn"]), (255, 200, 120, 1, 1000, 1))
        self.assertEqual(len(s["colors"]), 12)
        self.assertEqual(board.items[41].state, {"st": 0, "br": 50, "temp": 50})

    def test_update_output_and_report(self):
        cases = [
            ("colour on", {"a": 255, "r": 0, "g": 255, "b": 0, "mode": 1, "st": 1, "swt": 1000, "cn": 1},
             {"r": 0, "g": 255, "b": 0, "mode": 1, "st": 1}),
            ("programme", {"mode": 2, "st": 1, "swt": 1500, "cn": 3}, {"mode": 2, "swt": 1500, "cn": 3}),
            ("channels keep 8 bits", {"g": 300}, {"g": 44}),
            ("count at most 12", {"cn": 40}, {"cn": 12}),
            ("mode 3 changes nothing", {"mode": 3}, {"mode": 1}),
        ]
        for name, change, expect in cases:
            with self.subTest(name):
                host, board = board_with_lights()
                [report] = send(board, host, dict({"id": 31, "com": 2}, **change))
                self.assertEqual(report["id"], 31)
                for k, v in expect.items():
                    self.assertEqual(report[k], v, k)

    def test_stored_colour(self):
        host, board = board_with_lights()
        [report] = send(board, host, {"id": 31, "com": 15, "index": 2, "r": 0, "g": 0, "b": 255, "cn": 3})
        self.assertEqual(report["colors"][2], {"r": 0, "g": 0, "b": 255})
        self.assertEqual(report["colors"][0], {"r": 0, "g": 0, "b": 0})
        self.assertEqual(report["cn"], 3)

    def test_bad_telegrams_change_nothing(self):
        cases = [
            ("text channel", {"id": 31, "com": 2, "r": "x", "st": 1}),
            ("slot out of range", {"id": 31, "com": 15, "index": 12, "r": 1, "g": 2, "b": 3}),
            ("slot without index", {"id": 31, "com": 15, "r": 1, "g": 2, "b": 3}),
            ("key not a number", {"id": 31, "com": 5, "keyId": "4"}),
            ("sensor not a map", {"id": 41, "com": 13, "sen": 4}),
            ("white level as text", {"id": 41, "com": 2, "st": 1, "br": "50"}),
        ]
        for name, packet in cases:
            with self.subTest(name):
                host, board = board_with_lights()
                before = {i: dict(it.state) for i, it in board.items.items()}
                self.assertEqual(send(board, host, packet), [])
                self.assertEqual({i: dict(it.state) for i, it in board.items.items()}, before)
                self.assertEqual(host.events[-1]["event"], "telegram")

    def test_key_sensor_and_state_request(self):
        host, board = board_with_lights()
        [k] = send(board, host, {"id": 31, "com": 5, "keyId": 107})
        self.assertEqual(k["keyId"], 107)
        sen = {"id": 108, "st": 1, "timeout": 10000, "on_br": 100, "off_br": 0, "on_temp": 100, "off_temp": 100}
        [s] = send(board, host, {"id": 41, "com": 13, "sen": sen})
        self.assertEqual(s["sen"], sen)
        [a, b] = send(board, host, {"id": 31, "com": 7}, {"id": 41, "com": 7})
        self.assertEqual((a["id"], b["id"]), (31, 41))


class TunableWhiteTest(unittest.TestCase):
    def test_levels(self):
        cases = [
            ("levels", {"st": 1, "br": 73, "temp": 120}, {"st": 1, "br": 73, "temp": 120}),
            ("off keeps levels", {"st": 0, "br": 50, "temp": 50}, {"st": 0, "br": 50, "temp": 50}),
            ("clamped", {"st": 1, "br": 150, "temp": -5}, {"st": 1, "br": 100, "temp": 0}),
        ]
        for name, change, expect in cases:
            with self.subTest(name):
                host, board = board_with_lights()
                [report] = send(board, host, dict({"id": 41, "com": 2}, **change))
                self.assertEqual(report, dict({"id": 41}, **expect))


if __name__ == "__main__":
    unittest.main()
