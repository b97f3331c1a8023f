"""A wall touch panel's access (scene access, settings, alarm panel, SMS and
the regions it is given), kept in the item's options in the form the
synchronisation delivers: {"touchPanel": {"scene", "security", "settings",
"sms"}, "regions": [{"id"}, ...]}. Only an administrator of the building may
change it."""

import json

from cloud_emulator.api.gsm import _find_item, _item_kind
from cloud_emulator.api.registry import route
from cloud_emulator.wire import ApiError, invalid, json_reply

TOUCH_PANEL_KIND = 36  # the item type's "ot" of a wall touch panel
SCENES = ("Enable", "Disable", "ReadOnly")


@route("editTouchPanel")
def edit_touch_panel(emu, req):
    account = req.account
    if account is None:
        raise ApiError(403, {"id": ["You have no access to this item."]})
    if len(req.url_params) != 1 or not req.url_params[0].isdigit():
        raise invalid("id", "The item id belongs in the address.")
    item = _find_item(emu, account, int(req.url_params[0]))
    if item is None or _item_kind(emu, item) != TOUCH_PANEL_KIND:
        raise invalid("id", "No such touch panel in your buildings.")
    body = req.json if isinstance(req.json, dict) else {}
    scene = body.get("scene")
    if scene not in SCENES:
        raise invalid("scene", "The selected scene access is invalid.")
    regions = body.get("regions", [])
    if not isinstance(regions, list) or not all(isinstance(r, int) and not isinstance(r, bool) for r in regions):
        raise invalid("regions", "The regions must be a list of ids.")
    flags = {}
    for key in ("security", "settings", "sms"):
        if key in body and body[key] != 1:
            raise invalid(key, "The %s flag is 1 or left out." % key)
        flags[key] = 1 if key in body else 0
    options = item.get("options")
    if isinstance(options, str):
        try:
            options = json.loads(options)
        except ValueError:
            options = None
    if not isinstance(options, dict):
        options = {}
    options["touchPanel"] = {"scene": scene, **flags}
    options["regions"] = [{"id": r} for r in regions]
    item["options"] = options
    emu.state.changed()
    return json_reply({"msg": "ok"})
