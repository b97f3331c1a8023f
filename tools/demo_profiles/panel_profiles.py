#!/usr/bin/env python3
"""Splits one client profile into the administrator's and the wall panel's.

    panel_profiles.py ADMIN_PROFILE PANEL_HOST PANEL_DIR PANEL_PROFILE

ADMIN_PROFILE is rewritten in place; PANEL_PROFILE is written next to it.
Each client's stand-in for the broadcast address is the other's own
address: the panel's announcements reach the administrator's client, its
answers (before it has heard the panel) reach the panel. The panel keeps
its files under PANEL_DIR and its own loopback address, PANEL_HOST.
Both files hold the broker password: they are written for the owner alone.
"""
import json
import os
import sys


def split(admin, panel_host, panel_dir):
    panel = dict(admin)
    admin["tpBroadcastAddress"] = panel_host
    admin["tpServerBindAddress"] = admin["boardBindAddress"]
    panel["boardBindAddress"] = panel_host
    panel["tpBroadcastAddress"] = admin["boardBindAddress"]
    panel["tpServerBindAddress"] = panel_host
    panel["tpFirstPort"] = 0
    panel["tpMachineSerial"] = "0d0e0d0e0d0e0d0e0d0e0d0e0d0e0d0e"
    panel["documentsDir"] = panel_dir + "/documents"
    panel["downloadsDir"] = panel_dir + "/downloads"
    return admin, panel


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    admin_file, panel_host, panel_dir, panel_file = argv[1:5]
    with open(admin_file, encoding="utf-8") as f:
        admin, panel = split(json.load(f), panel_host, panel_dir)
    for name, profile in ((admin_file, admin), (panel_file, panel)):
        with open(os.open(name, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w", encoding="utf-8") as f:
            json.dump(profile, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
