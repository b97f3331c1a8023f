#pragma once
// A key code captured from a remote reaches a transmitter (a trigger only).

#include "models/scenario/smart_scenario/smart_scenario_condition.h"

#include <vector>

class RemoteCondition final : public SmartScenarioCondition
{
public:
    RemoteCondition() : SmartScenarioCondition(8) {}

    int remoteId = 0; // kept as read, never set here
    std::vector<int> data;

    Json toJson() const override;
    static std::shared_ptr<RemoteCondition> read(const Json &j);
};
