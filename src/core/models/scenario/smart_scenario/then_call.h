#pragma once
// Places a phone call to a building user.

#include "models/scenario/smart_scenario/then.h"

class ThenCall final : public Then
{
public:
    ThenCall() : Then(5) {}

    int id = 0;    // the building user
    int gsmId = 0; // the GSM module chosen in the editor; not stored

    Json toJson(const QString &programId) const override;
    static std::shared_ptr<ThenCall> read(const Json &j);
};
