# Writes tests/data/board_description.json: the boards of the fixture account's
# first building ("Demo home") as the board emulator plays them, every item of
# each board with a neutral start state. The demo and the first-path test run
# the emulator with it. Run with Debian's interpreter from the repository root:
#   /usr/bin/python3 tests/data/make_board_description.py > tests/data/board_description.json
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
account = json.load(open(os.path.join(HERE, "account.json"), encoding="utf-8"))
kinds = {t["id"]: t["ot"] for t in account["itemTypes"]}
# Item kinds by position in the kind list (ot); the emulator only tells a few apart.
KIND = {1: "swl", 2: "dimmer", 3: "rgb", 8: "sensor", 12: "music_player", 20: "gsm", 23: "curtain"}
START = {1: {"st": 0}, 2: {"st": 0, "br": 40}, 3: {"st": 0, "r": 255, "g": 200, "b": 120},
         8: {"st": 0}, 10: {"st": 0}, 15: {"st": 0}, 23: {"st": 0, "pos": 0}, 29: {"st": 0}}

# The board key text: a 16-character "pk", else the uid followed by the key
# suffix. Only texts of an AES key length make a board that can talk; the
# fixture's short demo uids give 20 characters, so such boards stay silent
# (as a real board with a broken key would) and are left out.
KEY_SUFFIX = "7A3C9E1F"

building = account["buildings"][0]
boards = []
for device in building["devices"]:
    pk = device.get("pk") or ""
    key_text = pk if len(pk) == 16 else device["uid"] + KEY_SUFFIX
    if len(key_text) not in (16, 24, 32):
        continue
    items = []
    for item in building["items"]:
        if item["device_id"] != device["id"]:
            continue
        ot = kinds[item["item_type_id"]]
        items.append({"id": item["id"], "kind": KIND.get(ot, "kind%d" % ot), "name": item["name"],
                      "state": START.get(ot, {"st": 0})})
    board = {"uid": device["uid"], "id": device["id"], "name": "Board %d" % device["id"],
             "dv": device["dv"], "uv": building.get("users_version", 0), "sv": 0,
             "buildingId": building["id"], "main": device["id"] == building["device_id"],
             "items": items}
    if len(pk) == 16:
        board["pk"] = pk
    boards.append(board)
print(json.dumps({"boards": boards}, ensure_ascii=False, indent=1))
