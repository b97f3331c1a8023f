#pragma once
// Groups 6 and 7: finding boards and wall touch panels on the local network.
// Both go in clear and carry no "r", "tick" or "user".

#include "models/communications/command.h"

#include <QString>

#include <optional>

// Asks every board on the local network to announce itself; the body is {}.
class COMM_SEARCH_BOARD : public Command
{
public:
    using Command::Command;
    CommandTypes commandType() const override { return CommandTypes::COMM_SEARCH_BOARD; }
    Json toJson() const override { return Json::object(); }
    bool encrypted() const override { return false; }
};

// The exchange between an administrator's client and a wall touch panel.
class COMM_TP_FIND : public Command
{
public:
    explicit COMM_TP_FIND(const QString &uid = QString());
    CommandTypes commandType() const override { return CommandTypes::COMM_TP_FIND; }
    // "uid", then each optional field that is set, in declaration order.
    Json toJson() const override;
    bool encrypted() const override { return false; }
    // Requires "uid" as text; each optional key absent stays unset.
    static COMM_TP_FIND fromJson(const Json &body);

    QString uid;
    std::optional<bool> fromTP;
    std::optional<bool> fromMaster;
    std::optional<bool> forceUpdate;
    std::optional<int> version;
    std::optional<int> port;
};
