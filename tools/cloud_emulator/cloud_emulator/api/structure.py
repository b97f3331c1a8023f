"""The building's structure as its administrator edits it: floor names,
region names and places, region deletion (refused while items remain), items
moved between regions; and the building's cameras with their region links.

Every refusal leaves the building as it was: values are checked before the
first change. Camera replies carry the building's whole new list, as the
cloud's do."""

import math
import os
import re

from cloud_emulator.api.common import account_building, is_building_admin
from cloud_emulator.api.registry import route
from cloud_emulator.wire import ApiError, invalid, json_reply

MAX_NAME = 190
IP_RE = re.compile(r"^(?!0)(?!.*\.$)((1?\d?\d|25[0-5]|2[0-4]\d)(\.|$)){4}$")


def _admin_building(emu, req, building_id, field="building_id"):
    building = account_building(emu, req, building_id, field)
    if not is_building_admin(req.account, building):
        raise ApiError(403, {field: ["Only the building's administrator may change it."]})
    return building


def _owning_building(emu, req, list_key, row_id, field="id"):
    """The caller's building whose list `list_key` has a row with this id, and the row."""
    for building_id in (req.account or {}).get("buildingIds", []):
        building = emu.state.building(building_id)
        for row in (building or {}).get(list_key) or []:
            if isinstance(row, dict) and row.get("id") == row_id:
                return _admin_building(emu, req, building_id, field), row
    raise invalid(field, "No such entry in your buildings.")


def _name(req, required=True):
    name = req.text("name", required)
    if name is not None and (name == "" or len(name) > MAX_NAME):
        raise invalid("name", "The name must be 1 to %d characters." % MAX_NAME)
    return name


def _fraction(req, key):
    """A place fraction: None for the text "null", else a number from 0 to 1."""
    text = req.text(key, required=False)
    if text is None or text == "null":
        return None
    try:
        value = float(text)
    except ValueError:
        raise invalid(key, "The %s must be a number or null." % key)
    if not math.isfinite(value) or value < 0 or value > 1:
        raise invalid(key, "The %s must be between 0 and 1." % key)
    return value


def _next_id(emu, list_key):
    top = 0
    for account in emu.state.accounts():
        for building_id in account["buildingIds"]:
            for row in (emu.state.building(building_id) or {}).get(list_key) or []:
                if isinstance(row, dict) and isinstance(row.get("id"), int):
                    top = max(top, row["id"])
    return top + 1


MAX_PLAN_BYTES = 8 * 1024 * 1024
PLAN_KINDS = ((b"\x89PNG\r\n\x1a\n", "png"), (b"\xff\xd8\xff", "jpg"), (b"GIF87a", "gif"), (b"GIF89a", "gif"),
              (b"BM", "bmp"))


def _plan_extension(data):
    """The picture kind of an uploaded plan, or None when it is no picture."""
    if data[:4] == b"RIFF" and data[8:12] == b"WEBP":
        return "webp"
    for signature, extension in PLAN_KINDS:
        if data.startswith(signature):
            return extension
    return None


