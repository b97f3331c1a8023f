/*
 * Reads a heating or cooling unit's reports field by field and sends its whole setting in one
 * telegram. A FanCoilChange names only what is to differ, and sendUpdateCommand fills the rest
 * from the last reported state.
 */
#include "models/items/fan_coil/fan_coil_common_interface.h"

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"
#include "models/items/item_dialog_request.h"

#include <algorithm>
#include <cmath>

std::pair<int, int> fanCoilRules::bandAt(double value)
{
    // NaN and infinities fall back to the middle of the range, 24, which gives the band 23 to 25.
    if (!std::isfinite(value))
        value = (minTemp + maxTemp) / 2.0;
    // Adding 0.5 and flooring rounds halves upward: 22.5 becomes 23, so the band is 22 to 24.
    const int b = int(std::floor(std::clamp(value, double(minTemp), double(maxTemp)) + 0.5));
    return {b - 1, b + 1};
}

// Keeps the upper bound of the clamps below from falling under 0; std::clamp is undefined when its
// bounds are crossed.
int fanCoilRules::speedTop(int maxSpeed) { return std::max(maxSpeed, 0); }

int fanCoilRules::speedPosition(int speed, int maxSpeed) { return std::clamp(speed, 0, speedTop(maxSpeed)); }

int fanCoilRules::speedAt(double value, int maxSpeed)
{
    if (!std::isfinite(value))
        return 0;
    // Negative values are mirrored so that halves round away from zero: 2.5 gives 3, and -0.5
    // gives -1, which the clamp lifts to 0. Clamping while still a double keeps a huge value from
    // overflowing the int.
    const double rounded = value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
    return int(std::clamp(rounded, 0.0, double(speedTop(maxSpeed))));
}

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
    // Options that are present but not an object, such as a list, also give {}.
    if (options && options->is_object())
        return *options;
    return Json::object();
}

void FanCoilCommonInterface::onClick() { toggle(); }

void FanCoilCommonInterface::onLongClick()
{
    fullStateRequest();
    ItemDialogRequest::open(*this);
}

void FanCoilCommonInterface::toggle() const { sendUpdateCommand({.st = FanCoilState::st == 0 ? 1 : 0}); }

void FanCoilCommonInterface::sendUpdateCommand(const FanCoilChange &c) const
{
    // With only speed 3 set, and mode 1 and band 23 to 27 stored, this sends speed 3 beside mode
    // 1, 23 and 27.
    sendTelegram(*this, AIR_CONDITIONER_UPDATE_OUTPUT(id, c.st.has_value(), c.st.value_or(st), c.mode.value_or(mode),
                                                      c.speed.value_or(speed), c.minTemp.value_or(minTemp),
                                                      c.maxTemp.value_or(maxTemp), c.autoSpeed.value_or(autoSpeed)));
}
