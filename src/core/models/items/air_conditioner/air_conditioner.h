#pragma once
// An air conditioner driven as a fan-coil unit. Its options may carry
// "min_speed", which must be an integer; nothing uses it yet.

#include "models/items/fan_coil/fan_coil_common_interface.h"

class AirConditioner : public FanCoilCommonInterface
{
public:
    // Throws JsonReadError when the options' "min_speed" is present and no integer.
    explicit AirConditioner(const Item *plain);

    int minSpeed = 0; // options "min_speed", 0 when missing
};
