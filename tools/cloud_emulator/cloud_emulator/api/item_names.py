"""Renaming an item or an item group of a building the caller's account has."""

from cloud_emulator.api.common import account_building
from cloud_emulator.api.registry import route
from cloud_emulator.wire import invalid, json_reply

MAX_NAME = 190


def _new_name(req):
    name = req.text("name")
    if len(name) > MAX_NAME:
        raise invalid("name", "The name may not be greater than %d characters." % MAX_NAME)
    return name


def _rename(emu, req, list_key):
    building = account_building(emu, req, req.integer("building_id"))
    row_id = req.integer("id")
    name = _new_name(req)
    for row in building.get(list_key) or []:
        if isinstance(row, dict) and row.get("id") == row_id:
            row["name"] = name
            emu.state.changed()
            return json_reply({"msg": "ok"})
    raise invalid("id", "No such entry in this building.")


@route("renameItem")
def rename_item(emu, req):
    return _rename(emu, req, "items")


@route("renameGroup")
def rename_group(emu, req):
    return _rename(emu, req, "itemGroups")
