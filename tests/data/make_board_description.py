# Writes tests/data/board_description.json: the boards of every building of the
# fixture account ("Demo home", "Demo office") as the board emulator plays
# them, every item of each board with a neutral start state, each board on its own
# loopback address. The demo and the first-path test run the emulator with it. Run with Debian's interpreter from the repository root:
#   /usr/bin/python3 tests/data/make_board_description.py > tests/data/board_description.json
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
account = json.load(open(os.path.join(HERE, "account.json"), encoding="utf-8"))
kinds = {t["id"]: t["ot"] for t in account["itemTypes"]}
# Item kinds by position in the kind list (ot); the emulator only tells a few apart.
KIND = {1: "swl", 2: "dimmer", 3: "rgb", 8: "sensor", 12: "music_player", 20: "gsm", 23: "curtain", 29: "zellight"}
START = {1: {"st": 0}, 2: {"st": 0, "br": 40}, 3: {"st": 0, "r": 255, "g": 200, "b": 120},
         8: {"st": 0}, 10: {"st": 0}, 15: {"st": 0}, 29: {"st": 0, "br": 50, "temp": 50}}

# Sockets, shutters, doors and locks, fan coils, the transfer switch (kinds/appliances.py).
KIND.update({5: "door_lock", 10: "outlet", 21: "door", 23: "curtain", 30: "air_conditioner", 37: "fan_coil",
             38: "thermostatic_controller", 40: "ats"})
_UNIT = {"st": 0, "mode": 0, "speed": 1, "temp": 22, "minTemp": 23, "maxTemp": 27, "maxSpeed": 3, "auto": 0,
         "isValid": True}
START.update({5: {"st": 0}, 10: {"st": 0, "delay": 0, "volt": 221, "protected": 0}, 21: {"st": 1},
              23: {"state": 0}, 30: dict(_UNIT), 37: dict(_UNIT), 38: dict(_UNIT),
              40: {"st": 0, "standbyTimeout": 600000, "startCount": 10}})

# Fans and amplifier switches (kinds/lights.py, with switched lights and dimmers).
KIND.update({11: "audio_power", 15: "fan"})
START.update({11: {"st": 0}, 15: {"st": 0}})

# The voltage manager, the GSM module and the meters (kinds/meters.py): live readings.
KIND.update({9: "power", 20: "gsm", 32: "lux_meter", 33: "range_meter", 35: "multimeter"})
START.update({9: {"line": 221, "main": 221.0, "backup": 224.0, "powerInUse": 1, "high": 240, "low": 180},
              20: {"signal": 18, "enableInternet": 1, "result": ""},
              32: {"lux": 42, "offset": 0},
              33: {"distance": 120, "min": 30, "max": 200, "auto": False, "output": True, "timeout": 0},
              35: {"val": 12.345, "type": 0, "ac": 1, "range": 1.0, "max": 100.0, "max_display": 50.0}})

# Infrared and radio transmitters (kinds/remotes.py): learning plays a
# scripted capture, a decoded code for the infrared one and a raw one for radio.
KIND.update({22: "rf_remote", 24: "ir_remote"})
START.update({22: {"temperature": 23, "capture": {"data": [350 + 10 * (i % 7) for i in range(120)],
                                                  "isRaw": True, "freq": 433000}},
              24: {"temperature": 23, "capture": {"data": [0x20, 0xDF, 0x10, 0xEF], "isRaw": False,
                                                  "freq": 38000, "bits": 32, "header": [9000, 4500],
                                                  "one": [560, 1690], "zero": [560, 560],
                                                  "footer": [560], "hasFooter": True}}})

# LED strips and stair lighting (kinds/pixel.py). A strip's light programs are
# the files of its folder on the board: each strip starts with two.
KIND.update({17: "stair", 27: "pixel"})
START.update({17: {"st": 0, "br": 100, "effectsCount": 6}, 27: {"st": 0, "br": 100, "effectsCount": 8}})


