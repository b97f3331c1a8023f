"""Helpers the handler families share: the account record the cloud returns,
building access, and the server's time texts."""

import copy
import json

from cloud_emulator.state import CATALOGUE_KEYS
from cloud_emulator.wire import ApiError, invalid

TIME_FORMAT = "%Y-%m-%d %H:%M:%S"


def now_text(emu):
    return emu.now().strftime(TIME_FORMAT)


def catalogues(emu):
    cats = emu.state.data.get("catalogues", {})
    return {key: copy.deepcopy(cats.get(key, [])) for key in CATALOGUE_KEYS}


def account_record(emu, account):
    """The whole account record, as the synchronisation returns it (no token)."""
    state = emu.state
    record = copy.deepcopy(account["record"])
    record.pop("token", None)
    record["mobile"] = account["mobile"]
    record["id"] = account["id"]
    record["buildings"] = [copy.deepcopy(b) for b in (state.building(i) for i in account["buildingIds"])
                           if b is not None]
    record.update(catalogues(emu))
    record["mqttVersion"] = state.data.get("mqttVersion", 0)
    record["dateTime"] = now_text(emu)
    return record


def guest_record(emu, link):
    building = emu.state.building(link["building_id"])
    record = {"token": "", "name": link.get("name", "Guest"), "username": "", "mobile": emu.options.guest_mobile,
              "email": "", "role": "guest", "id": 0,
              "buildings": [copy.deepcopy(building)] if building else []}
    record.update(catalogues(emu))
    record["uuid"] = link["uuid"]
    record["mqttVersion"] = emu.state.data.get("mqttVersion", 0)
    record["dateTime"] = now_text(emu)
    record.pop("token")
    return record


def account_building(emu, req, building_id, field="building_id"):
    """The building when the caller's account has it; 403 otherwise."""
    account = req.account
    if account is None or building_id not in account["buildingIds"]:
        raise ApiError(403, {field: ["You have no access to this building."]})
    building = emu.state.building(building_id)
    if building is None:
        raise ApiError(403, {field: ["You have no access to this building."]})
    return building


def is_building_admin(account, building):
    return building.get("user_id") == account["id"]


def item_kind(emu, item):
    """The item type's "ot" of an item row, or None for an unknown type."""
    for t in emu.state.data.get("catalogues", {}).get("itemTypes", []):
        if isinstance(t, dict) and t.get("id") == item.get("item_type_id"):
            return t.get("ot")
    return None


def account_item(emu, req, kind, refusal, item_id=None, field="id"):
    """The item of kind `kind` with this id (by default the address's one
    segment) in one of the caller's buildings: 403 without an account, 422
    saying `refusal` when there is none."""
    account = req.account
    if account is None:
        raise ApiError(403, {field: ["You have no access to this item."]})
    if item_id is None:
        if len(req.url_params) != 1 or not req.url_params[0].isdigit():
            raise invalid(field, "The item id belongs in the address.")
        item_id = int(req.url_params[0])
    for building_id in account["buildingIds"]:
        for row in (emu.state.building(building_id) or {}).get("items") or []:
            if isinstance(row, dict) and row.get("id") == item_id and item_kind(emu, row) == kind:
                return row
    raise invalid(field, refusal)


def item_options(item):
    """The item's options as a dict kept in the row (a text is read, anything
    that is no object starts over empty)."""
    options = item.get("options")
    if isinstance(options, str):
        try:
            options = json.loads(options)
        except ValueError:
            options = None
    if not isinstance(options, dict):
        options = {}
    item["options"] = options
    return options

