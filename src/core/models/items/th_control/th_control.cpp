#include "models/items/th_control/th_control.h"

#include "models/items/item_report.h"
#include "models/items/option_values.h"

THControl::THControl(const Item *plain) : Item(plain)
{
    if (!options || !options->is_object())
        return;
    if (options->contains("is_humidity"))
        isHumidity = (*options)["is_humidity"] == 1;
    if (options->contains("type"))
        isBoth = (*options)["type"] == "both";
}

void THControl::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const bool taken = report::commit(*this, data, [](const Json &m, THControlState &next) {
        if (report::present(m, "reset"))
            next.st = 0;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        if (auto v = report::optInt(m, "isEnable"))
            next.isEnable = *v;
        if (auto v = report::optNumber(m, "tolerance"))
            next.tolerance = *v;
        if (auto v = report::optNumber(m, "minValue"))
            next.minValue = *v;
        if (auto v = report::optNumber(m, "maxValue"))
            next.maxValue = *v;
        if (auto v = report::optNumber(m, "env"))
            next.env = *v;
    });
    if (!taken)
        return;
    setStatusColor();
    updateViews();
}

void THControl::setStatusColor()
{
    const Json type = itemOptions::value(itemOptions::orEmpty(*this), "type");
    bool reached = false;
    if (isEnable != 1) {
        statusColor = THStatusColor::Grey;
        return;
    }
    if (isBoth)
        reached = minValue <= env && env <= maxValue;
    else if (type == "reducer")
        reached = env <= maxValue;
    else if (type == "increaser")
        reached = env >= maxValue;
    if (reached)
        statusColor = THStatusColor::Green;
    else
        statusColor = st == 1 ? THStatusColor::Yellow : THStatusColor::Red;
}
