#pragma once
// Sets an alarm panel: activate (mode 1), deactivate (2), sound the alarm (3).

#include "models/scenario/smart_scenario/then.h"

class ThenSecurity final : public Then
{
public:
    ThenSecurity() : Then(3) {}

    int id = 0;
    int mode = 1;

    Json toJson(const QString &programId) const override;
    static std::shared_ptr<ThenSecurity> read(const Json &j);
};
