#pragma once
// A multimeter's value (current, voltage or power) below `value1`, above it,
// or between `value1` and `value2`.

#include "models/scenario/smart_scenario/smart_scenario_condition.h"

class MultiMeterCondition final : public SmartScenarioCondition, public KSTimeCondition
{
public:
    enum Compare { Less = 0, More = 1, Between = 2 };

    MultiMeterCondition() : SmartScenarioCondition(13) {}

    int compare = Less;
    double value1 = 0.0;
    double value2 = 0.0;
    int id = 0;

    Json toJson() const override;
    static std::shared_ptr<MultiMeterCondition> read(const Json &j);
};
