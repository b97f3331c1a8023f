#pragma once
// An input module is on (st true) or off.

#include "models/scenario/smart_scenario/smart_scenario_condition.h"

class InputCondition final : public SmartScenarioCondition, public KSTimeCondition
{
public:
    InputCondition() : SmartScenarioCondition(9) {}

    bool st = true;
    int id = 0;

    Json toJson() const override;
    static std::shared_ptr<InputCondition> read(const Json &j);
};
