#pragma once
// Group 5: the board login and keep-alive over the message brokers.

#include "models/communications/command.h"
#include "models/communications/commands/system/system_records.h"

#include <QString>

#include <optional>

// The board's confirmation that this user's broker login stays valid.
class COMM_MQTT_EXTEND_CONNECTION : public Command
{
public:
    using Command::Command;
    CommandTypes commandType() const override { return CommandTypes::COMM_MQTT_EXTEND_CONNECTION; }
    Json toJson() const override;
    // Requires "id" as an integer.
    static COMM_MQTT_EXTEND_CONNECTION fromJson(const Json &body);

    int id = 0;
};

// The board's keep-alive on its broker topics ("connType" here, "conType" in the login).
class COMM_MQTT_PING : public Command
{
public:
    using Command::Command;
    CommandTypes commandType() const override { return CommandTypes::COMM_MQTT_PING; }
    Json toJson() const override;
    // Requires "id", "dv", "uv"; "sv", "connType", "signal" default 0.
    static COMM_MQTT_PING fromJson(const Json &body);

    int id = 0;
    int dv = 0;
    int uv = 0;
    int sv = 0;
    int connType = 0;
    int signal = 0;
};

// The login of this user at a board through the brokers, and its answer.
class COMM_MQTT_LOGIN : public Command
{
public:
    using Command::Command;
    COMM_MQTT_LOGIN(int dv, int id, int uv, const QString &boardId = QString(),
                    const QString &deviceName = QString(), int sv = 0,
                    std::optional<int> r = std::nullopt, std::optional<int> tick = std::nullopt);
    CommandTypes commandType() const override { return CommandTypes::COMM_MQTT_LOGIN; }
    Json toJson() const override;
    // Every key optional; "conType" defaults to -1 and "r" to 0 (a reply
    // without "r" is a success); "time" must read as a LoginTime and is dropped.
    static COMM_MQTT_LOGIN fromJson(const Json &body);

    int id = 0;
    int dv = 0;
    int uv = 0;
    int sv = 0;
    bool ota = false;
    int conType = 2;
    QString boardId;
    QString deviceName;
    std::optional<LoginLocation> location;   // replies only; never written
};

// The board asks the client to log in again through the brokers.
class COMM_MQTT_RECONNECT : public Command
{
public:
    using Command::Command;
    CommandTypes commandType() const override { return CommandTypes::COMM_MQTT_RECONNECT; }
    Json toJson() const override;
    static COMM_MQTT_RECONNECT fromJson(const Json &body);
};
