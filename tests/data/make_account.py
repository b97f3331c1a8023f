# Writes tests/data/account.json: an account of our own making (no real data)
# with two buildings, three boards and an item of every kind. Run with
# Debian's interpreter:  /usr/bin/python3 tests/data/make_account.py > tests/data/account.json
import json, base64
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes


MOBILE = "09120000001"
def enc(text, keytext):
    key = keytext.encode()
    data = text.encode(); data += b"\0" * (-len(data) % 16)  # the server pads with zeros
    e = Cipher(algorithms.AES(key), modes.ECB()).encryptor()
    return base64.b64encode(e.update(data) + e.finalize()).decode()
token = enc("demo-token-1001", base64.b64encode(MOBILE.encode()).decode())

NAMES = ["Switched light","Dimmer","Colour light","Evaporative cooler","Door lock","Input","Wall key",
 "Presence sensor","Power meter","Socket","Amplifier switch","Music player","Speaker","Old touch panel",
 "Fan","Fire detector","Stair lighting","Multi-speed fan","Alarm panel","GSM module","Door",
 "Radio remote","Shutter","Infrared remote","Touch keys","Hub switch","LED strip","Thermostat",
 "Tunable-white light","Air conditioner","Climate controller","Lux meter","Distance meter","Cooler key",
 "Multimeter","Wall touch panel","Fan coil","Thermostatic controller","Thermostat panel","Transfer switch"]
FA = ["کلید","دیمر","نور رنگی","کولر آبی","قفل در","ورودی","کلید دیواری","سنسور حضور","توان","پریز",
 "آمپلی فایر","پخش موسیقی","اسپیکر","تاچ پنل قدیمی","فن","سنسور آتش","راه پله","فن چند سرعته",
 "دزدگیر","ماژول جی اس ام","درب","ریموت رادیویی","پرده","ریموت مادون قرمز","کلید لمسی","هاب","ال ای دی",
 "ترموستات","نور سفید","کولر گازی","کنترلر دما","نورسنج","فاصله سنج","کلید کولر","مولتی متر",
 "تاچ پنل","فن کویل","کنترلر ترموستاتیک","پنل ترموستات","سوییچ انتقال"]
DT = [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40]
item_types = [{"id": 500+ot, "name": NAMES[ot-1], "persian_name": FA[ot-1], "dt": 100+DT[ot-1], "ot": ot,
               "log": 1 if ot in (5,8,16,19,21) else 0} for ot in range(1,41)]

def item(id, ot, bid, region, dev, on, name, options=None, **kw):
    r = {"hasSchedule": kw.get("hasSchedule", False), "id": id, "building_id": bid, "item_type_id": 500+ot,
         "region_id": region, "v": kw.get("v", 1), "device_id": dev, "on": on, "name": name,
         "debugName": kw.get("debugName", ""), "options": options, "byKey": False,
         "log": kw.get("log", 0)}
    return r

B1_REG = [201,202,203,204]
opts = {
 4: {"speeds": 2},
 7: {"key_item_id": 101, "key_type": "toggle"},
 12: {"spk1_volume": 40, "spk1_region_id": 201, "spk2_volume": 30, "spk2_region_id": 202,
      "input1_title": "TV", "input2_title": "Radio"},
 17: {"start_sensor_id": 108, "end_sensor_id": 141, "type": "single", "stair_count": 12, "start_on": 1},
 19: {"sensors": [{"sensor_id": 108, "status": 1}, {"sensor_id": 141}],
      # alarm passwords as the server keeps them: "1234" and "5678" under each member's mobile
      "users": [{"user_id": 1001, "is_admin": 1, "password": enc("1234", base64.b64encode(MOBILE.encode()).decode())},
                {"user_id": 1002, "is_admin": 0, "password": enc("5678", base64.b64encode(b"09120000002").decode())}]},
 20: {"mobile": "09120000090"},
 21: {"open": 21, "stop": 22, "timer": 15000},
 23: {"type": "vertical_door", "timer": 12000, "open": 24},
 25: {"touch_key_type_id": 1, "key_1_item_id": 101, "key_2_item_id": 102, "key_3_item_id": 115},
 26: {"devices": [{"device_id": 11}, {"device_id": 12}]},
 27: {"type": "rgb", "start_sensor_id": 108, "end_sensor_id": 141, "color_sequence": "GRB",
      "devices": [{"id": 1, "device_id": 11, "pixel_start": 0, "pixel_count": 60, "is_backward": 0},
                  {"id": 2, "device_id": 11, "pixel_start": 60, "pixel_count": 30, "is_backward": 1}]},
 28: {"has_temp": 1, "has_humidity": 1, "type": "AM2301"},
 30: {"min_speed": 1},
 31: {"is_humidity": 0, "type": "reducer"},
 34: {"key_item_id": 104, "cooler_fast": 1},
 36: {"touchPanel": {"scene": "ReadOnly", "security": 1, "settings": 0, "sms": 0},
      "regions": [{"id": 201}, {"id": 202}]},
 39: {"items": [{"id": 128, "name": "Thermostat"}, {"id": 131, "name": "Climate controller"}]},
}
b1_items = []
for ot in range(1,41):
    dev = 12 if ot in (12,13) else 13 if ot == 36 else 11   # the wall panel is a board of its own
    o = opts.get(ot)
    if ot == 23:   # one row keeps its options as JSON text, as the server sometimes sends them
        o = json.dumps(o, separators=(",", ":"))
    b1_items.append(item(100+ot, ot, 1, B1_REG[ot % 4], dev, ot, NAMES[ot-1], o,
                         log=1 if ot in (5,8,19) else 0, hasSchedule=(ot == 1)))
