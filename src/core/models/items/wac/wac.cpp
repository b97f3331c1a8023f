/*
 * Takes reported values into the item's state and sends changes back as telegrams. Reports and
 * sendOnOffCommand write the same st, speed and pump fields, so a partial change is completed from
 * the last known values.
 */
#include "models/items/wac/wac.h"

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/item_dialog_request.h"
#include "models/items/item_report.h"
#include "models/items/option_values.h"
#include "models/items/send_telegram.h"

void Wac::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, WacState &next, report::ItemKeys &keys) {
        // Handled before st, so a report with both reset and st 1 ends at 1.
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

void Wac::onClick()
{
    fullStateRequest();
    ItemDialogRequest::open(*this);
}

void Wac::sendOnOffCommand(const WacChange &change)
{
    // Stored before sending: with st 1, speed 2 and pump 0, changing only speed to 3 sends 1, 3,
    // 0.
    if (change.st)
        st = *change.st;
    if (change.speed)
        speed = *change.speed;
    if (change.pump)
        pump = *change.pump;
    sendTelegram(*this, WAC_UPDATE_OUTPUT(id, st, speed, pump));
}

void Wac::updateWithTimerCommand(int nextStatus) const
{
    sendTelegram(*this, WAC_UPDATE_OUTPUT_WITH_TIMER(id, 4, nextStatus, 60000));
}
