"""The maker's remote-code database: device types, brands, frames (one code
set of a brand each) and their named button records.

The database lives in the state under "remoteCodes"; a data folder without it
gets the small built-in fixture below on first use:

  device 1 "TV": brand 11 "Tela" with frames 21 "TL-100" and 22 "TL-200"
                 (one "Power" test button each), brand 13 "Brokenco" with
                 frame 23 "BR-1" whose button list cannot be fetched (500)
  device 9 "Air conditioner": brand 12 "Frosta" with frame 31 "FR-1"
                 ("Power" and "f_c_a_16" test buttons and a cooling set)
  device 5 "Projector": its brand list answers {"msg": "error"}

Brands, frames and editing access are changed by administrators; the button
records of a frame by administrators and staff while the frame's editing
access is open ("edit_access_exp_at" after the emulator's clock). Parameters
come in the query; setButtons takes a JSON body
{"insert_list", "update_list", "delete_list"}.
"""

import copy
import datetime

from cloud_emulator.api.common import TIME_FORMAT
from cloud_emulator.api.registry import route
from cloud_emulator.wire import ApiError, invalid, json_reply

AC_DEVICE = 9
FAILING_DEVICE = 5      # getBrands answers a non-"ok" msg
FAILING_FRAME = 23      # getButtons answers 500
ACCESS_MINUTES = 60
MAX_NAME = 100
MAX_DATA = 4096
ADMIN_ROLES = ("admin",)
STAFF_ROLES = ("admin", "employee", "employee_devices", "agent")


def _code(seed, n=12):
    return ", ".join(str(100 + (seed * 37 + i * 11) % 900) for i in range(n))


def _fixture():
    buttons = [
        {"id": 101, "frame_id": 21, "name": "Power", "frequency": 38000, "data": _code(1)},
        {"id": 102, "frame_id": 21, "name": "VolumeUp", "frequency": 38000, "data": _code(2)},
        {"id": 103, "frame_id": 22, "name": "Power", "frequency": 36000, "data": _code(3)},
        {"id": 104, "frame_id": 22, "name": "Mute", "frequency": 36000, "data": _code(4)},
        {"id": 105, "frame_id": 23, "name": "Power", "frequency": 38000, "data": _code(5)},
        {"id": 106, "frame_id": 31, "name": "Power", "frequency": 38000, "data": _code(6)},
    ]
    next_id = 107
    for t in range(16, 33):
        buttons.append({"id": next_id, "frame_id": 31, "name": "f_c_a_%d" % t, "frequency": 38000,
                        "data": _code(t)})
        next_id += 1
    return {
        "devices": [{"id": 1, "name": "TV"}, {"id": 9, "name": "Air conditioner"},
                    {"id": 5, "name": "Projector"}],
        "brands": [{"id": 11, "name": "Tela", "device_id": 1},
                   {"id": 13, "name": "Brokenco", "device_id": 1},
                   {"id": 12, "name": "Frosta", "device_id": 9}],
        "frames": [{"id": 21, "brand_id": 11, "name": "TL-100", "edit_access_exp_at": None},
                   {"id": 22, "brand_id": 11, "name": "TL-200", "edit_access_exp_at": None},
                   {"id": 23, "brand_id": 13, "name": "BR-1", "edit_access_exp_at": None},
                   {"id": 31, "brand_id": 12, "name": "FR-1", "edit_access_exp_at": None}],
        "buttons": buttons,
        "nextId": 1000,
    }


def _db(emu):
    db = emu.state.data.get("remoteCodes")
    if not isinstance(db, dict):
        db = emu.state.data["remoteCodes"] = _fixture()
    return db


def _new_id(db):
    db["nextId"] = int(db.get("nextId", 1000)) + 1
    return db["nextId"]


def _role(req):
    account = req.account
    return (account or {}).get("record", {}).get("role", "")


def _require(req, roles, field):
    if _role(req) not in roles:
        raise ApiError(403, {field: ["You may not change the remote-code database."]})


def _name(req):
    name = req.text("name")
    if len(name) > MAX_NAME:
        raise invalid("name", "The name may not be greater than %d characters." % MAX_NAME)
    return name


def _url_int(req, index, field):
    if len(req.url_params) <= index:
        raise invalid(field, "The %s is required." % field)
    text = req.url_params[index]
    if not text.isdigit() or len(text) > 12:
        raise invalid(field, "The %s must be an integer." % field)
    return int(text)


def _find(rows, row_id):
    return next((r for r in rows if r.get("id") == row_id), None)


def _public_frame(frame):
    return {"id": frame["id"], "name": frame["name"], "edit_access_exp_at": frame.get("edit_access_exp_at")}


def _access_open(emu, frame):
    text = frame.get("edit_access_exp_at")
    if not text:
        return False
    try:
        return datetime.datetime.strptime(text, TIME_FORMAT) > emu.now()
    except ValueError:
        return False


@route("getIRDevices")
def get_devices(emu, req):
    return json_reply({"msg": "ok", "devices": copy.deepcopy(_db(emu)["devices"])})


@route("getIRBrands")
def get_brands(emu, req):
    device_id = req.integer("device_id")
    if device_id == FAILING_DEVICE:
        return json_reply({"msg": "error"})
    db = _db(emu)
    return json_reply({"msg": "ok",
                       "brands": [copy.deepcopy(b) for b in db["brands"] if b.get("device_id") == device_id]})


