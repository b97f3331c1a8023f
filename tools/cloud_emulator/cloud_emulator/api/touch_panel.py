"""A wall touch panel's access (scene access, settings, alarm panel, SMS and
the regions it is given), kept in the item's options in the form the
synchronisation delivers: {"touchPanel": {"scene", "security", "settings",
"sms"}, "regions": [{"id"}, ...]}. Only an administrator of the building may
change it."""

from cloud_emulator.api.common import account_item, item_options
from cloud_emulator.api.registry import route
from cloud_emulator.wire import invalid, json_reply

TOUCH_PANEL_KIND = 36  # the item type's "ot" of a wall touch panel
SCENES = ("Enable", "Disable", "ReadOnly")


@route("editTouchPanel")
def edit_touch_panel(emu, req):
    item = account_item(emu, req, TOUCH_PANEL_KIND, "No such touch panel in your buildings.")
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
    options = item_options(item)
    options["touchPanel"] = {"scene": scene, **flags}
    options["regions"] = [{"id": r} for r in regions]
    emu.state.changed()
    return json_reply({"msg": "ok"})
