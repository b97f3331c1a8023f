"""Sockets, shutters, doors, locks, fan coils and the transfer switch as the board plays them."""

import unittest

from tests.fakes import PEER, make_board

ITEMS = [
    {"id": 10, "kind": "outlet", "state": {"st": 0, "delay": 0, "volt": 220, "protected": 0}},
    {"id": 23, "kind": "curtain", "state": {"state": 0, "timer": 12000}},
    {"id": 21, "kind": "door", "state": {"st": 1}},
    {"id": 5, "kind": "door_lock", "state": {"st": 0}},
    {"id": 37, "kind": "fan_coil", "state": {"st": 0, "mode": 0, "speed": 0, "temp": 20, "minTemp": 23,
                                            "maxTemp": 27, "maxSpeed": 3, "auto": 0, "isValid": True}},
    {"id": 40, "kind": "ats", "state": {"st": 0, "standbyTimeout": 600000, "startCount": 10}},
]


def send(board, *packets):
    board.handle("COMM_BR_SEND_TELEGRAM", {"r": -1, "tick": 0, "packets": list(packets), "user": 5}, PEER)


def reports(host):
    return [p for (_, type_name, body, _) in host.take() if type_name == "COMM_BR_UPDATE_ITEM"
            for p in body["packets"]]


class AppliancesTest(unittest.TestCase):
    def setUp(self):
        self.host, self.board = make_board({"items": ITEMS})

    def test_socket_protection_and_delay(self):
        send(self.board, {"id": 10, "com": 3, "st": 0, "delay": 0, "protected": 1})
        self.assertEqual(reports(self.host)[0]["protected"], 1)
        # A protected socket does not switch.
        send(self.board, {"id": 10, "com": 2, "st": 1, "delay": 0, "protected": 1})
        self.assertEqual(reports(self.host)[0]["st"], 0)
        send(self.board, {"id": 10, "com": 3, "st": 0, "delay": 0, "protected": 0},
             {"id": 10, "com": 10, "st": 0, "delay": 3000, "protected": 0})
        self.assertEqual(reports(self.host)[-1], {"id": 10, "st": 0, "delay": 3000, "volt": 220, "protected": 0})
        # With a delay the socket switches on later, on its own.
        send(self.board, {"id": 10, "com": 2, "st": 1, "delay": 3000, "protected": 0})
        self.assertEqual(reports(self.host)[0]["st"], 0)
        self.host.advance(2.9)
        self.assertEqual(reports(self.host), [])
        self.host.advance(0.2)
        self.assertEqual(reports(self.host)[0]["st"], 1)
        send(self.board, {"id": 10, "com": 2, "st": 0, "delay": 3000, "protected": 0})
        self.assertEqual(reports(self.host)[0]["st"], 0)

    def test_shutter_reports_its_movement(self):
        send(self.board, {"id": 23, "com": 1, "timer": 14000})
        self.assertEqual(reports(self.host), [{"id": 23, "timer": 14000}])
        send(self.board, {"id": 23, "com": 2, "state": 2})
        self.assertEqual(reports(self.host), [{"id": 23, "state": 2}])
        self.host.advance(13.9)
        self.assertEqual(reports(self.host), [])
        self.host.advance(0.2)
        [arrived] = reports(self.host)
        self.assertEqual((arrived["state"], arrived["timer"]), (0, 14000))
        # A stop ends the motion at once and nothing arrives later.
        send(self.board, {"id": 23, "com": 2, "state": 1})
        send(self.board, {"id": 23, "com": 2, "state": 3})
        self.assertEqual(reports(self.host), [{"id": 23, "state": 1}, {"id": 23, "state": 0}])
        self.host.advance(20)
        self.assertEqual(reports(self.host), [])

    def test_door_and_lock(self):
        send(self.board, {"id": 21, "com": 2, "state": 2})
        send(self.board, {"id": 21, "com": 2, "state": 3})
        send(self.board, {"id": 21, "com": 2, "state": 1})
        self.assertEqual(reports(self.host), [{"id": 21, "st": 2}, {"id": 21, "st": 2}, {"id": 21, "st": 1}])
        send(self.board, {"id": 5, "com": 11, "status": 1, "nextStatus": 0, "timer": 500})
        self.assertEqual(reports(self.host), [{"id": 5, "st": 1}])
        self.host.advance(0.5)
        self.assertEqual(reports(self.host), [{"id": 5, "st": 0}])

    def test_fan_coil_settings_and_room(self):
        send(self.board, {"id": 37, "com": 1, "st": 0, "mode": 1, "speed": 9, "minTemp": 21, "maxTemp": 23,
                          "auto": 0})
        [r] = reports(self.host)
        self.assertEqual((r["mode"], r["speed"], r["minTemp"], r["maxTemp"]), (1, 3, 21, 23))
        self.host.advance(120)
        self.assertEqual(reports(self.host), [])  # off: the room stays
        send(self.board, {"id": 37, "com": 2, "st": 1, "mode": 1, "speed": 3, "minTemp": 21, "maxTemp": 23,
                          "auto": 0})
        reports(self.host)
        self.host.advance(60)
        self.assertEqual(reports(self.host)[0]["temp"], 21)
        self.host.advance(600)
        self.assertEqual(self.board.items[37].state["temp"], 22)

    def test_transfer_switch(self):
        send(self.board, {"id": 40, "com": 2, "st": 1, "standbyTimeout": 600000, "startCount": 10})
        self.assertEqual(reports(self.host)[0]["st"], 1)
        send(self.board, {"id": 40, "com": 2, "st": 2, "standbyTimeout": 60000, "startCount": 3})
        self.assertEqual(reports(self.host), [{"id": 40, "st": 2, "standbyTimeout": 60000, "startCount": 3}])
        self.host.advance(60)
        self.assertEqual(reports(self.host), [{"id": 40, "st": 0, "standbyTimeout": 60000, "startCount": 3}])

    def test_shutter_travel_from_its_timer_option(self):
        # Each shutter travels for its own "timer" option, read as the client
        # reads it; a "timer" in the start state (the board's own) wins.
        cases = [
            ({"timer": 14000}, 14000),
            ({"timer": 1500.0}, 1500),
            ({"timer": 1500.9}, 1500),
            ({"timer": 0}, 0),
            ({}, 500),
            ({"timer": "14000"}, 500),
            ({"timer": None}, 500),
            ({"timer": True}, 500),
            ({"timer": [14000]}, 500),
            ({"timer": -1}, 500),
            ({"timer": 2147483648}, 500),
            ({"timer": 1e300}, 500),
            ({"timer": float("nan")}, 500),
            ({"timer": float("inf")}, 500),
        ]
        for options, travel in cases:
            with self.subTest(options=options):
                host, board = make_board({"items": [
                    {"id": 23, "kind": "curtain", "state": {"state": 0}, "options": options}]})
                send(board, {"id": 23, "com": 7})
                self.assertEqual(reports(host), [{"id": 23, "state": 0, "timer": travel}])
                send(board, {"id": 23, "com": 2, "state": 1})
                self.assertEqual(reports(host), [{"id": 23, "state": 1}])
                host.advance(max(0.0, travel / 1000.0 - 0.05))
                self.assertEqual(reports(host), [] if travel >= 100 else [{"id": 23, "state": 0, "timer": travel}])
                host.advance(0.1)
                if travel >= 100:
                    self.assertEqual(reports(host)[0]["state"], 0)
        host, board = make_board({"items": [
            {"id": 23, "kind": "curtain", "state": {"state": 0, "timer": 8000}, "options": {"timer": 14000}}]})
        send(board, {"id": 23, "com": 7})
        self.assertEqual(reports(host), [{"id": 23, "state": 0, "timer": 8000}])

    def test_unknown_codes_fall_back(self):
        send(self.board, {"id": 10, "com": 99}, {"id": 23, "com": 7})
        self.assertEqual(reports(self.host), [{"id": 23, "state": 0, "timer": 12000}])
        self.assertEqual(self.host.events[-1]["skipped"][0]["reason"], "telegram code not emulated")


if __name__ == "__main__":
    unittest.main()
