#include "services/managers/remote_management.h"

#include "models/communications/received_command.h"

void RemoteManagement::handleCommand(KnxDevice *board, const ReceivedCommand &command,
                                     const Json &reply)
{
    if (board && command.commandType() == CommandTypes::COMM_SYS_REMOTE_CAPTURED && onCaptured)
        onCaptured(reply);
}
