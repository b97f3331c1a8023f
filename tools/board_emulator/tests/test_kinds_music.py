import base64
import hashlib
import json
import os
import unittest

from board_emulator import frames
from tests.fakes import PEER, make_board


def b64(data):
    return {"base64": base64.b64encode(data).decode()}


def music_board(song_seconds=3):
    files = {"/1:/Music/a.mp3": b64(b"A" * 10), "/1:/Music/b.mp3": b64(b"B" * 10),
             "/1:/Music/c.wav": b64(b"C" * 10), "/1:/Music/notes.txt": b64(b"x")}
    items = [{"id": 40, "kind": "music_player", "options": {"port": 1, "songSeconds": song_seconds}},
             {"id": 41, "kind": "music_player", "options": {"port": 2, "songSeconds": song_seconds}}]
    host, board = make_board({"items": items, "files": files})
    board.handle("COMM_SYS_LOGIN", {"id": 5, "user": 5}, PEER)
    host.take()
    return host, board


def of(sent, type_name):
    return [body for _, t, body, _ in sent if t == type_name]


DEMO = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tests", "data", "board_description.json")


class MusicTest(unittest.TestCase):
    @unittest.skipUnless(os.path.exists(DEMO), "no repository fixture")
    def test_demo_music_board_has_two_zones(self):
        with open(DEMO, encoding="utf-8") as f:
            description = json.load(f)
        [board] = [b for b in description["boards"] if b["id"] == 12]
        zones = [it for it in board["items"] if it["kind"] == "music_player"]
        self.assertEqual(len(zones), 2)
        self.assertEqual(len({z["options"]["port"] for z in zones}), 2)
        host, emulated = make_board({"items": zones})
        emulated.handle("COMM_SYS_LOGIN", {"id": 5, "user": 5}, PEER)
        host.take()
        for z in zones:
            emulated.handle("COMM_AUDIO_GET_INFO", {"port": z["options"]["port"]}, PEER)
            [info] = of(host.take(), "COMM_AUDIO_GET_INFO")
            self.assertEqual(info["port"], z["options"]["port"])
            self.assertTrue(info["volume"])

    def test_sd_play_reports_progress_and_moves_on(self):
        host, board = music_board()
        self.assertIsNone(board.handle("COMM_AUDIO_PLAY", {"port": 2, "source": 1,
                                                          "path": "/1:/Music/b.mp3",
                                                          "dir": "/1:/Music"}, PEER))
        [play] = of(host.take(), "COMM_AUDIO_PLAY")
        self.assertEqual((play["port"], play["source"], play["name"], play["r"]), (2, 1, "b.mp3", 0))
        host.advance(1.0)
        [progress] = of(host.take(), "COMM_AUDIO_PROGRESS")
        self.assertEqual((progress["port"], progress["position"], progress["id"]), (2, 333, play["id"]))
        host.advance(2.0)
        sent = host.take()
        [nxt] = of(sent, "COMM_AUDIO_PLAY")
        self.assertEqual(nxt["path"], "/1:/Music/c.wav")  # the text file is no song

    def test_catalogue_song_plays_through_its_list(self):
        host, board = music_board(song_seconds=1)
        self.assertIsNone(board.handle("COMM_AUDIO_PLAY", {"port": 1, "source": 5, "id": 7,
                                                          "listArray": [31, 7, 12], "length": 3}, PEER))
        [play] = of(host.take(), "COMM_AUDIO_PLAY")
        self.assertEqual((play["source"], play["id"], play["onlineSongId"]), (5, 7, 7))
        board.handle("COMM_AUDIO_GET_INFO", {"port": 1}, PEER)
        [info] = of(host.take(), "COMM_AUDIO_GET_INFO")
        self.assertEqual((info["source"], info["onlineSongId"], info["playState"]), (5, 7, 2))
        host.advance(1.0)
        [nxt] = of(host.take(), "COMM_AUDIO_PLAY")
        self.assertEqual((nxt["source"], nxt["id"], nxt["onlineSongId"]), (5, 12, 12))
        # A later SD song is an SD song again.
        board.handle("COMM_AUDIO_PLAY", {"port": 1, "source": 1, "path": "/1:/Music/a.mp3"}, PEER)
        [sd] = of(host.take(), "COMM_AUDIO_PLAY")
        self.assertEqual((sd["source"], sd["name"]), (1, "a.mp3"))

    def test_catalogue_play_without_song_changes_nothing(self):
        host, board = music_board()
        for body in ({"port": 1, "source": 5, "listArray": [1]}, {"port": 1, "source": 5, "id": 3, "listArray": "x"},
                     {"port": 1, "source": 5, "id": True}):
            self.assertIsNotNone(board.handle("COMM_AUDIO_PLAY", body, PEER))
        self.assertEqual(of(host.take(), "COMM_AUDIO_PLAY"), [])

    def test_play_modes(self):
        cases = [((2, 0), "/1:/Music/c.wav", None), ((0, 0), "/1:/Music/c.wav", "/1:/Music/a.mp3"),
                 ((1, 0), "/1:/Music/c.wav", "/1:/Music/c.wav")]
        for (mode, shuffle), start, expected in cases:
            host, board = music_board(song_seconds=1)
            board.handle("COMM_AUDIO_PLAY_MODE", {"port": 1, "playMode": mode, "shuffle": shuffle}, PEER)
            board.handle("COMM_AUDIO_PLAY", {"port": 1, "source": 1, "path": start}, PEER)
            host.take()
            host.advance(1.0)
            plays = of(host.take(), "COMM_AUDIO_PLAY")
            self.assertEqual([p["path"] for p in plays], [expected] if expected else [], (mode, shuffle))

    def test_shuffle_plays_each_song_once_a_pass(self):
        host, board = music_board(song_seconds=1)
        board.handle("COMM_AUDIO_PLAY_MODE", {"port": 1, "playMode": 0, "shuffle": 1}, PEER)
        board.handle("COMM_AUDIO_PLAY", {"port": 1, "source": 1, "path": "/1:/Music/a.mp3"}, PEER)
        host.take()
        played = ["/1:/Music/a.mp3"]
        for _ in range(5):
            host.advance(1.0)
            played += [p["path"] for p in of(host.take(), "COMM_AUDIO_PLAY")]
        self.assertEqual(sorted(played[:3]), ["/1:/Music/a.mp3", "/1:/Music/b.mp3", "/1:/Music/c.wav"])
        self.assertEqual(sorted(played[3:6]), ["/1:/Music/a.mp3", "/1:/Music/b.mp3", "/1:/Music/c.wav"])

    def test_pause_resume_info_and_volume(self):
        host, board = music_board()
        board.handle("COMM_AUDIO_PLAY", {"source": 1, "path": "/1:/Music/a.mp3"}, PEER)
        board.handle("COMM_AUDIO_PAUSE", {"port": 1}, PEER)
        host.take()
        host.advance(2.0)
        self.assertEqual(of(host.take(), "COMM_AUDIO_PROGRESS"), [])
        board.handle("COMM_AUDIO_RESUME", {"port": 1, "id": 0}, PEER)
        board.handle("COMM_AUDIO_RESUME", {"port": 1, "id": 0}, PEER)
        self.assertEqual([b["r"] for b in of(host.take(), "COMM_AUDIO_RESUME")], [0, 1])
        volume = {"input": 1, "master": 40, "bass": 7, "treble": 9, "ch1": 1, "ch2": 2, "ch3": 3, "ch4": 4}
        self.assertIsNone(board.handle("COMM_AUDIO_SET_OPTIONS", dict(volume, port=1), PEER))
        self.assertIsNotNone(board.handle("COMM_AUDIO_SET_OPTIONS", dict(volume, master="x", port=1), PEER))
        board.handle("COMM_AUDIO_GET_INFO", {"port": 0}, PEER)
        [info] = of(host.take(), "COMM_AUDIO_GET_INFO")
        self.assertEqual((info["port"], info["playState"], info["volume"]), (1, 2, volume))

    def test_progress_asked_is_answered_at_once(self):
        host, board = music_board(song_seconds=4)
        board.handle("COMM_AUDIO_PLAY", {"port": 1, "source": 1, "path": "/1:/Music/a.mp3"}, PEER)
        [play] = of(host.take(), "COMM_AUDIO_PLAY")
        host.advance(1.0)
        host.take()
        self.assertIsNone(board.handle("COMM_AUDIO_PROGRESS", {"id": 40, "port": 1, "source": 1,
                                                              "position": 1, "path": ""}, PEER))
        [answer] = of(host.take(), "COMM_AUDIO_PROGRESS")
        self.assertEqual((answer["position"], answer["id"], answer["port"], answer["r"]), (250, play["id"], 1, 0))
        self.assertIsNotNone(board.handle("COMM_AUDIO_PROGRESS", {"port": 7}, PEER))

    def test_unknown_port_and_bad_path_change_nothing(self):
        host, board = music_board()
        self.assertIsNotNone(board.handle("COMM_AUDIO_PLAY", {"port": 3, "source": 1,
                                                              "path": "/1:/Music/a.mp3"}, PEER))
        self.assertIsNotNone(board.handle("COMM_AUDIO_PLAY", {"port": 1, "source": 1,
                                                              "path": "/1:/../../etc/passwd"}, PEER))
        self.assertEqual(host.take(), [])

    def test_streamed_song_is_fetched_then_played_then_asked_for_again(self):
        host, board = music_board(song_seconds=2)
        song = bytes(range(256)) * 9  # 2304 bytes: three chunks
        self.assertIsNone(board.handle("COMM_AUDIO_PLAY", {"port": 2, "source": 2, "key": 4321,
                                                          "size": len(song), "path": "/home/u/s.mp3",
                                                          "name": ""}, PEER))
        [play] = of(host.take(), "COMM_AUDIO_PLAY")
        self.assertEqual((play["key"], play["source"], play["name"], play["buff"]), (4321, 2, "s.mp3", 4))
        tag = play["tag"]
        [(_, meta, frame)] = host.take_data()
        self.assertEqual((meta["kind"], meta["offset"], meta["key"]), (1, 0, 4321))
        for pos in range(0, len(song), 1024):
            chunk = frames.build_upload_chunk(tag, pos, song[pos:pos + 1024], False)
            board.transfers.on_data(frames.parse_client_data(chunk, None, with_crc=False), PEER)
        sent = host.take()
        self.assertEqual([b["progress"] for b in of(sent, "COMM_AUDIO_DOWNLOAD_PROGRESS")], [44, 88, 100])
        fetched = [e for e in host.events if e.get("event") == "music"]
        self.assertEqual(fetched[-1]["size"], len(song))
        self.assertEqual(fetched[-1]["sha256"], hashlib.sha256(song).hexdigest())
        self.assertEqual(board.transfers.active(), [])  # kept by the zone, not stored as a file
        host.advance(1.0)
        [progress] = of(host.take(), "COMM_AUDIO_PROGRESS")
        self.assertEqual((progress["source"], progress["port"]), (2, 2))
        host.advance(1.0)
        self.assertEqual(of(host.take(), "COMM_AUDIO_NEXT"), [{"next": 1, "port": 2, "r": 0,
                                                               "tick": board.tick()}])

    def test_stream_key_out_of_range_is_refused(self):
        host, board = music_board()
        self.assertIsNotNone(board.handle("COMM_AUDIO_PLAY", {"port": 1, "source": 2, "key": 12,
                                                              "size": 10}, PEER))
        self.assertEqual(host.take(), [])


class DemoSongsTest(unittest.TestCase):
    def test_demo_songs_are_made_once_with_tags(self):
        items = [{"id": 40, "kind": "music_player", "options": {"port": 12, "demoSongs": ["Morning", "Night bus"]}}]
        host, board = make_board({"items": items})
        names = [e["name"] for e in board.store.list_folder("/1:/Music")]
        self.assertEqual(names, ["01 Morning.mp3", "02 Night bus.mp3"])
        data = board.store.get("/1:/Music/02 Night bus.mp3")
        self.assertTrue(data.startswith(b"ID3\x04"))
        self.assertIn(b"Night bus", data[:64])
        self.assertEqual(data[-128:-125], b"TAG")
        self.assertLess(len(data), 20000)
        board.handle("COMM_AUDIO_PLAY", {"port": 12, "source": 1, "path": "/1:/Music/01 Morning.mp3"}, PEER)
        [play] = of(host.take(), "COMM_AUDIO_PLAY")
        self.assertEqual(play["name"], "01 Morning.mp3")


if __name__ == "__main__":
    unittest.main()
