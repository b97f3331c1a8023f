"""Sign-in: the phone check with its SMS code, the phone login, the guest
login, and the two synchronisations.

The SMS is the emulator's console: the phone check writes a log line
{"event": "sms", "mobile", "code", "message": "sign-in code for 09...: 12345"}
(also on standard output when the log goes to a file). Codes live in memory
only, for CODE_SECONDS, and give way after MAX_ATTEMPTS wrong tries. A new
code is sent only when the last one has run out; until then the check answers
with the seconds left.
"""

import hmac
import secrets
import time
import uuid as uuid_mod

from cloud_emulator import cipher
from cloud_emulator.api.common import account_record, guest_record
from cloud_emulator.api.registry import route
from cloud_emulator.state import MOBILE_RE
from cloud_emulator.wire import ApiError, invalid, json_reply

CODE_SECONDS = 120
MAX_ATTEMPTS = 5


class PendingCode:
    __slots__ = ("code", "expires", "attempts")

    def __init__(self, code, expires):
        self.code = code
        self.expires = expires
        self.attempts = 0


def _mobile(emu, req):
    mobile = req.text("mobile").strip()
    if not MOBILE_RE.match(mobile):
        raise invalid("mobile", "The mobile number must have 11 digits and start with 09.")
    if mobile == emu.options.guest_mobile:
        raise invalid("mobile", "This number cannot sign in.")
    return mobile


def _content(account):
    if account is None:
        return {}
    record = account["record"]
    return {"user_id": account["id"], "name": record.get("name", ""), "email": record.get("email", "")}


@route("checkPhone")
def check_phone(emu, req):
    mobile = _mobile(emu, req)
    req.text("addNewUser", required=False)
    content = _content(emu.state.account_by_mobile(mobile))
    now = time.monotonic()
    pending = emu.codes.get(mobile)
    if pending is not None and pending.expires > now and pending.attempts < MAX_ATTEMPTS:
        return json_reply({"response": "notSent", "message": int(pending.expires - now) + 1, "content": content})
    code = emu.options.sms_code or "%05d" % secrets.randbelow(100000)
    emu.codes[mobile] = PendingCode(code, now + CODE_SECONDS)
    emu.log.write({"event": "sms", "mobile": mobile, "code": code,
                   "message": "sign-in code for %s: %s" % (mobile, code)}, console=True)
    return json_reply({"response": "sent", "message": "The code was sent.", "content": content})


@route("login")
def login(emu, req):
    mobile = _mobile(emu, req)
    code = req.text("password")
    req.text("deviceId", required=False)
    req.text("deviceName", required=False)
    pending = emu.codes.get(mobile)
    if (pending is None or pending.expires <= time.monotonic() or pending.attempts >= MAX_ATTEMPTS
            or not hmac.compare_digest(pending.code.encode(), code.encode("utf-8", "replace"))):
        if pending is not None:
            pending.attempts += 1
        raise invalid("password", "The verification code is not valid.")
    state = emu.state
    account = state.account_by_mobile(mobile)
    name = (req.text("name", required=False) or "").strip()
    if account is None and not name:
        raise invalid("name", "A new account needs a name.")  # the code stays valid
    del emu.codes[mobile]
    if account is None:
        account = state.add_account(mobile, name)
    token = state.issue_token({"kind": "account", "accountId": account["id"]})
    return json_reply({"msg": "ok", "token": cipher.encipher_token(mobile, token), "user_id": account["id"]})


@route("loginGuest")
def login_guest(emu, req):
    state = emu.state
    link = state.guest_link(req.text("uuid"))
    if link is None or link["expired"] or state.building(link["building_id"]) is None:
        return json_reply(None)  # an unknown or expired link
    token = state.issue_token({"kind": "guest", "link": link["uuid"]})
    reply = {"msg": "ok", "token": cipher.encipher_token(emu.options.guest_mobile, token),
             "building_id": link["building_id"]}
    if link["confirm"] and not link["confirmed"]:
        link["login"] = str(uuid_mod.uuid4())
        state.changed()
        reply["login"] = link["login"]
    return json_reply(reply)


@route("synchronization")
def synchronization(emu, req):
    return json_reply({"msg": "ok", "user": account_record(emu, req.account)})


@route("guestSynchronization", who="guest")
def guest_synchronization(emu, req):
    link = req.guest_link
    if link["expired"]:
        raise ApiError(401, message="The guest link has expired.")
    if link["confirm"] and not link["confirmed"]:
        raise ApiError(403, {"guest": ["The administrator has not confirmed this guest yet."]})
    return json_reply({"msg": "ok", "user": guest_record(emu, link)})
