#pragma once
// A wall key is on (st true) or off.

#include "models/scenario/smart_scenario/smart_scenario_condition.h"

class KeyCondition final : public SmartScenarioCondition, public KSTimeCondition
{
public:
    KeyCondition() : SmartScenarioCondition(5) {}

    bool st = true;
    int id = 0;

    Json toJson() const override;
    static std::shared_ptr<KeyCondition> read(const Json &j);
};
