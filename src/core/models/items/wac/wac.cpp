#include "models/items/wac/wac.h"

#include "models/items/item_report.h"
#include "models/items/option_values.h"

void Wac::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, WacState &next, report::ItemKeys &keys) {
        if (report::present(m, "reset"))
            next.st = 0;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        if (auto v = report::optInt(m, "pump"))
            next.pump = *v;
        if (auto v = report::optInt(m, "speed"))
            next.speed = *v;
        report::checkInt(m, "timer");
        keys.read(m, false);
    });
}

std::optional<Json> Wac::generateOptions() const { return itemOptions::required(*this); }
