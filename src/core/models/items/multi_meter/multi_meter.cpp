#include "models/items/multi_meter/multi_meter.h"

#include "models/items/item_report.h"

void MultiMeter::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, MultiMeterState &next) {
        auto real = [&](const char *key, double &field) {
            if (auto v = report::optNumber(m, key)) {
                field = *v;
                next.notReported = false;
            }
        };
        auto integer = [&](const char *key, int &field) {
            if (auto v = report::optInt(m, key)) {
                field = *v;
                next.notReported = false;
            }
        };
        real("val", next.val);
        integer("type", next.type);
        integer("ac", next.ac);
        real("range", next.range);
        real("max", next.max);
        real("max_display", next.maxDisplay);
    });
}