# second switched light and presence sensor for the group and the stair/alarm
b1_items.append(item(141, 8, 1, 203, 11, 41, "Hall presence"))
b1_items.append(item(142, 1, 1, 201, 11, 42, "Living lamp 2"))
# a second dimmer for the group of dimmers
b1_items.append(item(143, 2, 1, 202, 11, 43, "Kitchen dimmer"))
# the music board's second zone: the kitchen plays on its own port
b1_items.append(item(144, 12, 1, 202, 12, 14, "Kitchen music",
                     {"spk1_volume": 35, "spk1_region_id": 202, "input1_title": "Radio", "input2_title": None}))
# a second colour light for the group of colour lights
b1_items.append(item(146, 3, 1, 202, 11, 46, "Kitchen colour light"))
# the other shutter pictures: a roller blind stepping through its pictures and
# a sliding gate that plays its animation
b1_items.append(item(151, 23, 1, 201, 11, 51, "Living blind", {"type": "vertical_curtain", "timer": 14000, "open": 52}))
b1_items.append(item(152, 23, 1, 204, 11, 53, "Garage gate", {"type": "horizontal_door", "timer": 9000.0, "open": 54}))

def user_row(id, name, mobile, role, **kw):
    r = {"token": "", "name": name, "username": name.lower().replace(" ", "."), "mobile": mobile,
         "email": "", "role": role, "id": id, "isAdmin": kw.get("isAdmin", False),
         "scene": kw.get("scene", 1), "sms": kw.get("sms", 1), "building_user_id": kw.get("buid", 0)}
    if "regions" in kw:
        r["regions"] = kw["regions"]
    return r

