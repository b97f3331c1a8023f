#pragma once
// An on/off item is on (st 1) or off (any other value).

#include "models/scenario/smart_scenario/smart_scenario_condition.h"

class ItemCondition final : public SmartScenarioCondition, public KSTimeCondition
{
public:
    ItemCondition() : SmartScenarioCondition(7) {}

    int id = 0;
    int st = 0;

    Json toJson() const override;
    static std::shared_ptr<ItemCondition> read(const Json &j);
};
