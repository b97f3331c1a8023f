/*
 * Condition for one detector, named by its id; unlike its sibling conditions on items, it carries
 * no hold time.
 */
#pragma once
// A fire detector reports a fire.

#include "models/scenario/smart_scenario/smart_scenario_condition.h"

class FireDetectorCondition final : public SmartScenarioCondition
{
public:
    FireDetectorCondition() : SmartScenarioCondition(14) {}

    int id = 0;

    Json toJson() const override;
    static std::shared_ptr<FireDetectorCondition> read(const Json &j);
};
