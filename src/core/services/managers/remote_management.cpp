#include "services/managers/remote_management.h"

#include "models/communications/received_command.h"

#include <stdexcept>

void RemoteManagement::handleCommand(KnxDevice *board, const ReceivedCommand &command,
                                     const Json &reply)
{
    if (!board)
        return;
    switch (command.commandType()) {
    case CommandTypes::COMM_SYS_REMOTE_CAPTURED: {
        // A copy: the dialog may close (and empty the slot) while it is called.
        const auto captured = onCaptured;
        if (!captured)
            throw std::runtime_error("captured key fob while no remote-add dialog waits");
        captured(reply);
        break;
    }
    case CommandTypes::COMM_SYS_GET_REMOTES:
        // The learning state; nothing here acts on it.
        (void)json::optInt(reply, "learn");
        break;
    default:
        break;
    }
}