@route("setIRBrand")
def set_brand(emu, req):
    _require(req, ADMIN_ROLES, "name")
    name = _name(req)
    db = _db(emu)
    if req.url_params:
        brand = _find(db["brands"], _url_int(req, 0, "id"))
        if brand is None:
            raise invalid("id", "No such brand.")
        brand["name"] = name
    else:
        # The client's add call names no device type; the server files new
        # brands under the first device type.
        db["brands"].append({"id": _new_id(db), "name": name, "device_id": db["devices"][0]["id"]})
    emu.state.changed()
    return json_reply({"msg": "ok"})


@route("getIRFrames")
def get_frames(emu, req):
    brand_id = req.integer("brand_id")
    names = [n for n in (req.text("power_off", required=False), req.text("power_on", required=False)) if n]
    db = _db(emu)
    frames = [f for f in db["frames"] if f.get("brand_id") == brand_id]
    ids = {f["id"] for f in frames}
    tests = [{"frame_id": b["frame_id"], "name": b["name"], "data": b["data"], "frequency": b["frequency"]}
             for b in db["buttons"] if b.get("frame_id") in ids and b.get("name") in names]
    return json_reply({"msg": "ok", "frames": [_public_frame(f) for f in frames], "testButtons": tests})


@route("getIRButtons")
def get_buttons(emu, req):
    frame_id = req.integer("frame_id")
    if frame_id == FAILING_FRAME:
        raise ApiError(500, {"frame_id": ["The buttons of this frame cannot be read."]})
    db = _db(emu)
    if _find(db["frames"], frame_id) is None:
        raise invalid("frame_id", "No such frame.")
    return json_reply({"msg": "ok",
                       "buttons": [{"id": b["id"], "name": b["name"], "frequency": b["frequency"],
                                    "data": b["data"]} for b in db["buttons"] if b.get("frame_id") == frame_id]})


@route("setIRFrame")
def set_frame(emu, req):
    _require(req, ADMIN_ROLES, "name")
    name = _name(req)
    db = _db(emu)
    brand = _find(db["brands"], _url_int(req, 0, "brand_id"))
    if brand is None:
        raise invalid("brand_id", "No such brand.")
    if len(req.url_params) > 1:
        frame = _find(db["frames"], _url_int(req, 1, "id"))
        if frame is None or frame.get("brand_id") != brand["id"]:
            raise invalid("id", "No such frame of this brand.")
        frame["name"] = name
    else:
        db["frames"].append({"id": _new_id(db), "brand_id": brand["id"], "name": name,
                             "edit_access_exp_at": None})
    emu.state.changed()
    return json_reply({"msg": "ok"})


def _set_access(emu, req, active):
    _require(req, ADMIN_ROLES, "id")
    db = _db(emu)
    frame = _find(db["frames"], _url_int(req, 0, "id"))
    if frame is None:
        raise invalid("id", "No such frame.")
    frame["edit_access_exp_at"] = ((emu.now() + datetime.timedelta(minutes=ACCESS_MINUTES)).strftime(TIME_FORMAT)
                                   if active else None)
    emu.state.changed()
    return json_reply({"msg": "ok"})


@route("activeIREditingAccess")
def active_access(emu, req):
    return _set_access(emu, req, True)


@route("inactiveIREditingAccess")
def inactive_access(emu, req):
    return _set_access(emu, req, False)


def _list(body, key):
    value = body.get(key, [])
    if not isinstance(value, list) or not all(isinstance(v, dict) for v in value):
        raise invalid(key, "The %s must be a list of objects." % key)
    return value


def _data_text(value, key):
    if not isinstance(value, str) or len(value) > MAX_DATA:
        raise invalid(key, "A button's data must be a text of at most %d characters." % MAX_DATA)
    return value


@route("setIRButtons")
def set_buttons(emu, req):
    _require(req, STAFF_ROLES, "frame_id")
    db = _db(emu)
    frame = _find(db["frames"], _url_int(req, 0, "frame_id"))
    if frame is None:
        raise invalid("frame_id", "No such frame.")
    if not _access_open(emu, frame):
        raise ApiError(403, {"frame_id": ["The editing access of this frame is closed."]})
    body = req.json
    if not isinstance(body, dict):
        raise invalid("body", "The body must be a JSON object.")
    inserts, updates, deletes = (_list(body, k) for k in ("insert_list", "update_list", "delete_list"))
    own = {b["id"]: b for b in db["buttons"] if b.get("frame_id") == frame["id"]}
    # Checked whole before anything changes.
    for row in updates + deletes:
        if row.get("id") not in own:
            raise invalid("id", "A button of another frame or none was named.")
    for row in updates:
        _data_text(row.get("data"), "update_list")
    for row in inserts:
        if not isinstance(row.get("name"), str) or not row["name"] or len(row["name"]) > MAX_NAME:
            raise invalid("insert_list", "A button needs a name.")
        _data_text(row.get("data"), "insert_list")
        if not isinstance(row.get("frequency"), int) or isinstance(row.get("frequency"), bool):
            raise invalid("insert_list", "A button's frequency must be an integer.")
    for row in updates:
        own[row["id"]]["data"] = row["data"]
    gone = {row["id"] for row in deletes}
    db["buttons"] = [b for b in db["buttons"] if b.get("id") not in gone]
    for row in inserts:
        db["buttons"].append({"id": _new_id(db), "frame_id": frame["id"], "name": row["name"],
                              "frequency": row["frequency"], "data": row["data"]})
    emu.state.changed()
    return json_reply({"msg": "ok"})