def _keep_plan(emu, floor_id, upload):
    """Writes an uploaded plan whole into the images folder; its new name."""
    if len(upload.data) > MAX_PLAN_BYTES:
        raise invalid("image", "The plan may be at most 8 MB.")
    extension = _plan_extension(upload.data)
    if extension is None:
        raise invalid("image", "The plan must be a picture.")
    name = "floor_%d_%d.%s" % (floor_id, emu.state.next_id("floorPlan"), extension)
    path = emu.state.path("images", name, create=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(upload.data)
    os.replace(tmp, path)
    return name


@route("storeFloor")
def store_floor(emu, req):
    """A floor's new name and, sent as a multipart form, optionally its plan."""
    building = _admin_building(emu, req, req.integer("building_id"))
    floor_id = req.integer("floor_id")
    name = _name(req)
    upload = req.file("image[0]") or req.file("image")
    for floor in building.get("floors") or []:
        if isinstance(floor, dict) and floor.get("id") == floor_id:
            image = _keep_plan(emu, floor_id, upload) if upload is not None else None
            floor["name"] = name
            reply = {"msg": "ok"}
            if image is not None:
                floor["image"] = image
                reply["image"] = image
            emu.state.changed()
            return json_reply(reply)
    raise invalid("floor_id", "No such floor in this building.")


def _new_region(emu, req):
    """A region stored without an id: a new one on a floor of the building, never
    placed unless a place comes along; the reply carries it."""
    building = _admin_building(emu, req, req.integer("building_id"))
    floor_id = req.integer("floor_id")
    if not any(isinstance(f, dict) and f.get("id") == floor_id for f in building.get("floors") or []):
        raise invalid("floor_id", "No such floor in this building.")
    name = _name(req)
    x, y = _fraction(req, "x"), _fraction(req, "y")
    region = {"id": _next_id(emu, "regions"), "floor_id": floor_id, "name": name, "x": x, "y": y,
              "checked": False}
    building.setdefault("regions", []).append(region)
    emu.state.changed()
    return json_reply({"msg": "ok", "region": dict(region)})


@route("storeRegion")
def store_region(emu, req):
    # A rename sends only "id" and "name"; the editor adds the building and the place.
    if req.param("id") is None:
        return _new_region(emu, req)
    region_id = req.integer("id")
    building_id = req.integer("building_id", required=False)
    if building_id is not None:
        building = _admin_building(emu, req, building_id)
        region = next((r for r in building.get("regions") or []
                       if isinstance(r, dict) and r.get("id") == region_id), None)
        if region is None:
            raise invalid("id", "No such region in this building.")
    else:
        building, region = _owning_building(emu, req, "regions", region_id)
    name = _name(req, required=False)
    placed = req.param("x") is not None or req.param("y") is not None
    x, y = _fraction(req, "x"), _fraction(req, "y")
    if name is not None:
        region["name"] = name
    if placed:
        region["x"], region["y"] = x, y
    emu.state.changed()
    return json_reply({"msg": "ok"})


@route("destroyRegion")
def destroy_region(emu, req):
    building, region = _owning_building(emu, req, "regions", req.integer("id"))
    if any(isinstance(i, dict) and i.get("region_id") == region["id"] for i in building.get("items") or []):
        return json_reply({"msg": "exists"})
    building["regions"] = [r for r in building["regions"] if r is not region]
    emu.state.changed()
    return json_reply({"msg": "ok"})


@route("editItem")
def move_item(emu, req):
    building = _admin_building(emu, req, req.integer("building_id"))
    item_id = req.integer("id")
    region_id = req.integer("region_id")
    name = _name(req)
    log = req.text("log")
    if log not in ("0", "1"):
        raise invalid("log", "The log must be 0 or 1.")
    item = next((i for i in building.get("items") or [] if isinstance(i, dict) and i.get("id") == item_id), None)
    if item is None:
        raise invalid("id", "No such item in this building.")
    if not any(isinstance(r, dict) and r.get("id") == region_id for r in building.get("regions") or []):
        raise invalid("region_id", "No such region in this building.")
    item["region_id"], item["name"], item["log"] = region_id, name, int(log)
    emu.state.changed()
    return json_reply({"msg": "ok"})


@route("addCamera")
def add_camera(emu, req):
    # A camera's password is a secret: one that travels in the address is refused.
    if "password" in req.query:
        raise invalid("password", "The password belongs in the request body.")
    building = _admin_building(emu, req, req.integer("building_id"))
    type_id = req.integer("camera_type_id")
    types = emu.state.data.get("catalogues", {}).get("cameraTypes", [])
    if not any(isinstance(t, dict) and t.get("id") == type_id for t in types):
        raise invalid("camera_type_id", "No such camera type.")
    name = _name(req)
    ip = req.text("ip")
    if not IP_RE.match(ip):
        raise invalid("ip", "The ip must be a dotted IPv4 address.")
    port = req.text("port")
    if not re.fullmatch(r"\d{1,5}", port) or not 1 <= int(port) <= 65535:
        raise invalid("port", "The port must be 1 to 65535.")
    username = req.text("username")
    password = req.text("password")
    if not username or not password:
        raise invalid("username" if not username else "password", "Required.")
    cameras = building.setdefault("cameras", [])
    cameras.append({"id": _next_id(emu, "cameras"), "name": name, "camera_type_id": type_id,
                    "building_id": building["id"], "username": username, "password": password,
                    "ip": ip, "port": int(port)})
    emu.state.changed()
    return json_reply({"msg": "ok", "cameras": cameras})


@route("removeCamera")
def remove_camera(emu, req):
    building, camera = _owning_building(emu, req, "cameras", req.integer("id"))
    building["cameras"] = [c for c in building["cameras"] if c is not camera]
    emu.state.changed()
    return json_reply({"msg": "ok", "cameras": building["cameras"]})


@route("addCameraToRegion")
def add_camera_to_region(emu, req):
    building, camera = _owning_building(emu, req, "cameras", req.integer("camera_id"), "camera_id")
    region_id = req.integer("region_id")
    if not any(isinstance(r, dict) and r.get("id") == region_id for r in building.get("regions") or []):
        raise invalid("region_id", "No such region in this building.")
    links = building.setdefault("cameraRegions", [])
    links.append({"id": _next_id(emu, "cameraRegions"), "camera_id": camera["id"], "region_id": region_id,
                  "cam_param_1": req.text("cam_param_1", required=False) or "",
                  "cam_param_2": req.text("cam_param_2", required=False) or ""})
    emu.state.changed()
    return json_reply({"msg": "ok", "cameraRegions": links})


@route("removeCameraFromRegion")
def remove_camera_from_region(emu, req):
    building, link = _owning_building(emu, req, "cameraRegions", req.integer("id"))
    building["cameraRegions"] = [r for r in building["cameraRegions"] if r is not link]
    emu.state.changed()
    return json_reply({"msg": "ok", "cameraRegions": building["cameraRegions"]})
