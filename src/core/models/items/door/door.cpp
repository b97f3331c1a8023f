#include "models/items/door/door.h"

#include "models/items/item_report.h"
#include "models/items/option_values.h"

#include <stdexcept>

void Door::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const Json &m = report::map(data);
    DoorState next = fields();
    report::ItemKeys keys = report::ItemKeys::of(*this);
    try {
        if (report::present(m, "reset"))
            next.st = 1;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        keys.read(m, true);
        if (const Json *sen = report::optObject(m, "sen"))
            next.sen.readDoorReport(*sen);
    } catch (const std::exception &e) {
        report::rejected(*this, e);
        return;
    }
    fields() = next;
    keys.commitTo(*this);
    updateViews();
}

std::optional<Json> Door::generateOptions() const
{
    const Json &o = itemOptions::required(*this);
    return Json{{"open", itemOptions::value(o, "open")},
                {"stop", itemOptions::value(o, "stop")},
                {"close", on},
                {"timer", itemOptions::value(o, "timer")}};
}
