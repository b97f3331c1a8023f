#include "models/items/range_meter/range_meter.h"

#include "models/items/item_report.h"

void RangeMeter::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, RangeMeterState &next) {
        if (auto v = report::optInt(m, "distance"))
            next.distance = *v;
        if (auto v = report::optInt(m, "max"))
            next.max = *v;
        if (auto v = report::optInt(m, "min"))
            next.min = *v;
        if (auto v = report::optBool(m, "output"))
            next.output = *v;
        if (auto v = report::optInt(m, "timeout"))
            next.timeout = *v;
        if (auto it = m.find("auto"); it != m.end()) {
            if (it->is_null())
                next.autoSpacing = false;
            else if (it->is_boolean())
                next.autoSpacing = it->get<bool>();
        }
    });
}
