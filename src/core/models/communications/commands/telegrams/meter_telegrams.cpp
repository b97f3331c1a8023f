/*
 * Builds the packets for voltage readings, voltage limits and range meter settings. A limit can be
 * given as an absolute voltage through forLimit(), which converts it to the distance that the
 * constructor and toJson() work with.
 */
#include "models/communications/commands/telegrams/meter_telegrams.h"

#include <cstdlib>

using T = TelegramCommandTypes;

namespace {
// Both limits are measured from this value, so changing it shifts the upper and the lower one
// together.
constexpr int kMainsVolt = 220;
}

VOLTAGE_READ_REQUEST::VOLTAGE_READ_REQUEST(int itemId)
    : TelegramCommand(itemId, T::VOLTAGE_READ_REQUEST)
{
}

Json VOLTAGE_READ_REQUEST::toJson() const { return head(); }

SET_HIGH_VOLTAGE::SET_HIGH_VOLTAGE(int itemId, int volt_)
    : TelegramCommand(itemId, T::SET_HIGH_VOLTAGE), volt(volt_)
{
}

SET_HIGH_VOLTAGE SET_HIGH_VOLTAGE::forLimit(int itemId, int high)
{
    // A limit of 250 gives 30. The constructor expects this distance, not the limit itself.
    return SET_HIGH_VOLTAGE(itemId, std::abs(high - kMainsVolt));
}

Json SET_HIGH_VOLTAGE::toJson() const
{
    Json j = head();
    j["volt"] = volt;
    return j;
}

SET_LOW_VOLTAGE::SET_LOW_VOLTAGE(int itemId, int volt_)
    : TelegramCommand(itemId, T::SET_LOW_VOLTAGE), volt(volt_)
{
}

SET_LOW_VOLTAGE SET_LOW_VOLTAGE::forLimit(int itemId, int low)
{
    // A limit of 180 gives 40; the sign is dropped, and the command code tells which side is
    // meant.
    return SET_LOW_VOLTAGE(itemId, std::abs(kMainsVolt - low));
}

Json SET_LOW_VOLTAGE::toJson() const
{
    Json j = head();
    j["volt"] = volt;
    return j;
}

RANGE_METER_UPDATE_OPTIONS::RANGE_METER_UPDATE_OPTIONS(int itemId, int min_, int max_,
                                                       bool autoSpacing_, bool output_,
                                                       int timeout_)
    : TelegramCommand(itemId, T::UPDATE_OPTIONS), min(min_), max(max_), autoSpacing(autoSpacing_),
      output(output_), timeout(timeout_)
{
}

Json RANGE_METER_UPDATE_OPTIONS::toJson() const
{
    Json j = head();
    j["min"] = min;
    j["max"] = max;
    j["auto"] = autoSpacing;
    j["output"] = output;
    j["timeout"] = timeout;
    return j;
}
