"""A stair light's installation data (start and end sensors, type, first
output, number of steps), kept in the item's options beside the keys the
request does not name (LED rows, colour sequence)."""

from cloud_emulator.api.common import account_item, item_options
from cloud_emulator.api.registry import route
from cloud_emulator.wire import invalid, json_reply

STAIR_KIND = 17  # the item type's "ot" of a stair light
TYPES = ("rgb", "dim", "relay", "single")


@route("editStair")
def edit_stair(emu, req):
    item = account_item(emu, req, STAIR_KIND, "No such stair light in your buildings.")
    values = {k: req.integer(k) for k in ("start_sensor_id", "end_sensor_id", "stair_count", "start_on")}
    for k in ("stair_count", "start_on"):
        if values[k] < 1:
            raise invalid(k, "The %s must be at least 1." % k)
    kind = req.text("type")
    if kind not in TYPES:
        raise invalid("type", "The selected type is invalid.")
    options = item_options(item)
    options.update(values)
    options["type"] = kind
    emu.state.changed()
    return json_reply({"msg": "ok"})
