"""Server status, broker settings, CRM data (ticket badges), building users,
the client version check, support-staff access time, floor plans and help."""

import copy
import html
import os

from cloud_emulator.api.common import account_building, is_building_admin, now_text
from cloud_emulator.api.registry import route
from cloud_emulator.wire import ApiError, Reply, base_name, bytes_reply, invalid, json_reply, json_text


@route("getStatus")
def get_status(emu, req):
    state = emu.state
    rows = []
    for bid in req.account["buildingIds"]:
        b = state.building(bid)
        if b is not None:
            rows.append({"id": bid, "status": b.get("status", "active") or "active", "version": b.get("version", 0)})
    return json_reply({"msg": "ok", "mqVersion": state.data.get("mqttVersion", 0), "dateTime": now_text(emu),
                       "buildings": rows, "messages": copy.deepcopy(state.data.get("messages", []))})


@route("downloadConfig")
def download_config(emu, req):
    # The client keeps this text as it comes and reads it after turning every
    # line feed into "\n", so it goes out compact, on one line.
    return Reply(200, json_text(emu.state.data["brokerSettings"]).encode("ascii"), "application/json")


@route("initDataCrm")
def init_data_crm(emu, req):
    state = emu.state
    badges = [{"qv_building_id": bid, "c": state.building_meta(bid).get("ticketBadge", 0)}
              for bid in req.account["buildingIds"]]
    return json_reply({"msg": "ok", "ticketBagdeCount": badges,
                       "crmInfo": copy.deepcopy(state.data.get("crmInfo", []))})


def _user_rows(building):
    rows = building.get("users") or []
    admin = next((u for u in rows if isinstance(u, dict) and u.get("id") == building.get("user_id")), None)
    return admin, [u for u in rows if u is not admin]


@route("getUsers")
def get_users(emu, req):
    building = account_building(emu, req, req.integer("id"), field="id")
    if req.text("mode", required=False) == "guest":
        from cloud_emulator.api.users import guest_rows
        return json_reply({"msg": "ok", "users": guest_rows(emu, building)})
    admin, users = _user_rows(building)
    return json_reply({"msg": "ok", "admin": copy.deepcopy(admin), "users": copy.deepcopy(users)})


@route("removeUser")
def remove_user(emu, req):
    state = emu.state
    building = account_building(emu, req, req.integer("building_id"))
    user_id = req.integer("user_id")
    if not is_building_admin(req.account, building):
        raise ApiError(403, {"building_id": ["Only the building's administrator may remove users."]})
    if user_id == building.get("user_id"):
        raise invalid("user_id", "The administrator cannot be removed.")
    rows = building.get("users") or []
    kept = [u for u in rows if not (isinstance(u, dict) and u.get("id") == user_id)]
    if len(kept) == len(rows):
        raise invalid("user_id", "No such user in this building.")
    building["users"] = kept
    building["users_version"] = int(building.get("users_version", 0) or 0) + 1
    other = state.account_by_id(user_id)
    if other is not None and building["id"] in other["buildingIds"]:
        other["buildingIds"].remove(building["id"])
    state.changed()
    return json_reply({"msg": "ok"})


@route("checkVersion")
def check_version(emu, req):
    req.text("app_mime", required=False)
    info = emu.state.data.get("appVersion", {})
    return json_reply({"version": info.get("version", "0.0.0"), "serverTime": now_text(emu),
                       "updateInfo": {"lastForceVersion": info.get("lastForceVersion", "0.0.0"),
                                      "deadline": info.get("deadline", "2100-01-01 00:00:00")}})


@route("getEmployeeAccessTime")
def employee_access_time(emu, req):
    building = account_building(emu, req, req.integer("building_id"))
    return json_reply({"msg": "ok", "minutes": emu.state.building_meta(building["id"]).get("employeeMinutes", 0)})


@route("displayImage")
def display_image(emu, req):
    # GET .../displayImage/<floor id>/<picture name>
    if len(req.url_params) != 2 or not req.url_params[0].isdigit():
        raise ApiError(404)
    floor_id = int(req.url_params[0])
    state = emu.state
    floors = [f for bid in req.account["buildingIds"] for f in ((state.building(bid) or {}).get("floors") or [])
              if isinstance(f, dict)]
    if not any(f.get("id") == floor_id for f in floors):
        raise ApiError(404)
    path = state.path("images", base_name(req.url_params[1]))
    if not os.path.isfile(path):
        raise ApiError(404)
    with open(path, "rb") as f:
        data = f.read()
    return bytes_reply(data)


@route("getHelpList")
def help_list(emu, req):
    tag = req.text("tag")
    return json_reply(copy.deepcopy(emu.state.data.get("helps", {}).get(tag, [])))


@route("helpPage")
def help_page(emu, req):
    """A help page of the list, as a small HTML page; only listed pages exist."""
    if len(req.url_params) != 1:
        raise ApiError(404)
    uuid = req.url_params[0]
    for tag, entries in emu.state.data.get("helps", {}).items():
        for entry in entries if isinstance(entries, list) else []:
            if isinstance(entry, dict) and entry.get("uuid") == uuid:
                title = html.escape(str(entry.get("title", "")))
                body = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%s</title></head>"
                        "<body><h1>%s</h1><p>%s</p></body></html>"
                        % (title, title, html.escape(str(entry.get("text", "")))))
                return bytes_reply(body.encode("utf-8"), "text/html; charset=utf-8")
    raise ApiError(404)
