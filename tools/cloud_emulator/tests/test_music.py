"""The music catalogue on the emulated cloud: paged lists with their filters,
the favourites flag, the account's own playlists, likes, and the generated
files (gradient covers, tagged MP3 files, 404 for the missing pictures and
for names that would leave their folder)."""

import unittest
import zlib

from tests.signed_in_case import SignedInCase

API = "/api/musicManager/"


class TestMusicCatalogue(SignedInCase):
    def songs(self, **params):
        status, reply = self.emu.call_json(API + "songs/getSongs", params, token=self.token)
        self.assertEqual(status, 200)
        self.assertEqual(reply["msg"], "ok")
        return reply["songs"]["data"]

    def test_pages_end_with_an_empty_one(self):
        seen = []
        for page in range(1, 10):
            data = self.songs(type="top", page=str(page), limitation="24")
            if not data:
                break
            seen += [s["index"] for s in data]
        self.assertEqual(len(seen), 48)
        self.assertEqual(len(set(seen)), 48)
        self.assertEqual(page, 3)

    def test_filters(self):
        self.assertEqual([s["index"] for s in self.songs(id="5")], [5])
        self.assertTrue(all(s["artist_id"] == 2 for s in self.songs(artist_id="2")))
        self.assertEqual(len(self.songs(album_id="3")), 3)
        self.assertTrue(all(s["special_cover"] for s in self.songs(only_specials="1")))
        self.assertEqual(self.songs(only_favorites="1"), [])
        self.assertTrue(self.songs(name="song 1"))
        # The request's query is logged as sent.
        self.songs(type="newest", only_specials="0", name="a b")
        line = self.emu.wait_for(lambda e: e["event"] == "request" and e.get("endpoint") == "getSongs"
                                 and "newest" in e.get("rawQuery", ""))
        self.assertEqual(line["rawQuery"], "type=newest&only_specials=0&name=a+b")

    def test_records_carry_the_client_keys(self):
        s = self.songs(id="4")[0]
        for key in ("id", "index", "title", "fa_title", "artist_name", "artist_id", "file_size", "image_size",
                    "is_liked_by_user", "path", "cover", "special_cover", "categories"):
            self.assertIn(key, s)
        self.assertEqual(s["fa_title"], "")

    def test_likes_make_favourites(self):
        status, reply = self.emu.call_json(API + "playlists/getPlaylists", {"with_favorites": "1"}, token=self.token)
        self.assertEqual((status, reply["hasFavorite"]), (200, False))
        status, reply = self.emu.call_json(API + "songs/likeSong", {"id": "7"}, token=self.token)
        self.assertEqual(reply, {"msg": "ok", "liked": True})
        self.assertEqual([s["index"] for s in self.songs(only_favorites="1")], [7])
        self.assertEqual([s["index"] for s in self.songs(playlist_id="0")], [7])
        _, reply = self.emu.call_json(API + "playlists/getPlaylists", {"with_favorites": "1"}, token=self.token)
        self.assertTrue(reply["hasFavorite"])

    def test_follows_answer_the_state_after_the_call(self):
        for path, listing, key in (("artists/artistFollowChanged", "artists/getArtists", "2"),
                                   ("playlists/followChanged", "playlists/getPlaylists", "2")):
            _, reply = self.emu.call_json(API + path, {"id": key}, token=self.token)
            self.assertEqual((reply["msg"], reply["following"]), ("ok", True))
            _, page = self.emu.call_json(API + listing, {}, token=self.token)
            self.assertEqual([r["id"] for r in page["content"]["data"] if r.get("followed_by_user")], [2])
            _, reply = self.emu.call_json(API + path, {"id": key}, token=self.token)
            self.assertEqual((reply["msg"], reply["following"]), ("ok", False))

    def test_own_playlists(self):
        status, made = self.emu.call_json(API + "playlists/createPlaylist", {"name": "Road", "public": "0"},
                                          token=self.token)
        self.assertEqual((status, made["name"]), (200, "Road"))
        pid = str(made["id"])
        _, reply = self.emu.call_json(API + "playlists/addToPlaylist", {"playlist_id": pid, "song_id": "3"},
                                      token=self.token)
        self.assertEqual(reply, {"msg": "ok"})
        _, mine = self.emu.call_json(API + "playlists/getPlaylists", {"type": "mine", "song_id": "song-0003"},
                                     token=self.token)
        self.assertEqual([(p["name"], p["in_playlist"]) for p in mine["content"]["data"]], [("Road", "1")])
        self.assertEqual([s["index"] for s in self.songs(playlist_id=pid)], [3])
        _, reply = self.emu.call_json(API + "playlists/removeFromPlaylist", {"playlist_id": pid, "song_id": "3"},
                                      token=self.token)
        self.assertEqual(reply, {"msg": "ok"})
        self.assertEqual(self.songs(playlist_id=pid), [])
        # A public playlist is no one's to change.
        _, reply = self.emu.call_json(API + "playlists/addToPlaylist", {"playlist_id": "1", "song_id": "3"},
                                      token=self.token)
        self.assertEqual(reply["msg"], "error")
        _, reply = self.emu.call_json(API + "playlists/deletePlaylist", {"id": pid}, token=self.token)
        self.assertEqual(reply, {"msg": "ok"})

    def test_files(self):
        status, data = self.emu.call("/musicFiles/Aria%20Blue/cover.png", method="GET")
        self.assertEqual(status, 200)
        self.assertTrue(data.startswith(b"\x89PNG\r\n\x1a\n"))
        self.assertEqual(zlib.crc32(data[12:29]) & 0xFFFFFFFF, int.from_bytes(data[29:33], "big"))
        status, data = self.emu.call("/musicFiles/Night%2FDay%20Trio/song-25.mp3", method="GET")
        self.assertEqual(status, 200)
        self.assertTrue(data.startswith(b"ID3"))
        for path in ("/musicFiles/Dune%20Echo/cover-missing.png", "/musicFiles/..%2F..%2Fstate/x.png",
                     "/musicFiles/Aria%20Blue/nothing.mp3"):
            with self.subTest(path):
                self.assertEqual(self.emu.call(path, method="GET")[0], 404)


if __name__ == "__main__":
    unittest.main()
