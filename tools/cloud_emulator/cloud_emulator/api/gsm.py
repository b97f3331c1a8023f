"""The SIM card's number of a building's GSM module, kept in the item's
options ("mobile"); "" deletes it."""

import json

from cloud_emulator.api.registry import route
from cloud_emulator.wire import ApiError, invalid, json_reply

GSM_KIND = 20  # the item type's "ot" of a GSM module
MAX_MOBILE = 20


def _item_kind(emu, item):
    types = emu.state.data.get("catalogues", {}).get("itemTypes", [])
    for t in types:
        if isinstance(t, dict) and t.get("id") == item.get("item_type_id"):
            return t.get("ot")
    return None


def _find_item(emu, account, item_id):
    for building_id in account["buildingIds"]:
        building = emu.state.building(building_id)
        for row in (building or {}).get("items") or []:
            if isinstance(row, dict) and row.get("id") == item_id:
                return row
    return None


@route("editGsm")
def edit_gsm(emu, req):
    account = req.account
    if account is None:
        raise ApiError(403, {"id": ["You have no access to this item."]})
    item_id = req.integer("id")
    mobile = req.text("mobile", required=False) or ""
    if len(mobile) > MAX_MOBILE or not all(c.isdigit() or c == "+" for c in mobile):
        raise invalid("mobile", "The mobile format is invalid.")
    item = _find_item(emu, account, item_id)
    if item is None or _item_kind(emu, item) != GSM_KIND:
        raise invalid("id", "No such GSM module in your buildings.")
    options = item.get("options")
    if isinstance(options, str):
        try:
            options = json.loads(options)
        except ValueError:
            options = None
    if not isinstance(options, dict):
        options = {}
    options["mobile"] = mobile
    item["options"] = options
    emu.state.changed()
    return json_reply({"msg": "ok"})
