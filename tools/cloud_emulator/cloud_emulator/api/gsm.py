"""The SIM card's number of a building's GSM module, kept in the item's
options ("mobile"); "" deletes it."""

from cloud_emulator.api.common import account_item, item_options
from cloud_emulator.api.registry import route
from cloud_emulator.wire import ApiError, invalid, json_reply

GSM_KIND = 20  # the item type's "ot" of a GSM module
MAX_MOBILE = 20


@route("editGsm")
def edit_gsm(emu, req):
    if req.account is None:
        raise ApiError(403, {"id": ["You have no access to this item."]})
    item_id = req.integer("id")
    mobile = req.text("mobile", required=False) or ""
    if len(mobile) > MAX_MOBILE or not all(c.isdigit() or c == "+" for c in mobile):
        raise invalid("mobile", "The mobile format is invalid.")
    item = account_item(emu, req, GSM_KIND, "No such GSM module in your buildings.", item_id)
    item_options(item)["mobile"] = mobile
    emu.state.changed()
    return json_reply({"msg": "ok"})