b1 = {
 "id": 1, "version": 7, "user_id": 1001, "device_id": 11, "name": "Demo home",
 "description": "A home of our own making", "status": "active", "updateVersion": 0, "updateName": "",
 "updateDescription": "", "uv": 3, "guest": 0, "scenarioMode": False,
 "users": [user_row(1001, "Sample Owner", MOBILE, "admin", isAdmin=True, buid=9001),
           user_row(1002, "Sample Member", "09120000002", "admin", regions=[201, 202], buid=9002),
           user_row(1003, "Sample Guest", "09120000003", "guest", scene=0, sms=0, buid=9003),
           user_row(1004, "Second Guest", "09120000004", "guest", scene=0, sms=0, buid=9004)],
 "user": None, "selectedFloor": None,
 "items": b1_items,
 "floors": [{"id": 101, "building_id": 1, "name": "Ground floor", "image": "plan-ground.png"},
            {"id": 102, "building_id": 1, "name": "First floor", "image": ""}],
 "regions": [{"id": 201, "floor_id": 101, "name": "Living room", "x": 0.25, "y": 0.4, "checked": False, "allowed": False},
             {"id": 202, "floor_id": 101, "name": "Kitchen", "x": 0.7, "y": 0.3, "checked": False, "allowed": False},
             {"id": 203, "floor_id": 102, "name": "Bedroom", "x": 0.3, "y": 0.6, "checked": False, "allowed": False},
             {"id": 204, "floor_id": 102, "name": "Hall", "x": 1, "y": 0, "checked": False, "allowed": False}],
 # Every board needs a key the cipher takes: a 16-character "pk" here (the
 # short demo uids followed by the key suffix would give 20 characters).
 "devices": [{"id": 11, "uid": "QVDEMO000011", "qr_code": "QR-DEMO-11", "pk": "0123456789abcdef", "dv": 5,
              "version_id": 1, "installed_version": 12, "version_default_id": 1, "address": 4353},
             {"id": 12, "uid": "QVDEMO000012", "qr_code": "QR-DEMO-12", "pk": "QvDemoAudio12Key", "dv": 2,
              "version_id": 2, "installed_version": 4, "version_default_id": 2, "address": 4354},
             # the wall touch panel's own record, as its registration left it: the
             # uid and "pk" its board assigned (a panel run holds them in its identity file)
             {"id": 13, "uid": "QV-PNL08d0e0d0e0d0e0d0e0d0e0d0e0d0e00013", "qr_code": "QR-DEMO-13",
              "pk": "QvDemoPanel13Key", "dv": 7, "version_id": 1, "installed_version": 1,
              "version_default_id": 1, "address": 4355}],
 "cameras": [{"id": 401, "name": "Front door", "camera_type_id": 1, "building_id": 1, "username": "viewer",
              "password": "demo-camera-pass", "ip": "127.0.0.1", "port": 554}],
 "cameraRegions": [{"id": 501, "camera_id": 401, "region_id": 201, "cam_param_1": "1", "cam_param_2": "0"},
                   {"id": 502, "camera_id": 401, "region_id": 203, "cam_param_1": "2", "cam_param_2": "0"}],
 "scenarios": [{"id": "1700000001", "name": "Good night", "title": ""},
               {"id": "1700000002", "name": "Welcome", "title": ""}],
 "itemGroups": [{"id": 301, "name": "Living lights", "region_id": 201, "master_item_id": 101},
                {"id": 306, "name": "Colour lights", "region_id": 202, "master_item_id": 103},
                {"id": 302, "name": "Dimmers", "region_id": 202, "master_item_id": 102}],
 "itemGroupItems": [{"id": 311, "item_group_id": 301, "item_id": 101, "is_visible": 1},
                    {"id": 312, "item_group_id": 301, "item_id": 142, "is_visible": 0},
                    {"id": 361, "item_group_id": 306, "item_id": 103, "is_visible": 1},
                    {"id": 362, "item_group_id": 306, "item_id": 146, "is_visible": 1},
                    {"id": 321, "item_group_id": 302, "item_id": 102, "is_visible": 1},
                    {"id": 322, "item_group_id": 302, "item_id": 143, "is_visible": 1}],
 "isAdmin": False, "shouldUpload": False, "isSelected": False, "users_version": 3,
}
b2_items = [item(601, 1, 2, 211, 21, 1, "Office light"), item(602, 2, 2, 211, 21, 2, "Desk dimmer"),
            item(603, 23, 2, 212, 21, 3, "Office blind", {"type": "horizontal", "timer": 9000, "open": 4}),
            item(604, 8, 2, 212, 21, 5, "Office presence"),
            item(605, 19, 2, 211, 21, 6, "Office alarm",
                 {"sensors": [{"sensor_id": 604, "status": 1}],
                  "users": [{"user_id": 2001, "is_admin": 1, "password": "c2VjcmV0LWRlbW8tMjAwMQ=="}]}),
            item(606, 15, 2, 213, 21, 7, "Ceiling fan")]
