/*
 * Turns Wi-Fi replies into signals that carry the board's uid, or into a fresh state query whose
 * answer comes back through the same switch and ends in wifiInfo. Other command types are ignored.
 */
#include "services/managers/esp_manager.h"

#include "models/communications/communication_manager.h"
#include "models/communications/received_command.h"
#include "models/knx_device.h"
#include "services/session.h"

#include <QDebug>

#include <exception>
#include <optional>

namespace {

// Catches the decoding failure here, so a malformed state is logged and emits nothing.
std::optional<COMM_SYS_WIFI_INFO> readWifiInfo(const Json &reply, const KnxDevice &board)
{
    try {
        return COMM_SYS_WIFI_INFO::fromJson(reply);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Wi-Fi state of board" << board.uid << ":" << e.what();
        return std::nullopt;
    }
}

} // namespace

void EspManager::handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply)
{
    switch (command.commandType()) {
    case CommandTypes::COMM_SYS_WIFI_INFO:
    case CommandTypes::COMM_SYS_WIFI_INFO_RESPONSE:
        if (const std::optional<COMM_SYS_WIFI_INFO> info = readWifiInfo(reply, board))
            emit wifiInfo(*info, board.uid);
        break;
    case CommandTypes::COMM_SYS_WIFI_CONNECT: {
        const auto r = reply.find("r");
        // The tests run in this order because the iterator must be valid before it is read. A
        // reply without "r", or with "r" 1, emits nothing.
        if (r == reply.end() || !r->is_number() || *r != 0)
            break;
        emit connected(board.uid);
        break;
    }
    case CommandTypes::COMM_SYS_WIFI_DISCONNECT:
    case CommandTypes::COMM_SYS_WIFI_CHANGE_PASS:
        // The open Wi-Fi views refresh through wifiInfo.
        m_session.links().send(COMM_SYS_WIFI_INFO(), &board);
        break;
    default:
        break;
    }
}
