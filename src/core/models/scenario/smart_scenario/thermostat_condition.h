#pragma once
// A thermostat's temperature (type 10) or humidity (type 11) compared with
// one value or a range. Both pairs are kept whatever the type.

#include "models/scenario/smart_scenario/smart_scenario_condition.h"

class ThermostatCondition final : public SmartScenarioCondition, public KSTimeCondition
{
public:
    enum { Temperature = 10, Humidity = 11 };
    enum Compare { Equal = 0, Less = 1, More = 2, Between = 3 };

    ThermostatCondition() : SmartScenarioCondition(Temperature) {}

    int id = 0;
    int compare = Equal;
    double temp1 = 20.0;
    double temp2 = 30.0;
    double hum1 = 60.0;
    double hum2 = 70.0;

    Json toJson() const override;
    static std::shared_ptr<ThermostatCondition> read(const Json &j);
};
