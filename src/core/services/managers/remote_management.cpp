/*
 * Passes a captured key fob on to the learning dialog through the captured signal, and only while
 * keyFobLearning is held. Exceptions end in a logged warning, so none derived from std::exception
 * reaches the caller.
 */
#include "services/managers/remote_management.h"

#include "models/building.h"
#include "models/communications/received_command.h"
#include "models/knx_device.h"

#include <QDebug>

#include <exception>

void RemoteManagement::handleCommand(KnxDevice *board, const ReceivedCommand &command,
                                     const Json &reply)
{
    if (!board)
        return;
    try {
        switch (command.commandType()) {
        case CommandTypes::COMM_SYS_REMOTE_CAPTURED: {
            if (!keyFobLearning.isHeld()) {
                qInfo().noquote() << "captured key fob while no learning dialog waits: dropped";
                return;
            }
            // Both values are read before the signal, so a reply lacking either one emits nothing.
            const int code = json::reqInt(reply, "code");
            const int key = json::reqInt(reply, "key");
            const std::shared_ptr<Building> building = board->getBuilding();
            // A board without a building reports building id 0, so listeners must expect that
            // value.
            emit captured(building ? building->id : 0, code, key);
            break;
        }
        case CommandTypes::COMM_SYS_GET_REMOTES:
            // The learning state; nothing here acts on it.
            (void)json::optInt(reply, "learn");
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "remote reply of board" << board->uid << "dropped:" << e.what();
    }
}
