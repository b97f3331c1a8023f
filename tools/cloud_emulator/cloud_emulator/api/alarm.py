"""The alarm panel's calls: the recovery of an alarm password by a
verification code, and the panel's alarm users (added, made the call
recipient, deleted). Alarm users live in the panel item's options "users" as
{"user_id", "is_admin", "password"}; a password is kept enciphered under the
member's mobile number (zero padded, as the server keeps it).

The verification code is "sent" like the sign-in code: a log line
{"event": "sms", "mobile", "code", "message": "alarm recovery code for 09...: 12345"}
on the console. Codes live in memory for CODE_SECONDS and give way after
MAX_ATTEMPTS wrong tries.
"""

import hmac
import re
import secrets
import time

from cloud_emulator import cipher
from cloud_emulator.api.common import account_building, is_building_admin, item_kind, item_options
from cloud_emulator.api.registry import route
from cloud_emulator.wire import ApiError, invalid, json_reply

SECURITY_KIND = 19  # the item type's "ot" of an alarm panel
CODE_SECONDS = 120
MAX_ATTEMPTS = 5
PASSWORD_RE = re.compile(r"^[0-9]{4}$")


def _codes(emu):
    codes = getattr(emu, "alarm_codes", None)
    if codes is None:
        codes = emu.alarm_codes = {}
    return codes


def _options(item):
    options = item_options(item)
    if not isinstance(options.get("users"), list):
        options["users"] = []
    return options


def _panel(emu, req, security_id, building_id=None, field="security_id"):
    """The panel and its building among the caller's buildings; 422 when none."""
    account = req.account
    if account is None:
        raise ApiError(403, {field: ["You have no access to this item."]})
    ids = [building_id] if building_id is not None else account["buildingIds"]
    for bid in ids:
        building = account_building(emu, req, bid) if building_id is not None else emu.state.building(bid)
        for row in (building or {}).get("items") or []:
            if isinstance(row, dict) and row.get("id") == security_id and item_kind(emu, row) == SECURITY_KIND:
                return building, row
    raise invalid(field, "No such alarm panel in your buildings.")


def _member(building, user_id):
    for u in building.get("users") or []:
        if isinstance(u, dict) and u.get("id") == user_id:
            return u
    return None


def _password(req):
    password = req.text("password")
    if not PASSWORD_RE.match(password):
        raise invalid("password", "The password must have 4 digits.")
    return password


def _enciphered(member, password):
    return cipher.encipher_zero_padded(cipher.account_key_text(member.get("mobile", "")), password)


def _require_admin(account, building, field):
    if not is_building_admin(account, building):
        raise ApiError(403, {field: ["Only the building's administrator may change alarm users."]})


@route("changeSecurityPasswordVerification")
def request_code(emu, req):
    building_id = req.integer("building_id")
    security_id = req.integer("security_id")
    account = req.account
    _panel(emu, req, security_id, building_id)
    mobile = account["record"].get("mobile", "")
    code = emu.options.sms_code or "%05d" % secrets.randbelow(100000)
    _codes(emu)[(account["id"], security_id)] = [code, time.monotonic() + CODE_SECONDS, 0]
    emu.log.write({"event": "sms", "mobile": mobile, "code": code,
                   "message": "alarm recovery code for %s: %s" % (mobile, code)}, console=True)
    return json_reply({"msg": "ok"})


@route("changeSecurityPassword")
def change_password(emu, req):
    building_id = req.integer("building_id")
    security_id = req.integer("security_id")
    code = req.text("verification")
    password = _password(req)
    account = req.account
    building, panel = _panel(emu, req, security_id, building_id)
    pending = _codes(emu).get((account["id"], security_id))
    if (pending is None or pending[1] <= time.monotonic() or pending[2] >= MAX_ATTEMPTS
            or not hmac.compare_digest(pending[0].encode(), code.encode("utf-8", "replace"))):
        if pending is not None:
            pending[2] += 1
        raise invalid("verification", "The verification code is not valid.")
    options = _options(panel)
    entry = next((u for u in options["users"] if isinstance(u, dict) and u.get("user_id") == account["id"]), None)
    member = _member(building, account["id"])
    if entry is None or member is None:
        raise invalid("security_id", "You are not a user of this alarm panel.")
    entry["password"] = _enciphered(member, password)
    del _codes(emu)[(account["id"], security_id)]
    emu.state.changed()
    return json_reply({"msg": "ok"})


@route("addSecurityUser")
def add_user(emu, req):
    security_id = req.integer("id")
    user_id = req.integer("user_id")
    password = _password(req)
    building, panel = _panel(emu, req, security_id, field="id")
    _require_admin(req.account, building, "id")
    member = _member(building, user_id)
    if member is None or member.get("role") == "guest":
        raise invalid("user_id", "This member cannot be an alarm user.")
    options = _options(panel)
    if any(isinstance(u, dict) and u.get("user_id") == user_id for u in options["users"]):
        raise invalid("user_id", "This member is already an alarm user.")
    options["users"].append({"user_id": user_id, "is_admin": 0, "password": _enciphered(member, password)})
    emu.state.changed()
    return json_reply({"msg": "ok"})


@route("setSecurityAdmin")
def make_admin(emu, req):
    security_id = req.integer("security_id")
    user_id = req.integer("id")
    building, panel = _panel(emu, req, security_id)
    _require_admin(req.account, building, "security_id")
    options = _options(panel)
    if not any(isinstance(u, dict) and u.get("user_id") == user_id for u in options["users"]):
        raise invalid("id", "This member is not an alarm user.")
    for u in options["users"]:
        if isinstance(u, dict):
            u["is_admin"] = 1 if u.get("user_id") == user_id else 0
    emu.state.changed()
    return json_reply({"msg": "ok"})


@route("deleteSecurityUser")
def delete_user(emu, req):
    security_id = req.integer("security_id")
    user_id = req.integer("id")
    building, panel = _panel(emu, req, security_id)
    _require_admin(req.account, building, "security_id")
    options = _options(panel)
    entry = next((u for u in options["users"] if isinstance(u, dict) and u.get("user_id") == user_id), None)
    if entry is None:
        raise invalid("id", "This member is not an alarm user.")
    if entry.get("is_admin") == 1:
        raise invalid("id", "The call recipient cannot be deleted.")
    options["users"].remove(entry)
    emu.state.changed()
    return json_reply({"msg": "ok"})
