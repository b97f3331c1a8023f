#include "models/items/lux_meter/lux_meter.h"

#include "models/items/item_report.h"

void LuxMeter::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const Json &m = report::map(data);
    if (auto it = m.find("lux"); it != m.end() && it->is_number_integer())
        lux = it->get<int>();
    if (auto it = m.find("offset"); it != m.end() && it->is_number_integer())
        offset = it->get<int>();
    updateViews();
}
