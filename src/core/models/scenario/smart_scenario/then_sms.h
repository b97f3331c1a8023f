#pragma once
// Sends a text message through the building's GSM module to a building user.

#include "models/scenario/smart_scenario/then.h"

class ThenSms final : public Then
{
public:
    ThenSms() : Then(2) {}

    QString message;
    int id = 0; // the building user

    Json toJson(const QString &programId) const override;
    static std::shared_ptr<ThenSms> read(const Json &j);
};
