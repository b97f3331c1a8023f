#pragma once
// A light meter reads more (biggerThan) or less than `lux` percent.

#include "models/scenario/smart_scenario/smart_scenario_condition.h"

class LuxCondition final : public SmartScenarioCondition, public KSTimeCondition
{
public:
    LuxCondition() : SmartScenarioCondition(12) {}

    bool biggerThan = true;
    int lux = 0;
    int id = 0;

    Json toJson() const override;
    static std::shared_ptr<LuxCondition> read(const Json &j);
};
