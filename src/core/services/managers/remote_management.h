#pragma once

#include "constants/json.h"

#include <functional>

class Building;
class KnxDevice;
class ReceivedCommand;

// Key-fob learning at the alarm panel.
class RemoteManagement
{
public:
    virtual ~RemoteManagement() = default;

    // The remote-add dialog's slot: a captured key fob's whole reply ("code",
    // "key"). The dialog puts a callback that does nothing here when it closes.
    std::function<void(const Json &reply)> onCaptured;

    // board: the building's main board, absent when there is none (then
    // nothing happens). COMM_SYS_REMOTE_CAPTURED goes to onCaptured; with the
    // slot empty it throws (the caller ignores it, the capture is dropped).
    // COMM_SYS_GET_REMOTES is only read; the other remote replies do nothing.
    virtual void handleCommand(KnxDevice *board, const ReceivedCommand &command, const Json &reply);
};
