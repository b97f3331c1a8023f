"""The board's clock and stored location: GET_TIME answers with the running
clock and the location as "lat"/"lng"; SET_TIME moves the clock (a weekday that
does not match the date is refused); SET_LOCATION stores a location in range."""

import datetime
import unittest

from board_emulator.board import set_time_of

from tests.fakes import PEER, make_board


def answer(host, type_name):
    got = [body for _, t, body, _ in host.take() if t == type_name]
    assert len(got) == 1, got
    return got[0]


class ClockTest(unittest.TestCase):
    def test_set_time_bodies(self):
        saturday = {"year": 24, "month": 3, "date": 9, "day": 7, "hour": 14, "minutes": 5, "seconds": 0}
        cases = [
            ("Saturday", saturday, datetime.datetime(2024, 3, 9, 14, 5, 0)),
            ("Sunday is 8", dict(saturday, date=10, day=8), datetime.datetime(2024, 3, 10, 14, 5, 0)),
            ("weekday of another date", dict(saturday, day=2), None),
            ("no such date", dict(saturday, month=2, date=30), None),
            ("year past two digits", dict(saturday, year=124), None),
            ("missing key", {k: v for k, v in saturday.items() if k != "hour"}, None),
            ("text value", dict(saturday, hour="14"), None),
        ]
        for name, body, want in cases:
            with self.subTest(name):
                self.assertEqual(set_time_of(body), want)

    def test_clock_starts_at_description_and_is_set(self):
        host, board = make_board({"clock": "2024-03-09T14:05:00"})
        board.handle("COMM_SYS_GET_TIME", {"user": 5}, PEER)
        t = answer(host, "COMM_SYS_GET_TIME")["time"]
        self.assertEqual((t["year"], t["month"], t["date"], t["day"], t["hour"], t["minutes"]),
                         (24, 3, 9, 7, 14, 5))
        board.handle("COMM_SYS_SET_TIME", {"year": 25, "month": 1, "date": 6, "day": 2, "hour": 8,
                                           "minutes": 30, "seconds": 0, "user": 5}, PEER)
        self.assertEqual(answer(host, "COMM_SYS_SET_TIME")["r"], 0)
        board.handle("COMM_SYS_GET_TIME", {"user": 5}, PEER)
        t = answer(host, "COMM_SYS_GET_TIME")["time"]
        self.assertEqual((t["year"], t["month"], t["date"], t["hour"], t["minutes"]), (25, 1, 6, 8, 30))

    def test_refused_time_keeps_the_clock(self):
        host, board = make_board({"clock": "2024-03-09T14:05:00"})
        board.handle("COMM_SYS_SET_TIME", {"year": 25, "month": 1, "date": 6, "day": 5, "hour": 8,
                                           "minutes": 30, "seconds": 0}, PEER)
        self.assertEqual(answer(host, "COMM_SYS_SET_TIME")["r"], 1)
        board.handle("COMM_SYS_GET_TIME", {}, PEER)
        self.assertEqual(answer(host, "COMM_SYS_GET_TIME")["time"]["year"], 24)


class LocationTest(unittest.TestCase):
    def test_location_stored_and_reported(self):
        host, board = make_board({"location": {"valid": 0, "latitude": 0.0, "longitude": 0.0}})
        board.handle("COMM_SYS_GET_TIME", {}, PEER)
        self.assertEqual(answer(host, "COMM_SYS_GET_TIME")["location"], {"valid": 0, "lat": 0.0, "lng": 0.0})
        board.handle("COMM_SYS_SET_LOCATION", {"latitude": 35.7, "longitude": 51.4, "user": 5}, PEER)
        self.assertEqual(answer(host, "COMM_SYS_SET_LOCATION")["r"], 0)
        board.handle("COMM_SYS_GET_TIME", {}, PEER)
        self.assertEqual(answer(host, "COMM_SYS_GET_TIME")["location"], {"valid": 1, "lat": 35.7, "lng": 51.4})

    def test_bad_location_refused(self):
        cases = [{"latitude": 91, "longitude": 0}, {"latitude": 0, "longitude": -181},
                 {"latitude": "35", "longitude": 51}, {"latitude": True, "longitude": 51}, {"latitude": 35}]
        for body in cases:
            with self.subTest(body=body):
                host, board = make_board({"location": {"valid": 1, "latitude": 1.0, "longitude": 2.0}})
                board.handle("COMM_SYS_SET_LOCATION", body, PEER)
                self.assertEqual(answer(host, "COMM_SYS_SET_LOCATION")["r"], 1)
                self.assertEqual(board.location, {"valid": 1, "latitude": 1.0, "longitude": 2.0})


if __name__ == "__main__":
    unittest.main()
