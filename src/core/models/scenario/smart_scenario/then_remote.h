#pragma once
// Sends a remote's key code through the transmitter item the code names.

#include "models/scenario/smart_scenario/then.h"

#include <memory>

class SEND_IR_KEY_CODE;

class ThenRemote final : public Then
{
public:
    ThenRemote() : Then(7) {}

    QString remoteId;
    QString remoteName;
    QString remoteButtonName;
    // The key code (SEND_IR_KEY_CODE_COMMAND); none until a key is chosen.
    std::shared_ptr<const SEND_IR_KEY_CODE> command;

    // Throws JsonWriteError without a command.
    Json toJson(const QString &programId) const override;
    static std::shared_ptr<ThenRemote> read(const Json &j);
};

// An action as the views read it: its file form; for a remote action whose
// key code is not chosen yet (it has no file form) its fields with "command"
// null. Any other failure to write is thrown on.
Json actionViewJson(const Then &action, const QString &programId);