def pixel_programs(item_id):
    def step(row, lo, hi, on, off, **kw):
        s = {"dId": 11, "rId": row, "dOn": kw.get("dOn", 0), "dur": kw.get("dur", 1000), "dir": kw.get("dir", 0),
             "tr": kw.get("tr", 0), "rc": 1, "rd": 0, "dOff": kw.get("dOff", 0), "min": lo, "max": hi}
        s.update({"offColor": str(off), "onColor": str(on)})
        return s
    evening = {"id": "35", "item": item_id, "name": "Evening", "repeat": False, "rc": -1, "delay": 0,
               "endBr": 0, "endColor": 4278190080,
               "rows": [step(1, 0, 59, 4294945280, 4278190080), step(2, 60, 89, 4294945280, 4278190080, dOn=500)]}
    party = {"id": "541200", "item": item_id, "name": "Party", "repeat": True, "rc": 3, "delay": 2000,
             "endBr": 0, "endColor": 4278190335,
             "rows": [step(1, 0, 59, 4294901760, 4278190335, tr=2, dur=300, dOff=1500),
                      step(2, 60, 89, 4278255360, 4278190080, tr=1, dir=1)]}
    return {"/0:/Pixel_%d/%s" % (item_id, p["id"]): json.dumps(p, ensure_ascii=False, separators=(",", ":"))
            for p in (evening, party)}


# The programs the main board of the demo home runs (its program list, each
# with its file "/0:/SmartScenes/<id>" made by the emulator): one ready, one
# switched off, one with several triggers, conditions and actions.
def _repeat(**kw):
    r = {"mode": 0, "repeatType": 0, "everySomeDays": 1, "timeout": 0, "days": 0, "dateList": [],
         "from": 0, "to": 0, "interval": 0, "startTime": 0}
    r.update(kw)
    return r


def _clock(minute, until=None):
    return {"min1": minute, "min2": until if until is not None else 0, "sp1": 0, "sp2": 0, "type1": 1,
            "type2": 1, "type": 1, "ut": until is not None, "between": until is not None}


HOME_PROGRAMS = [
    {"id": "1700000101", "name": "Morning lights", "index": 0, "delay": 0, "active": 1,
     "triggers": [_clock(420)], "conditions": [],
     "thenList": [{"items": [{"id": 101, "st": 1}, {"id": 142, "st": 1}], "type": 4, "delay": 0}],
     "repeat": _repeat(repeatType=2, days=31)},
    {"id": "1700000102", "name": "Away", "index": 1, "delay": 0, "active": 0,
     "triggers": [{"sensors": [{"id": 108}, {"id": 141}], "type": 3}], "conditions": [],
     "thenList": [{"message": "Someone is at home", "id": 1001, "type": 2, "delay": 0}],
     "repeat": _repeat(mode=1, timeout=600)},
    {"id": "1700000103", "name": "Evening comfort", "index": 2, "delay": 0, "active": 1,
     "triggers": [{"st": True, "id": 107, "type": 5, "ksTime": 0},
                  {"type": 10, "id": 128, "compare": 2, "temp1": 26.0, "temp2": 30.0, "hum1": 60.0,
                   "hum2": 70.0, "ksTime": 60000}],
     "conditions": [_clock(1080, 1380), {"biggerThan": False, "lux": 30, "id": 132, "type": 12, "ksTime": 0}],
     "thenList": [{"id": "1700000002", "delay": 0, "type": 1},
                  {"items": [{"id": 143, "st": 1}, {"id": 115, "st": 2}], "type": 4, "delay": 2000},
                  {"id": 119, "mode": 2, "type": 3, "delay": 5000}],
     "repeat": _repeat(mode=3, interval=1800, repeatType=1, everySomeDays=1)},
]

# The alarm panel (kinds/alarm.py): its zones come from its "sensors" option.
KIND.update({19: "security"})
START.update({19: {"status": 0, "enableDelay": 0, "alarmOff": 0, "guardTime": 0, "alarm": False,
                   "delayCounter": 0, "faults": [], "remotes": []}})

# Thermostats, thermostatic controllers, coolers and touch-key panels
# (kinds/climate.py): the thermostat's readings and log rows change over time.
KIND.update({4: "wac", 25: "touch_key", 28: "thermostat", 31: "th_control"})
START.update({4: {"st": 0, "pump": 0, "speed": 1},
              25: {"onColor": {"r": 255, "g": 255, "b": 255}, "offColor": {"r": 0, "g": 0, "b": 0},
                   "logoColor": {"r": 0, "g": 120, "b": 255}, "keyBrightness": 80, "logoBrightness": 60,
                   "scenes": [{"key": 3, "scene": 1700000001, "longScene": 0}]},
              28: {"temp": 23.4, "hum": 41.0, "valid": True, "tempCal": 0, "humCal": 0},
              31: {"st": 0, "isEnable": 1, "minValue": 23.0, "maxValue": 26.0, "env": 27.5, "tolerance": 0.5,
                   "type": "reducer", "isHumidity": False}})