b2 = {
 "id": 2, "version": 2, "user_id": 2001, "device_id": 21, "name": "Demo office",
 "description": "", "status": "preparing", "updateVersion": 0, "updateName": "", "updateDescription": "",
 "uv": 1, "guest": 0, "scenarioMode": False,
 "users": [user_row(2001, "Office Owner", "09120000021", "admin", isAdmin=True, buid=9101),
           user_row(1001, "Sample Owner", MOBILE, "admin", scene=0, regions=[211], buid=9102)],
 "user": None, "selectedFloor": {"id": 111, "building_id": 2, "name": "Office", "image": ""},
 "items": b2_items,
 "floors": [{"id": 111, "building_id": 2, "name": "Office", "image": ""},
            {"id": 112, "building_id": 2, "name": "Basement", "image": ""}],
 "regions": [{"id": 211, "floor_id": 111, "name": "Open space", "x": 0.5, "y": 0.5, "checked": False, "allowed": False},
             {"id": 212, "floor_id": 111, "name": "Meeting room", "x": 0.8, "y": 0.2, "checked": False, "allowed": False},
             {"id": 213, "floor_id": 112, "name": "Storage", "x": 0.1, "y": 0.9, "checked": False, "allowed": False}],
 "devices": [{"id": 21, "uid": "QVDEMO000021", "qr_code": "QR-DEMO-21", "pk": "QvDemoOffice21Ky", "dv": 1,
              "version_id": 1, "installed_version": 12, "version_default_id": 1, "address": 4353}],
 "cameras": [{"id": 402, "name": "Office entrance", "camera_type_id": 2, "building_id": 2, "username": "viewer",
              "password": "demo-camera-pass", "ip": "camera.invalid", "port": 8554}],
 "cameraRegions": [{"id": 511, "camera_id": 402, "region_id": 211, "cam_param_1": "1", "cam_param_2": ""}],
 "isAdmin": False, "shouldUpload": False, "isSelected": False, "users_version": 1,
}
# The demo home's remote library (seeded on the cloud as the library's first
# version): a TV remote on the infrared transmitter and a gate remote on the
# radio one, records in the library's key order.
def _key(kid, tag, data=()):
    return {"id": kid, "layId": 0, "v": 1 if data else 0, "tag": tag, "data": list(data)}

def _layout(lid, type_, flex, keys):
    return {"id": lid, "type": type_, "keys": keys, "flex": flex, "buttonText": ""}

def _remote(rid, item_id, view_type, name, region, type_, is_raw, rows, freq=38000, **coded):
    r = {"id": rid, "itemId": item_id, "viewType": view_type, "typeName": "", "brand": "", "brandId": 0,
         "frameId": 0, "frameName": "", "name": name, "regionId": region, "buildingId": 1, "freq": freq,
         "version": 0, "learn": False, "loaded": False, "bits": coded.get("bits", 0),
         "hasFooter": coded.get("hasFooter", False), "header": coded.get("header", []),
         "one": coded.get("one", []), "zero": coded.get("zero", []), "footer": coded.get("footer", []),
         "type": type_, "ac": False, "isRaw": is_raw, "deepLearn": True, "acButtons": [],
         "code": {"power": [], "temp": [], "buttons": [], "mode": 0, "fan": 0}, "rows": rows}
    return r

_NEC = dict(bits=32, hasFooter=True, header=[9000, 4500], one=[560, 1690], zero=[560, 560], footer=[560])
_digits = ["Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"]
REMOTE_LIBRARY = [
    _remote("3100001", 124, 1, "Living TV", B1_REG[24 % 4], "IR", False, [
        {"align": "spaceBetween", "layouts": [
            _layout("110000", "Power", 2, [_key(3100101, "Power", [0x20, 0xDF, 0x10, 0xEF])]),
            _layout("110000", "Mute", 2, [_key(3100102, "Mute", [0x20, 0xDF, 0x90, 0x6F])])]},
        {"align": "center", "layouts": [
            _layout("110001", "Volume", 3, [_key(3100103, "VolumeUp", [0x20, 0xDF, 0x40, 0xBF]),
                                            _key(3100104, "VolumeDown", [0x20, 0xDF, 0xC0, 0x3F])]),
            _layout("110001", "Page", 3, [_key(3100105, "PageUp", [0x20, 0xDF, 0x00, 0xFF]),
                                          _key(3100106, "PageDown")])]},
        {"align": "center", "layouts": [
            _layout("110002", "Navigator", 6, [_key(3100107 + i, t) for i, t in
                                               enumerate(["Up", "Down", "Left", "Right", "OK"])])]},
        {"align": "center", "layouts": [
            _layout("110003", "Keypad", 10, [_key(3100120 + i, t) for i, t in enumerate(_digits)])]},
    ], **_NEC),
    _remote("3100002", 122, 19, "Garage gate", B1_REG[22 % 4], "RF", True, [
        {"align": "center", "layouts": [
            _layout("110004", "OpenCloseWithPause", 12,
                    [_key(3100201, "Open", [350 + 10 * (i % 7) for i in range(120)]),
                     _key(3100202, "Pause"), _key(3100203, "Close")])]},
    ], freq=433000),
]

# Air conditioners on the infrared transmitter: one learned by hand (cool, fan
# auto: off and on, 16..32 degrees, two extra buttons) and one from the code
# database (one code per state it knows, and an off code "Power").
def _ac_frame(*tail):
    return [0xB2, 0x4D] + list(tail)

