#pragma once
// Board commands of group 2: item telegrams, item states, scenes, programs and
// board identification. Every class is enciphered on the local network.

#include "models/communications/command.h"

#include <QString>

#include <functional>
#include <vector>

// Carries item telegrams ({"id", "com", ...} maps) to a board; written unchanged, in order.
class COMM_BR_SEND_TELEGRAM : public Command
{
public:
    using Command::Command;
    CommandTypes commandType() const override { return CommandTypes::COMM_BR_SEND_TELEGRAM; }
    Json toJson() const override;

    std::vector<Json> packets;
};

// Asks a board for the state of all its items (answered with a "packets" body).
class COMM_BR_GET_ALL_ITEM_STATES : public Command
{
public:
    using Command::Command;
    CommandTypes commandType() const override { return CommandTypes::COMM_BR_GET_ALL_ITEM_STATES; }
    Json toJson() const override;
};

// Runs the scene with this id (written as a JSON string).
class COMM_BR_RUN_SCENE : public Command
{
public:
    using Command::Command;
    CommandTypes commandType() const override { return CommandTypes::COMM_BR_RUN_SCENE; }
    Json toJson() const override;

    QString id;
};

// One page of a scene or program list as a board sends it: "append" 1
// continues the pages received so far, "done" 1 completes the list.
struct BridgeListPage
{
    int done = 0;
    int append = 0;
    // The raw entries in board order (a null entry stays null); the scene and
    // program models decode them.
    std::vector<Json> list;
};

// Checks one entry of a page and throws when it cannot be decoded; a failing
// entry fails the whole page.
using BridgeListEntryCheck = std::function<void(const Json &entry)>;

// Asks a board for the scenes it stores; the wire type is COMM_BR_GET_SCENES.
class COMM_BR_GET_SCENE : public Command, public BridgeListPage
{
public:
    using Command::Command;
    CommandTypes commandType() const override { return CommandTypes::COMM_BR_GET_SCENES; }
    Json toJson() const override;   // "r", "tick", "user" only
    // Requires "list" as a list; "done", "append", "total" optional integers.
    static COMM_BR_GET_SCENE fromJson(const Json &body, const BridgeListEntryCheck &check = {});
};

// The same for programs; the wire type is COMM_BR_GET_SMART_SCENES.
class COMM_BR_GET_SMART_SCENE : public Command, public BridgeListPage
{
public:
    using Command::Command;
    CommandTypes commandType() const override { return CommandTypes::COMM_BR_GET_SMART_SCENES; }
    Json toJson() const override;
    static COMM_BR_GET_SMART_SCENE fromJson(const Json &body,
                                            const BridgeListEntryCheck &check = {});
};

// Switches a program on (active 1) or off (active 0).
class COMM_BR_CHANGE_SMART_SCENE_STATE : public Command
{
public:
    using Command::Command;
    CommandTypes commandType() const override
    {
        return CommandTypes::COMM_BR_CHANGE_SMART_SCENE_STATE;
    }
    Json toJson() const override;

    // The switch of a program with text id and active state: id read as a
    // 64-bit integer (0 when it is not a number; program ids are seconds
    // since 1970 and pass 32 bits in 2038), active 1 when the state is 0, else 0.
    static COMM_BR_CHANGE_SMART_SCENE_STATE forProgram(const QString &programId, int state);

    qint64 id = 0;
    int active = 0;
};

// Makes the board with this uid identify itself.
class COMM_BR_IDENTIFY_DEVICE : public Command
{
public:
    using Command::Command;
    CommandTypes commandType() const override { return CommandTypes::COMM_BR_IDENTIFY_DEVICE; }
    Json toJson() const override;

    QString uid;
};
