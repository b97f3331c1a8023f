#include "services/managers/esp_manager.h"

#include "models/communications/communication_manager.h"
#include "models/communications/received_command.h"
#include "models/knx_device.h"

#include <QDebug>

#include <exception>

void EspManager::handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply)
{
    switch (command.commandType()) {
    case CommandTypes::COMM_SYS_WIFI_INFO:
    case CommandTypes::COMM_SYS_WIFI_INFO_RESPONSE:
        try {
            const COMM_SYS_WIFI_INFO info = COMM_SYS_WIFI_INFO::fromJson(reply);
            emit wifiInfo(info, board.uid);
        } catch (const std::exception &e) {
            qWarning().noquote() << "Wi-Fi state of board" << board.uid << ":" << e.what();
        } catch (...) {
            qWarning().noquote() << "Wi-Fi state of board" << board.uid << "failed";
        }
        break;
    case CommandTypes::COMM_SYS_WIFI_CONNECT: {
        const auto r = reply.find("r");
        if (r == reply.end() || !r->is_number() || *r != 0)
            break;
        try {
            emit connected(board.uid);
        } catch (const std::exception &e) {
            qWarning().noquote() << "Wi-Fi connect listener:" << e.what();
        }
        break;
    }
    case CommandTypes::COMM_SYS_WIFI_DISCONNECT:
    case CommandTypes::COMM_SYS_WIFI_CHANGE_PASS:
        // The open Wi-Fi views refresh through wifiInfo.
        CommunicationManager::instance().send(COMM_SYS_WIFI_INFO(), &board);
        break;
    default:
        break;
    }
}
