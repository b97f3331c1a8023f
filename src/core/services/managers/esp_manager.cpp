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
            // A copy: the view may fill or empty the slot while it is called.
            const auto view = onWifiInfo;
            if (!view) {
                qInfo().noquote() << "Wi-Fi state of board" << board.uid << "with no view open";
                return;
            }
            view(info, board);
        } catch (const std::exception &e) {
            qWarning().noquote() << "Wi-Fi state of board" << board.uid << ":" << e.what();
        } catch (...) {
            qWarning().noquote() << "Wi-Fi state of board" << board.uid << "failed";
        }
        break;
    case CommandTypes::COMM_SYS_WIFI_CONNECT: {
        const auto r = reply.find("r");
        const auto connected = onConnected;
        if (connected && r != reply.end() && r->is_number() && *r == 0) {
            try {
                connected();
            } catch (const std::exception &e) {
                qWarning().noquote() << "Wi-Fi connect listener:" << e.what();
            }
        }
        break;
    }
    case CommandTypes::COMM_SYS_WIFI_DISCONNECT:
    case CommandTypes::COMM_SYS_WIFI_CHANGE_PASS:
        // The open Wi-Fi view refreshes through onWifiInfo.
        CommunicationManager::instance().send(COMM_SYS_WIFI_INFO(), &board);
        break;
    default:
        break;
    }
}
