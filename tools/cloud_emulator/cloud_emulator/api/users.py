"""Building settings: the building's name, support-staff access (granted
with an SMS code sent to the administrator, cancelled by the administrator),
adding users and guest access levels, the change of administrator (one code
to the new administrator, one to the current one), and guests' links and
sessions.

Codes are read from the request body or query like any field, kept in
memory only, and never logged (the request log masks "code" keys)."""

import copy
import hmac
import json
import secrets
import time
import uuid as uuid_mod

from cloud_emulator.api.common import account_building, is_building_admin
from cloud_emulator.api.registry import route
from cloud_emulator.state import MOBILE_RE
from cloud_emulator.wire import ApiError, invalid, json_reply

CODE_SECONDS = 120
GUEST_DEFAULTS = {"dynamic_qr": 0, "active_mode": "active", "token_timeout": 15}
GUEST_SETTING_KEYS = ("remote", "music", "security", "internet", "scene", "log", "sms")


class _Code:
    __slots__ = ("code", "expires")

    def __init__(self, code):
        self.code = code
        self.expires = time.monotonic() + CODE_SECONDS


def send_code(emu, key, mobile, purpose):
    """Sends a 5-digit code by the emulator's SMS (its log) and keeps it under `key`."""
    code = emu.options.sms_code or "%05d" % secrets.randbelow(100000)
    emu.codes[key] = _Code(code)
    emu.log.write({"event": "sms", "mobile": mobile, "code": code,
                   "message": "%s code for %s: %s" % (purpose, mobile, code)}, console=True)


def check_code(emu, key, code, field="code"):
    """The code matches the one kept under `key`; 422 otherwise."""
    pending = emu.codes.get(key)
    if (pending is None or not isinstance(code, str) or pending.expires <= time.monotonic()
            or not hmac.compare_digest(pending.code.encode(), code.encode("utf-8", "replace"))):
        raise invalid(field, "The verification code is not valid.")


def take_code(emu, key, code, field="code"):
    """As check_code, and the code is used up."""
    check_code(emu, key, code, field)
    del emu.codes[key]


def _admin_building(emu, req, field="building_id", building_id=None):
    building = account_building(emu, req, req.integer(field) if building_id is None else building_id, field=field)
    if not is_building_admin(req.account, building):
        raise ApiError(403, {field: ["Only the building's administrator may do this."]})
    return building


def _rows(building):
    rows = building.get("users")
    if not isinstance(rows, list):
        rows = building["users"] = []
    return rows


def _bump(building):
    building["users_version"] = int(building.get("users_version", 0) or 0) + 1


def guest_rows(emu, building):
    """The building's guests with their link settings (defaults filled in)."""
    out = []
    for row in _rows(building):
        if isinstance(row, dict) and row.get("role") == "guest":
            g = copy.deepcopy(row)
            for k, v in GUEST_DEFAULTS.items():
                g.setdefault(k, v)
            g.setdefault("building_user_id", _building_user_id(emu, row))
            out.append(g)
    return out


def _building_user_id(emu, row):
    if not isinstance(row.get("building_user_id"), int) or row["building_user_id"] <= 0:
        row["building_user_id"] = emu.state.next_id("buildingUser") + 90000
        emu.state.changed()
    return row["building_user_id"]


# --- the building ---

@route("editBuilding")
def edit_building(emu, req):
    building = _admin_building(emu, req)
    name = req.text("name").strip()
    if not name:
        raise invalid("name", "The name is required.")
    building["name"] = name
    emu.state.changed()
    return json_reply({"msg": "ok"})


# --- support access ---

def _owner_mobile(emu, building):
    owner = emu.state.account_by_id(building.get("user_id"))
    return owner["mobile"] if owner else ""


@route("enableEmployeeAccess")
def enable_employee_access(emu, req):
    building = _admin_building(emu, req)
    minutes = req.integer("min")
    if minutes < 1:
        raise invalid("min", "The duration must be at least one minute.")
    key = ("support", building["id"])
    code = req.text("code", required=False)
    if code is None:
        send_code(emu, key, _owner_mobile(emu, building), "support access")
        return json_reply({"msg": "ok"})
    take_code(emu, key, code)
    emu.state.building_meta(building["id"])["employeeMinutes"] = minutes
    emu.state.changed()
    return json_reply({"msg": "ok", "minutes": minutes})


@route("cancelEmployeeAccess")
def cancel_employee_access(emu, req):
    building = _admin_building(emu, req)
    emu.state.building_meta(building["id"])["employeeMinutes"] = 0
    emu.state.changed()
    return json_reply({"msg": "ok"})


# --- users ---

