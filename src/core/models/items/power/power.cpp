/*
 * Sends the voltage manager's read and limit telegrams and takes in its reports. Setting a limit
 * leaves the item's own high and low as they are; they follow when a report carries them.
 */
#include "models/items/power/power.h"

#include "models/communications/commands/telegrams/meter_telegrams.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"

void Power::sendRequestStatusCommand() const { sendTelegram(*this, VOLTAGE_READ_REQUEST(id)); }
void Power::setHighLimit(int high) const { sendTelegram(*this, SET_HIGH_VOLTAGE::forLimit(id, high)); }
void Power::setLowLimit(int low) const { sendTelegram(*this, SET_LOW_VOLTAGE::forLimit(id, low)); }

#include <QDebug>

void Power::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    // A key that yields no value leaves its field in `next` unchanged, so a report may carry only
    // some of them.
    const bool taken = report::commit(*this, data, [](const Json &m, PowerState &next) {
        report::checkInt(m, "state");
        if (auto v = report::optInt(m, "line"))
            next.line = *v;
        if (auto v = report::optNumber(m, "main"))
            next.main = *v;
        if (auto v = report::optNumber(m, "backup"))
            next.backup = *v;
        (void)report::optNumber(m, "battery");
        if (auto v = report::optInt(m, "powerInUse"))
            next.powerInUse = *v;
        if (auto v = report::optInt(m, "high"))
            next.high = *v;
        if (auto v = report::optInt(m, "low"))
            next.low = *v;
    });
    // The values are taken whether or not a dialog is open; only the signal depends on it.
    if (taken && dialogOpen())
        emit stateChanged();
}