_ac_learned = _remote("3100003", 124, 9, "Bedroom AC", B1_REG[24 % 4], "IR", False, [], **_NEC)
_ac_learned.update(ac=True, code={
    "power": [_ac_frame(0x7B, 0x84, 0xE0), _ac_frame(0xBF, 0x40, 0x00)],
    "temp": [_ac_frame(0xBF, 0x40, t) for t in range(16, 33)],
    "buttons": [{"data": _ac_frame(0x1F, 0xE0, 0xC4), "id": 1, "mode": 4, "temp": 25, "fan": 2},
                {"data": _ac_frame(0x2F, 0xD0, 0x58), "id": 2, "mode": 2, "temp": 22, "fan": 0}],
    "mode": 1, "fan": 0})
_ac_database = _remote("3100004", 124, 9, "Hall AC", B1_REG[24 % 4], "IR", True, [])
_ac_database.update(ac=True, typeName="AC", brand="Demo brand", brandId=41, frameId=7, frameName="1",
                    acButtons=[{"name": n, "data": ", ".join(str(560 + 10 * i + k) for k in range(6))}
                               for i, n in enumerate(["f_c_a_18", "f_c_a_20", "f_c_a_24", "f_c_2_20",
                                                      "f_h_a_20", "t_c_a_20", "Power"])])
REMOTE_LIBRARY += [_ac_learned, _ac_database]

account = {
 "token": token, "crmToken": "", "name": "Sample Owner", "username": "sample.owner", "mobile": MOBILE,
 "email": "owner@example.invalid", "password": "", "role": "admin", "id": 1001, "building_user_id": 0,
 "email_verified": 1,
 "buildings": [b1, b2],
 "cameraTypes": [{"id": 1, "name": "Demo NVR", "type": "NVR",
                  "url_pattern_sd": "rtsp://{user}:{pass}@{ip}:{port}/ch{p1}/sub",
                  "url_pattern_hd": "rtsp://{user}:{pass}@{ip}:{port}/ch{p1}/main",
                  "title_param_1": "Channel", "title_param_2": "Stream"},
                 {"id": 2, "name": "Demo camera", "type": "camera",
                  "url_pattern_sd": "rtsp://{ip}:{port}/sd", "url_pattern_hd": "rtsp://{ip}:{port}/hd",
                  "title_param_1": "", "title_param_2": ""}],
 "itemTypes": item_types,
 "touchKeyTypes": [{"id": 1, "touch_key_group_id": 1, "name": "Eight keys", "key_1": 1, "key_2": 1, "key_3": 2,
                    "key_4": 2, "key_5": 3, "key_6": 3, "key_7": 0, "key_8": 0}],
 "versions": [{"id": 1, "persian_name": "برد اصلی", "type_name": "QV-MAIN", "version": 12,
               "subset_device": 0, "product_id": 31, "is_device": 1, "communication_mode": "both"},
              {"id": 2, "persian_name": "برد موسیقی", "type_name": "QV-AUDIO", "version": 4.5,
               "subset_device": 2, "product_id": 32, "is_device": 1, "communication_mode": "ip"},
              # takes sub-devices: the demo's package manager accepts a uid such as "QV-CORE-0001"
              {"id": 3, "persian_name": "هسته", "type_name": "QV-CORE", "version": 2,
               "subset_device": 1, "product_id": 33, "is_device": 1, "communication_mode": "both"}],
 "employees": [{"building_id": 2, "employee_id": 3001, "active": 1},
               {"building_id": 1, "employee_id": 3002, "active": 0}],
 "versionDefaults": [{"id": 1, "version_id": 1, "version": 12, "disable": 0, "title": "Main board",
                      "device_code": 1, "description": None},
                     {"id": 2, "version_id": 2, "version": 4, "disable": 0, "title": "Music board",
                      "device_code": 5, "description": "Audio zones"}],
 "isAdmin": True, "regions": None, "scene": 1, "sms": 1, "guest": False, "waiting": False, "uuid": "",
 "mqttVersion": 1, "dateTime": "2024-03-05T17:02:09.000",
 "tpConfig": {"scenario": "Disable", "security": False, "settings": False, "sms": False, "regions": []},
 # the cloud emulator keeps these as each building's first library version
 "remoteLibraries": {"1": REMOTE_LIBRARY},
}
print(json.dumps(account, ensure_ascii=False, indent=1))
