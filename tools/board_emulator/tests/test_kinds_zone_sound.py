import json
import unittest

from board_emulator.kinds import zone_sound
from tests.fakes import PEER, make_board


def sound_board(zones=2, devices=None):
    items = [{"id": 40 + port, "kind": "music_player", "options": {"port": port}} for port in range(1, zones + 1)]
    if devices is not None:
        items[0]["options"]["btDevices"] = devices
    host, board = make_board({"items": items})
    board.handle("COMM_SYS_LOGIN", {"id": 5, "user": 5}, PEER)
    host.take()
    return host, board


def of(sent, type_name):
    return [body for _, t, body, _ in sent if t == type_name]


def config(board):
    return json.loads(board.store.get(zone_sound.BT_FILE).decode("utf-8"))


PHONE = {"name": "Phone", "address": "AA:BB", "source": 0}


class BluetoothTest(unittest.TestCase):
    def test_the_board_serves_a_file_without_secure(self):
        _, board = sound_board(devices=[PHONE])
        c = config(board)
        self.assertEqual((c["pin"], c["devices"]), ("123456", [PHONE]))
        self.assertNotIn("secure", c)

    def test_changes_rewrite_the_file_then_answer(self):
        cases = [
            ("COMM_AUDIO_BT_CHANGE_PIN", {"pin": "654321", "secure": 0}, lambda c: (c["pin"], c["secure"]),
             ("654321", False)),
            ("COMM_AUDIO_BT_CHANGE_NAME", {"name": "Hall"}, lambda c: c["name"], "Hall"),
            ("COMM_AUDIO_BT_MODIFY_DEVICE", {"address": "AA:BB", "source": 2},
             lambda c: c["devices"][0]["source"], 2),
            ("COMM_AUDIO_BT_REMOVE_DEVICE", {"address": "AA:BB"}, lambda c: c["devices"], []),
        ]
        for type_name, body, read, expected in cases:
            host, board = sound_board(devices=[dict(PHONE)])
            self.assertIsNone(board.handle(type_name, dict(body, port=1, user=5), PEER), type_name)
            [answer] = of(host.take(), type_name)
            self.assertEqual((answer["r"], answer["port"]), (0, 1))
            self.assertEqual(read(config(board)), expected, type_name)

    def test_bad_bodies_change_nothing(self):
        cases = [
            ("COMM_AUDIO_BT_CHANGE_PIN", {"pin": "abc123456", "secure": 1}),
            ("COMM_AUDIO_BT_CHANGE_PIN", {"pin": "12345", "secure": 1}),
            ("COMM_AUDIO_BT_CHANGE_PIN", {"pin": "123456", "secure": True}),
            ("COMM_AUDIO_BT_CHANGE_NAME", {"name": ""}),
            ("COMM_AUDIO_BT_MODIFY_DEVICE", {"address": "AA:BB", "source": 1}),  # one zone only
            ("COMM_AUDIO_BT_MODIFY_DEVICE", {"address": "CC:DD", "source": 0}),
            ("COMM_AUDIO_BT_REMOVE_DEVICE", {"address": "CC:DD"}),
        ]
        for type_name, body in cases:
            host, board = sound_board(zones=1, devices=[dict(PHONE)])
            before = board.store.get(zone_sound.BT_FILE)
            self.assertIsNotNone(board.handle(type_name, dict(body, port=1), PEER), body)
            [answer] = of(host.take(), type_name)
            self.assertEqual(answer["r"], 1)
            self.assertEqual(board.store.get(zone_sound.BT_FILE), before, body)


class SyncTest(unittest.TestCase):
    def test_sync_sets_the_zones_and_the_report_tells_them(self):
        host, board = sound_board(zones=3)
        board.handle("COMM_AUDIO_GET_INFO", {"port": 1}, PEER)
        [info] = of(host.take(), "COMM_AUDIO_GET_INFO")
        self.assertEqual((info["syncSupportItems"], info["syncedPlayers"], info["sync"]), ([42, 43], [], False))
        self.assertIsNone(board.handle("COMM_AUDIO_SYNC", {"port": 1, "sync": True, "syncedPlayers": [43]}, PEER))
        [answer] = of(host.take(), "COMM_AUDIO_SYNC")
        self.assertEqual((answer["r"], answer["syncedPlayers"]), (0, [43]))
        board.handle("COMM_AUDIO_GET_INFO", {"port": 1}, PEER)
        [info] = of(host.take(), "COMM_AUDIO_GET_INFO")
        self.assertEqual((info["syncedPlayers"], info["sync"]), ([43], True))
        # "sync" false with nothing selected ends it.
        self.assertIsNone(board.handle("COMM_AUDIO_SYNC", {"port": 1, "sync": False, "syncedPlayers": []}, PEER))
        [answer] = of(host.take(), "COMM_AUDIO_SYNC")
        self.assertEqual((answer["sync"], answer["syncedPlayers"]), (False, []))

    def test_a_zone_it_may_not_join_changes_nothing(self):
        host, board = sound_board(zones=2)
        self.assertIsNotNone(board.handle("COMM_AUDIO_SYNC", {"port": 1, "sync": True, "syncedPlayers": [99]}, PEER))
        [answer] = of(host.take(), "COMM_AUDIO_SYNC")
        self.assertEqual(answer["r"], 1)
        self.assertEqual(zone_sound.synced(zone_sound.music.zone_of(board, 1)), [])


if __name__ == "__main__":
    unittest.main()
