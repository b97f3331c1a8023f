/*
 * Reads door reports into DoorState, builds the door's options and passes motion requests to
 * sendDoorMotion. Asking for motion does not touch st; a report does.
 */
#include "models/items/door/door.h"

#include "models/items/curtain/curtain.h"
#include "models/items/item_report.h"
#include "models/items/option_values.h"

#include "models/items/item_dialog_request.h"

#include <stdexcept>

void Door::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, DoorState &next, report::ItemKeys &keys) {
        // "reset" is applied before "st", so a map with both ends at the reported value: "reset"
        // with "st" 2 leaves the door open.
        if (report::present(m, "reset"))
            next.st = 1;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        keys.read(m, true);
        if (const Json *sen = report::optObject(m, "sen"))
            next.sen.readDoorReport(*sen);
    });
}

std::optional<Json> Door::generateOptions() const
{
    const Json &o = itemOptions::required(*this);
    return Json{{"open", itemOptions::value(o, "open")},
                {"stop", itemOptions::value(o, "stop")},
                {"close", on},
                {"timer", itemOptions::value(o, "timer")}};
}

void Door::onClick()
{
    fullStateRequest();
    ItemDialogRequest::open(*this);
}

void Door::sendOnOffCommand(int state) const { sendDoorMotion(*this, state); }
