#include "models/items/fan_coil/fan_coil_common_interface.h"

#include "models/items/item_report.h"

#include <algorithm>

void FanCoilCommonInterface::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, FanCoilState &next) {
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        if (auto v = report::optInt(m, "mode"))
            next.mode = *v;
        if (auto v = report::optInt(m, "speed"))
            next.speed = *v;
        if (auto v = report::optInt(m, "maxSpeed"))
            next.maxSpeed = *v;
        if (auto v = report::optInt(m, "auto"))
            next.autoSpeed = *v;
        (void)report::optBool(m, "isValid");
        if (auto v = report::optInt(m, "temp"))
            next.temp = std::clamp(*v, 16, 32);
        if (auto v = report::optInt(m, "minTemp"))
            next.minTemp = *v == 0 ? 16 : *v;
        if (auto v = report::optInt(m, "maxTemp"))
            next.maxTemp = *v == 0 ? 32 : *v;
    });
}

std::optional<Json> FanCoilCommonInterface::generateOptions() const
{
    if (options && options->is_object())
        return *options;
    return Json::object();
}
