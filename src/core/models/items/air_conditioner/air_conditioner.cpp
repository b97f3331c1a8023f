/*
 * Reads the unit's minimum speed from its options once the fan-coil base is constructed.
 */
#include "models/items/air_conditioner/air_conditioner.h"

#include "models/items/option_values.h"

AirConditioner::AirConditioner(const Item *plain) : FanCoilCommonInterface(plain)
{
    minSpeed = json::optInt(itemOptions::orEmpty(*this), "min_speed", 0);
}
