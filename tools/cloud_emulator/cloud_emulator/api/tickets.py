"""Support tickets on the second server: one ticket per building, its messages
page by page (newest first), answers with attachments, attachment downloads.

A caller's id in the support system ("authUserId") is its account id; the
staff write as STAFF_USER_ID. An attachment's "address" is the server's own
name for it, "<file id>-<base name>", kept under tickets/<message id>/.
"""

import os

from cloud_emulator.api.common import account_building, now_text
from cloud_emulator.api.registry import route
from cloud_emulator.wire import ApiError, bytes_reply, invalid, json_reply

PAGE_SIZE = 10
MAX_ATTACHMENT = 8 * 1024 * 1024  # a file of this size or more is refused
STAFF_USER_ID = 9000
STATUS_OPEN, STATUS_ANSWERED, SECTION_SUPPORT = 1, 2, 3


def _tickets(state):
    return state.data.setdefault("tickets", [])


def _conversations(state):
    return state.data.setdefault("conversations", [])


def _ticket(state, ticket_id):
    return next((t for t in _tickets(state) if t.get("id") == ticket_id), None)


def _own_ticket(emu, req, ticket_id):
    ticket = _ticket(emu.state, ticket_id)
    if ticket is None or ticket.get("qv_building_id") not in req.account["buildingIds"]:
        raise ApiError(403, {"ticket_id": ["You have no access to this ticket."]})
    return ticket


def _ticket_id(req):
    if req.url_params:
        if not req.url_params[0].isdigit():
            raise ApiError(404)
        return int(req.url_params[0])
    return req.integer("ticket_id")


@route("tickets")
def ticket_index(emu, req):
    building = account_building(emu, req, req.integer("qv_building_id"), field="qv_building_id")
    rows = sorted((t for t in _tickets(emu.state) if t.get("qv_building_id") == building["id"]),
                  key=lambda t: t.get("id", 0), reverse=True)
    return json_reply({"msg": "ok", "authUserId": req.account["id"],
                       "tickets": {"current_page": 1, "last_page": 1, "data": rows}})


@route("getConversation")
def get_conversation(emu, req):
    state = emu.state
    ticket = _own_ticket(emu, req, _ticket_id(req))
    page = req.integer("page", required=False) or 1
    if page < 1:
        raise invalid("page", "The page must be 1 or more.")
    rows = sorted((c for c in _conversations(state) if c.get("ticket_id") == ticket["id"]),
                  key=lambda c: c.get("id", 0), reverse=True)
    last = max(1, (len(rows) + PAGE_SIZE - 1) // PAGE_SIZE)
    if page == 1:
        meta = state.building_meta(ticket["qv_building_id"])
        if meta.get("ticketBadge"):
            meta["ticketBadge"] = 0
            state.changed()
    data = rows[(page - 1) * PAGE_SIZE:page * PAGE_SIZE]
    return json_reply({"msg": "ok", "conversations": {"current_page": page, "last_page": last, "data": data}})


def _add_message(emu, ticket, user_id, user_name, text):
    state = emu.state
    conv = {"id": state.next_id("conversation"), "ticket_id": ticket["id"], "user_id": user_id,
            "user_name": user_name, "message": text, "created_at": now_text(emu), "files": []}
    _conversations(state).append(conv)
    ticket["updated_at"] = conv["created_at"]
    state.changed()
    return conv


@route("ticketAnswer")
def ticket_answer(emu, req):
    state = emu.state
    account = req.account
    text = req.text("message")
    uploads = [f for f in req.files if f.field == "files" or f.field.startswith("files[")]
    for f in uploads:
        if len(f.data) >= MAX_ATTACHMENT:
            raise invalid("files", "%s is too large: attachments must be smaller than 8 MiB." % f.filename)
    if req.url_params or req.param("ticket_id") is not None:
        ticket = _own_ticket(emu, req, _ticket_id(req))
    else:
        building = account_building(emu, req, req.integer("qv_building_id"), field="qv_building_id")
        title = req.text("title")
        record = account["record"]
        ticket = {"id": state.next_id("ticket"), "user_id": account["id"], "qv_building_id": building["id"],
                  "building_name": building.get("name", ""), "user_name": record.get("name", ""),
                  "mobile": account["mobile"], "title": title, "enum_status": STATUS_OPEN,
                  "enum_section": SECTION_SUPPORT, "updated_at": now_text(emu), "can_send_sms": 0}
        _tickets(state).append(ticket)
    conv = _add_message(emu, ticket, account["id"], account["record"].get("name", ""), text)
    for f in uploads:
        file_id = state.next_id("ticketFile")
        address = "%d-%s" % (file_id, f.filename)
        path = state.path("tickets", str(conv["id"]), address, create=True)
        with open(path, "wb") as out:
            out.write(f.data)
        conv["files"].append({"id": file_id, "ticket_conversation_id": conv["id"], "title": f.filename,
                              "address": address})
    ticket["enum_status"] = STATUS_OPEN
    return json_reply({"msg": "ok", "ticketConversation": conv})


@route("ticketDownload")
def ticket_download(emu, req):
    # .../download/<message id>/<address>
    if len(req.url_params) != 2 or not req.url_params[0].isdigit():
        raise ApiError(404)
    conv_id, address = int(req.url_params[0]), req.url_params[1]
    state = emu.state
    conv = next((c for c in _conversations(state) if c.get("id") == conv_id), None)
    if conv is None:
        raise ApiError(404)
    _own_ticket(emu, req, conv.get("ticket_id"))
    if not any(isinstance(f, dict) and f.get("address") == address for f in conv.get("files", [])):
        raise ApiError(404)
    try:
        path = state.path("tickets", str(conv_id), address)
    except ValueError:
        raise ApiError(404) from None
    if not os.path.isfile(path):
        raise ApiError(404)
    with open(path, "rb") as f:
        return bytes_reply(f.read())


def staff_answer(emu, ticket_id, text, user_name):
    """The support staff answer a ticket (control message); False when there is no such ticket."""
    ticket = _ticket(emu.state, ticket_id)
    if ticket is None:
        return False
    _add_message(emu, ticket, STAFF_USER_ID, user_name, text)
    ticket["enum_status"] = STATUS_ANSWERED
    meta = emu.state.building_meta(ticket["qv_building_id"])
    meta["ticketBadge"] = int(meta.get("ticketBadge", 0)) + 1
    return True