# The board key text: a 16-character "pk", else the uid followed by the key
# suffix. Every board of the fixture must have a key the cipher takes (the
# client marks a board without one as unusable); a broken one fails here.
KEY_SUFFIX = "7A3C9E1F"

boards = []
for building, device in [(b, d) for b in account["buildings"] for d in b["devices"]]:
    pk = device.get("pk") or ""
    key_text = pk if len(pk) == 16 else device["uid"] + KEY_SUFFIX
    if not (all(c in "0123456789abcdefABCDEF" for c in key_text) if len(key_text) == 32
            else len(key_text.encode()) in (16, 24, 32)):
        raise SystemExit("board %s of building %s has no usable key" % (device["id"], building["id"]))
    items = []
    for item in building["items"]:
        if item["device_id"] != device["id"]:
            continue
        ot = kinds[item["item_type_id"]]
        items.append({"id": item["id"], "kind": KIND.get(ot, "kind%d" % ot), "name": item["name"],
                      "state": START.get(ot, {"st": 0})})
        # A shutter travels for its own "timer" option (the record may hold
        # its options as JSON text, as the server sends them).
        options = item.get("options")
        if isinstance(options, str):
            try:
                options = json.loads(options)
            except ValueError:
                options = None
        if KIND.get(ot) in ("curtain", "security") and isinstance(options, dict):
            items[-1]["options"] = options
        # A music zone answers on its item's output (its port) and finds a few
        # songs on its SD card, which the emulator makes when it starts.
        if KIND.get(ot) == "music_player":
            items[-1]["options"] = {"port": item["on"], "songSeconds": 45,
                                    "demoSongs": ["Morning", "Rain on glass", "Slow river", "Night bus"]}
    # Each board answers from an address of its own, as on a real link (the
    # emulator's --group address stands for the multicast group): 127.0.0.<id>.
    if not 6 <= device["id"] <= 254:
        raise SystemExit("board %s needs an id 6-254 for its address 127.0.0.<id>" % device["id"])
    board = {"uid": device["uid"], "id": device["id"], "name": "Board %d" % device["id"],
             "host": "127.0.0.%d" % device["id"],
             "dv": device["dv"], "uv": building.get("users_version", 0), "sv": 0,
             "buildingId": building["id"], "main": device["id"] == building["device_id"],
             "items": items}
    programs = {}
    for it in items:
        if it["kind"] == "pixel":
            programs.update(pixel_programs(it["id"]))
    # The main board of a home with lights keeps two scenes: all on, all off.
    lights = [it["id"] for it in items if it["kind"] in ("swl", "dimmer")]
    if board["main"] and lights:
        board["scenes"] = []
        for scene_id, name, st in (("1", "Evening", 1), ("2", "Away", 0)):
            scene = {"id": scene_id, "name": name, "title": name, "size": 0, "index": len(board["scenes"]),
                     "hasMusic": [], "packets": [{"id": i, "com": 2, "st": st} for i in lights], "music": []}
            board["scenes"].append(scene)
            programs["/0:/Scenes/" + scene_id] = json.dumps(scene, separators=(",", ":"))
    if programs:
        board["files"] = programs
    # A music board's card holds a few folders beside the demo songs, so the
    # SD storage and the music step's folder dialog have somewhere to go.
    if any(it["kind"] == "music_player" for it in items):
        board["sd"] = {"Music": {"Pop": {"Sunny day.mp3": 2048}, "Jazz": {}}, "Podcasts": {}}
    if board["main"] and building["id"] == 1:
        board["programs"] = HOME_PROGRAMS
        # The home's Wi-Fi module: joined, with networks near and far (one
        # weaker than the lowest level a row shows).
        board["wifi"] = {"mac": "QV-AP-%d" % device["id"], "ssid": "Home", "pass": "demo-wifi-pw",
                         "connected": True,
                         "networks": [{"ssid": "Home", "isSecure": True, "signal": -48},
                                      {"ssid": "Guest", "isSecure": False, "signal": -67},
                                      {"ssid": "Office 5G", "isSecure": True, "signal": -81},
                                      {"ssid": "Far away", "isSecure": True, "signal": -120}]}
    if len(pk) == 16:
        board["pk"] = pk
    boards.append(board)
print(json.dumps({"boards": boards}, ensure_ascii=False, indent=1))
