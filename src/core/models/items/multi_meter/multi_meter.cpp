/*
 * Turns a board's reports into the meter's state and an administrator's changes into a
 * configuration telegram. The label, needle position, colour and scale are worked out from the
 * state on each call, so nothing derived can go stale. Sending a configuration leaves the state
 * alone; new values show once a report brings them.
 */
#include "models/items/multi_meter/multi_meter.h"

#include "models/building.h"
#include "models/items/item_report.h"
#include "models/items/meters/meter_rules.h"
#include "models/items/send_telegram.h"
#include "models/items/item_dialog_request.h"

QString MultiMeterState::prefix() const { return MeterRules::multiMeterPrefix(type, ac); }
QString MultiMeterState::label() const { return MeterRules::multiMeterLabel(val, type, ac); }
double MultiMeterState::gaugeFraction() const { return MeterRules::gaugeFraction(val, maxDisplay); }
QString MultiMeterState::colourRole() const { return MeterRules::multiMeterColourRole(type); }
QStringList MultiMeterState::scaleLabels() const { return MeterRules::gaugeScaleLabels(maxDisplay); }

void MultiMeter::onClick() { fullStateRequest(); }

bool MultiMeter::mayConfigure() const
{
    // A meter without a building has no administrators, so the answer is false.
    const std::shared_ptr<Building> building = getBuilding();
    return building && building->isAdmin;
}

void MultiMeter::onLongClick()
{
    // Never on values the board has not confirmed.
    if (mayConfigure() && !notReported)
        ItemDialogRequest::open(*this);
}

void MultiMeter::sendUpdateConfig(const MultiMeterConfig &c) const
{
    Json packet = Json::object();
    packet["id"] = id;
    packet["com"] = 1;
    // Settings left out fall back to the meter's own: a change of max alone still sends the
    // present type, ac, range and max_display.
    packet["type"] = c.type.value_or(type);
    packet["ac"] = c.ac.value_or(ac);
    packet["range"] = c.range.value_or(range);
    packet["max"] = c.max.value_or(max);
    packet["max_display"] = c.maxDisplay.value_or(maxDisplay);
    sendTelegram(*this, packet);
}

void MultiMeter::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    // A report may carry some of the keys: the other fields keep their values, and one accepted
    // key is enough to clear notReported, which onLongClick waits for.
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
