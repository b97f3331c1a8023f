/*
 * Opens the range meter's dialog, sends the window settings chosen there and takes in reports.
 * Sending does not touch the item's state, so new settings show up in it once a report brings
 * them.
 */
#include "models/items/range_meter/range_meter.h"

#include "models/communications/commands/telegrams/meter_telegrams.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"
#include "models/items/item_dialog_request.h"

#include <algorithm>
#include <cmath>

void RangeMeter::onClick() { ItemDialogRequest::open(*this); }

void RangeMeter::sendOptionsCommand(bool autoSpacing, bool output, int timeout, double min, double max) const
{
    auto whole = [](double v) {
        // A slider value outside int (or not a number) never reaches a board.
        if (!std::isfinite(v))
            return 0;
        // The clamp comes before the cast because converting a double beyond int's range is
        // undefined in C++. 12.9 becomes 12 and 5e12 becomes 1000000000.
        return int(std::trunc(std::clamp(v, -1e9, 1e9)));
    };
    sendTelegram(*this, RANGE_METER_UPDATE_OPTIONS(id, whole(min), whole(max), autoSpacing, output, timeout));
}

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
        // Looked up by hand because null has a meaning here: it switches autoSpacing off, while a
        // missing key or a text leaves it unchanged.
        if (auto it = m.find("auto"); it != m.end()) {
            if (it->is_null())
                next.autoSpacing = false;
            else if (it->is_boolean())
                next.autoSpacing = it->get<bool>();
        }
    });
}
