#pragma once
// Runs a scene of the building.

#include "models/scenario/smart_scenario/then.h"

class ThenScenario final : public Then
{
public:
    ThenScenario() : Then(1) {}

    QString id; // the scene id

    Json toJson(const QString &programId) const override;
    // Keeps the "type" it was read with.
    static std::shared_ptr<ThenScenario> read(const Json &j);
};