def _regions(text):
    try:
        value = json.loads(text) if isinstance(text, str) else text
    except ValueError:
        raise invalid("regions", "The regions must be a JSON list of ids.")
    if not isinstance(value, list) or not all(isinstance(v, int) and not isinstance(v, bool) for v in value):
        raise invalid("regions", "The regions must be a JSON list of ids.")
    return value


def _flag(req, name):
    return 1 if req.text(name, required=False) == "true" else 0


@route("addUser")
def add_user(emu, req):
    state = emu.state
    building = _admin_building(emu, req, field="id")
    rows = _rows(building)
    mobile = req.text("mobile").strip()
    user_id = req.integer("user_id", required=False)
    if req.text("role", required=False) == "guest":
        return _save_guest(emu, req, building, rows, user_id)
    regions = _regions(req.text("regions"))
    name = req.text("name", required=False) or ""
    listed = next((r for r in rows if isinstance(r, dict) and user_id and r.get("id") == user_id), None)
    if listed is not None:
        # A listed user's rights change without a code.
        listed.update({"scene": _flag(req, "scene"), "sms": _flag(req, "sms"), "regions": regions})
        _bump(building)
        state.changed()
        return json_reply({"msg": "ok"})
    if not MOBILE_RE.match(mobile):
        raise invalid("mobile", "The mobile number must have 11 digits and start with 09.")
    take_code(emu, mobile, req.text("code", required=False), field="code")
    if any(isinstance(r, dict) and r.get("mobile") == mobile for r in rows):
        return json_reply({"msg": "existing"})
    account = state.account_by_mobile(mobile)
    if account is None:
        if not name.strip():
            raise invalid("name", "The name is required.")
        account = state.add_account(mobile, name)
    if building["id"] not in account["buildingIds"]:
        account["buildingIds"].append(building["id"])
    rows.append({"token": "", "name": account["record"].get("name") or name, "username": "", "mobile": mobile,
                 "email": "", "role": "admin", "id": account["id"], "isAdmin": False,
                 "scene": _flag(req, "scene"), "sms": _flag(req, "sms"), "regions": regions,
                 "building_user_id": state.next_id("buildingUser") + 90000})
    _bump(building)
    state.changed()
    return json_reply({"msg": "ok"})


def _save_guest(emu, req, building, rows, user_id):
    state = emu.state
    row = next((r for r in rows if isinstance(r, dict) and r.get("role") == "guest" and user_id
                and r.get("id") == user_id), None)
    name = (req.text("guest_name", required=False) or "").strip()
    mode = req.text("active_mode", required=False)
    if mode is not None and mode not in ("active", "deactive", "with_confirm"):
        raise invalid("active_mode", "Unknown status.")
    if row is None:
        if user_id:
            raise invalid("user_id", "No such guest in this building.")
        if not name:
            raise invalid("guest_name", "The name is required.")
        row = {"token": "", "name": name, "username": "", "mobile": emu.options.guest_mobile, "email": "",
               "role": "guest", "id": state.next_id("user") + 50000, "isAdmin": False, "scene": 0, "sms": 0,
               "building_user_id": state.next_id("buildingUser") + 90000}
        rows.append(row)
    elif name:
        row["name"] = name
    for key in ("dynamic_qr", "token_timeout"):
        value = req.integer(key, required=False)
        if value is not None:
            row[key] = value
    if mode is not None:
        row["active_mode"] = mode
    for key in GUEST_SETTING_KEYS:
        value = req.text(key, required=False)
        if value is not None:
            row[key] = 1 if value in ("true", "1") else 0
    regions = req.text("regions", required=False)
    if regions is not None:
        row["regions"] = _regions(regions)
    _bump(building)
    state.changed()
    return json_reply({"msg": "ok"})


# --- change of administrator ---

@route("changeBuildingAdminConfirmation")
def change_admin_confirmation(emu, req):
    if len(req.url_params) != 1 or not req.url_params[0].isdigit():
        raise invalid("building_id", "The building id belongs in the address.")
    building = _admin_building(emu, req, building_id=int(req.url_params[0]))
    number = req.text("newAdminNumber").strip()
    take_code(emu, number, req.text("code"))
    # The new administrator proved the number; the code is kept for the last
    # step, which the current administrator confirms with a code of his own.
    emu.codes[("newAdmin", building["id"])] = _Code(req.text("code"))
    emu.codes[("newAdminNumber", building["id"])] = _Code(number)
    send_code(emu, ("oldAdmin", building["id"]), _owner_mobile(emu, building), "administrator change")
    return json_reply({"msg": "ok"})


