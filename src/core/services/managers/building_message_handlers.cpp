/*
 * Forwards each reply to the std::function held in a static slot, which the whole program shares.
 * The test before each call matters because calling an empty std::function throws; whatever an
 * installed handler throws passes on to the caller.
 */
#include "services/managers/building_message_handlers.h"

#include "models/communications/received_command.h"

#include <QDebug>

void BuildingMessageHandlers::handleRemote(KnxDevice &board, const ReceivedCommand &command,
                                           const Json &body)
{
    if (remoteManagement)
        remoteManagement(board, command, body);
    else
        qInfo().noquote() << "remote reply not handled:" << commandTypeName(command.commandType());
}

void BuildingMessageHandlers::handleGsm(KnxDevice &board, const ReceivedCommand &command,
                                        const Json &body)
{
    if (gsmManagement)
        gsmManagement(board, command, body);
    else
        qInfo().noquote() << "GSM reply not handled:" << commandTypeName(command.commandType());
}
