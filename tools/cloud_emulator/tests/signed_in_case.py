"""A test case against an emulator serving the demo account, signed in as its
owner, that reads an item's options back through the synchronisation."""

import json
import unittest

from tests.process import REPO_FIXTURE, EmulatorProcess
from tests.test_process import sign_in


class SignedInCase(unittest.TestCase):
    def setUp(self):
        with open(REPO_FIXTURE, encoding="utf-8") as f:
            self.fixture = json.load(f)
        self.emu = EmulatorProcess(account=REPO_FIXTURE)
        self.addCleanup(self.emu.cleanup)
        self.token, _, _ = sign_in(self, self.emu, mobile=self.fixture["mobile"])

    def options(self, item_id):
        """The item's options as the synchronisation gives them, or None."""
        status, reply = self.emu.call_json("/api/synchronization", token=self.token)
        self.assertEqual(status, 200)
        for b in reply["user"]["buildings"]:
            for item in b["items"]:
                if item["id"] == item_id:
                    o = item["options"]
                    return json.loads(o) if isinstance(o, str) else o
        return None
