#pragma once
// An alarm panel is activated (mode 1), deactivated (2) or sounding (3).

#include "models/scenario/smart_scenario/smart_scenario_condition.h"

class SecurityCondition final : public SmartScenarioCondition
{
public:
    SecurityCondition() : SmartScenarioCondition(6) {}

    int id = 0;
    int mode = 1;

    Json toJson() const override;
    static std::shared_ptr<SecurityCondition> read(const Json &j);
};
