#pragma once
// A thermostatic controller unit; the fan-coil model without additions.

#include "models/items/fan_coil/fan_coil_common_interface.h"

class ThermostaticController : public FanCoilCommonInterface
{
public:
    explicit ThermostaticController(const Item *plain) : FanCoilCommonInterface(plain) {}
};
