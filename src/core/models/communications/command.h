#pragma once
// Base of every message exchanged with a board. Each subclass is named after
// its wire command, knows its CommandTypes value and writes its body with the
// keys in the order the board reads them. Replies get a static fromJson that
// throws JsonReadError when a required key is missing or of another type.

#include "constants/json.h"
#include "models/communications/command_types.h"

#include <optional>

class Command
{
public:
    // r defaults to -1 (no result yet), tick to 0, user to 0: the link that
    // sends a command speaks for its own account (toJsonFor), so a command
    // built before sign-in or for another session carries no stale id.
    explicit Command(std::optional<int> r = std::nullopt, std::optional<int> tick = std::nullopt);
    virtual ~Command() = default;

    virtual CommandTypes commandType() const = 0;
    virtual Json toJson() const = 0;
    // The body as sent on behalf of account `user`: its "user" key, where the
    // command has one, carries that id in place.
    Json toJsonFor(int user) const;
    // Whether the frame of this command on the local network is enciphered.
    virtual bool encrypted() const { return true; }

    int r = -1;
    int tick = 0;
    int user = 0;

protected:
    // "r", "tick", "user" in the order most bodies end with.
    void writeCommon(Json &body) const;
    // Reads "r" (missing: -1) and "tick" (missing: 0) of a reply body.
    void readCommon(const Json &body);
};

// Abstract base of the system family; no fields of its own.
class COM_SYS : public Command
{
public:
    using Command::Command;
};

// How a board is reached at the moment.
enum class ConnectionMode { Local, Internet, Wire, NotConnected, Blocked };

// Codes of the cloud's push messages ("command" of a push message).
enum class ServerCommandTypes { Tickets, Notifications, GuestLoginConfirmation, NewQrCode,
                                AdminConfirmation, AppSyncRequest };
int serverCommandCode(ServerCommandTypes type);
std::optional<ServerCommandTypes> serverCommandFromCode(int code);

// How a board hardware version talks to the network.
enum class VersionCommunicationMode { ip, modbus, both };
// "communication_mode" of a version record; missing or unknown is `both`.
VersionCommunicationMode versionCommunicationModeFromName(const QString &name);

// The board clock reported in login replies. Missing or null keys read 0.
struct LoginTime
{
    int sync = 0, valid = 0, year = 0, month = 0, date = 0, day = 0, hour = 0, minutes = 0,
        seconds = 0;
    static LoginTime fromJson(const Json &j);
    Json toJson() const;
};

// One network of a board's Wi-Fi list; every key is required.
struct WifiItem
{
    bool isSecure = false;
    QString ssid;
    int signal = 0;
    static WifiItem fromJson(const Json &j);
    Json toJson() const;
};
