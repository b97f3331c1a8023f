"""Help on the emulated cloud: every tag the client asks for has pages, one
tag several (a list to choose from), an unknown tag none; each listed page is
served as HTML without a token, an unlisted one is not found."""

from tests.signed_in_case import SignedInCase

LIST = "/api/Helps/tagSearch"


class TestHelp(SignedInCase):
    def test_lists(self):
        cases = [("one page", "clockTab", 1), ("several pages", "dashboard", 3), ("unknown tag", "nothing", 0)]
        for name, tag, count in cases:
            with self.subTest(name):
                status, reply = self.emu.call_json(LIST, {"tag": tag}, server="second", token=self.token)
                self.assertEqual((status, len(reply)), (200, count))
                for entry in reply:
                    self.assertTrue(entry["title"] and entry["uuid"])

    def test_pages(self):
        _, entries = self.emu.call_json(LIST, {"tag": "dashboard"}, server="second", token=self.token)
        status, body = self.emu.call("/helps/" + entries[1]["uuid"], {"limitationTag": "dashboard"},
                                     server="second", method="GET")
        self.assertEqual(status, 200)
        self.assertIn(entries[1]["title"], body.decode("utf-8"))
        status, _ = self.emu.call("/helps/no-such-page", server="second", method="GET")
        self.assertEqual(status, 404)
