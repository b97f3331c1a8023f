#include "services/managers/authentication_management.h"

#include "models/communications/received_command.h"

void AuthenticationManagement::handleCommand(KnxDevice &, const ReceivedCommand &command,
                                             const Json &reply, const std::optional<QHostAddress> &)
{
    try {
        switch (command.commandType()) {
        case CommandTypes::COMM_SYS_GET_TIME:
            if (onGetTime)
                onGetTime(reply);
            return;
        case CommandTypes::COMM_SYS_SET_LOCATION:
            if (onSetLocation)
                onSetLocation(reply);
            return;
        case CommandTypes::COMM_SYS_GET_INFO:
            handleGetInfoCommand(reply);
            return;
        default:
            return;
        }
    } catch (...) {
        // A reply that cannot be handled leaves everything as it was.
    }
}

void AuthenticationManagement::handleGetInfoCommand(const Json &) {}

void AuthenticationManagement::handleReconnectCommand(KnxDevice &) {}

void AuthenticationManagement::handleSearchBoardCommand(const Json &reply)
{
    if (onSearchBoard)
        onSearchBoard(reply);
}
