"""A stair light's installation data (start and end sensors, type, first
output, number of steps), kept in the item's options beside the keys the
request does not name (LED rows, colour sequence)."""

import json

from cloud_emulator.api.gsm import _find_item, _item_kind
from cloud_emulator.api.registry import route
from cloud_emulator.wire import ApiError, invalid, json_reply

STAIR_KIND = 17  # the item type's "ot" of a stair light
TYPES = ("rgb", "dim", "relay", "single")


@route("editStair")
def edit_stair(emu, req):
    account = req.account
    if account is None:
        raise ApiError(403, {"id": ["You have no access to this item."]})
    if len(req.url_params) != 1 or not req.url_params[0].isdigit():
        raise invalid("id", "The item id belongs in the address.")
    item = _find_item(emu, account, int(req.url_params[0]))
    if item is None or _item_kind(emu, item) != STAIR_KIND:
        raise invalid("id", "No such stair light in your buildings.")
    values = {k: req.integer(k) for k in ("start_sensor_id", "end_sensor_id", "stair_count", "start_on")}
    for k in ("stair_count", "start_on"):
        if values[k] < 1:
            raise invalid(k, "The %s must be at least 1." % k)
    kind = req.text("type")
    if kind not in TYPES:
        raise invalid("type", "The selected type is invalid.")
    options = item.get("options")
    if isinstance(options, str):
        try:
            options = json.loads(options)
        except ValueError:
            options = None
    if not isinstance(options, dict):
        options = {}
    options.update(values)
    options["type"] = kind
    item["options"] = options
    emu.state.changed()
    return json_reply({"msg": "ok"})