@route("changeBuildingAdmin")
def change_admin(emu, req):
    state = emu.state
    building = _admin_building(emu, req)
    mobile = req.text("mobile").strip()
    pending_number = emu.codes.get(("newAdminNumber", building["id"]))
    if pending_number is None or pending_number.code != mobile:
        raise invalid("mobile", "Confirm the new administrator's number first.")
    check_code(emu, ("newAdmin", building["id"]), req.text("code"))
    check_code(emu, ("oldAdmin", building["id"]), req.text("adminCode"), field="adminCode")
    for key in ("newAdmin", "oldAdmin", "newAdminNumber"):
        del emu.codes[(key, building["id"])]
    account = state.account_by_mobile(mobile)
    if account is None:
        name = (req.text("name", required=False) or "").strip()
        if not name:
            raise invalid("name", "The name is required.")
        account = state.add_account(mobile, name)
    if building["id"] not in account["buildingIds"]:
        account["buildingIds"].append(building["id"])
    rows = _rows(building)
    for r in rows:
        if isinstance(r, dict) and r.get("role") != "guest":
            r["isAdmin"] = r.get("id") == account["id"]
    if not any(isinstance(r, dict) and r.get("id") == account["id"] for r in rows):
        rows.append({"token": "", "name": account["record"].get("name", ""), "username": "", "mobile": mobile,
                     "email": "", "role": "admin", "id": account["id"], "isAdmin": True, "scene": 1, "sms": 1,
                     "building_user_id": state.next_id("buildingUser") + 90000})
    building["user_id"] = account["id"]
    _bump(building)
    state.changed()
    return json_reply({"msg": "ok"})


# --- guests ---

def _guest(emu, req, building_user_id):
    for bid in req.account["buildingIds"]:
        building = emu.state.building(bid)
        for row in _rows(building or {}) if building else []:
            if (isinstance(row, dict) and row.get("role") == "guest"
                    and _building_user_id(emu, row) == building_user_id):
                if not is_building_admin(req.account, building):
                    raise ApiError(403, {"building_user_id": ["Only the building's administrator may do this."]})
                return building, row
    raise invalid("building_user_id", "No such guest.")


def _sessions(emu, building_user_id):
    return emu.state.data.setdefault("guestSessions", {}).setdefault(str(building_user_id), [])


def new_guest_code(emu, building, row):
    """A new link id for the guest; the old one stops working."""
    state = emu.state
    codes = state.data.setdefault("guestCodes", {})
    old = codes.get(str(row["building_user_id"]))
    if old:
        state.data["guestLinks"] = [g for g in state.data["guestLinks"] if g["uuid"] != old]
    code = str(uuid_mod.uuid4())
    codes[str(row["building_user_id"])] = code
    state.put_guest_link({"uuid": code, "building_id": building["id"], "name": row.get("name", "Guest"),
                          "confirm": row.get("active_mode") == "with_confirm", "confirmed": False,
                          "expired": row.get("active_mode") == "deactive"})
    return code


@route("getQrCode")
def get_qr_code(emu, req):
    building_user_id = req.integer("building_user_id")
    building, row = _guest(emu, req, building_user_id)
    fresh = req.text("newQrCode", required=False) == "1"
    code = emu.state.data.setdefault("guestCodes", {}).get(str(building_user_id))
    if fresh or not code:
        code = new_guest_code(emu, building, row)
    return json_reply({"msg": "ok", "uuid": code})


@route("getActiveSessions")
def get_active_sessions(emu, req):
    building_user_id = req.integer("building_user_id")
    _guest(emu, req, building_user_id)
    return json_reply({"msg": "ok", "session": copy.deepcopy(_sessions(emu, building_user_id))})


@route("removeSession")
def remove_session(emu, req):
    session_id = req.text("id")
    for bid in req.account["buildingIds"]:
        building = emu.state.building(bid) or {}
        for row in _rows(building):
            if isinstance(row, dict) and row.get("role") == "guest":
                sessions = _sessions(emu, _building_user_id(emu, row))
                kept = [s for s in sessions if str(s.get("id")) != session_id]
                if len(kept) != len(sessions):
                    if not is_building_admin(req.account, building):
                        raise ApiError(403, {"id": ["Only the building's administrator may do this."]})
                    sessions[:] = kept
                    emu.state.changed()
                    return json_reply({"msg": "ok"})
    raise invalid("id", "No such session.")


@route("clearSessions")
def clear_sessions(emu, req):
    building_user_id = req.integer("building_user_id")
    _guest(emu, req, building_user_id)
    _sessions(emu, building_user_id)[:] = []
    emu.state.changed()
    return json_reply({"msg": "ok"})
