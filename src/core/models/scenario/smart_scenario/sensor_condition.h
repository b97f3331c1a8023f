#pragma once
// Presence (type 3) or absence (type 4) seen by the listed motion sensors.

#include "models/scenario/smart_scenario/smart_scenario_condition.h"

#include <vector>

class SensorCondition final : public SmartScenarioCondition
{
public:
    enum { Presence = 3, Absence = 4 };
    // One listed motion sensor; not the sensor binding of the item kinds.
    struct Sensor
    {
        int id = 0;
        bool operator==(const Sensor &) const = default;
    };

    SensorCondition() : SmartScenarioCondition(Presence) {}

    std::vector<Sensor> sensors;

    Json toJson() const override;
    static std::shared_ptr<SensorCondition> read(const Json &j);
};
