/*
 * Carries each command through a fixed chain in send(): the scene recorder may take it, a sink may
 * replace the rest, and only then does a connection mode choose sendLocal, sendBroker, both or
 * neither. The local path also filters what may go to a board whose address is the broadcast
 * address, while the broker path has no such filter. Standard exceptions raised along the way are
 * printed and end there, so callers never learn of a failure.
 */
#include "models/communications/communication_manager.h"

#include "constants/app_config.h"
#include "models/communications/local_udp.h"
#include "models/knx_device.h"

#include <QDebug>
#include <QHostAddress>

#include <exception>


// The local transport exists from the start, while the broker pointer stays null until
// setMqttServer, so each use of it needs a null check.
CommunicationManager::CommunicationManager(AppConfig &settings, AccountServices &session)
    : m_settings(settings), m_localUDP(std::make_unique<LocalUDP>(settings, session))
{
}

LocalUDP &CommunicationManager::localUDP() { return *m_localUDP; }

// Destroys the transport held before, so a pointer taken earlier from mqttServer() must not be
// used afterwards.
void CommunicationManager::setMqttServer(std::unique_ptr<Communication> server)
{
    m_mqttServer = std::move(server);
}

void CommunicationManager::setRecorder(std::unique_ptr<TelegramRecorder> recorder)
{
    m_recorder = std::move(recorder);
}

void CommunicationManager::initReceiver() { m_localUDP->initReceiver(); }

// onDone runs on the caller's stack as soon as initialize() returns, not from a later event.
void CommunicationManager::prepareMqtt(std::function<void()> onDone)
{
    if (m_mqttServer)
        m_mqttServer->initialize();
    if (onDone)
        onDone();
}

void CommunicationManager::stopListening()
{
    m_localUDP->stopListening();
    if (m_mqttServer)
        m_mqttServer->stopListening();
}

bool CommunicationManager::passesBroadcastFilter(CommandTypes type, bool forced)
{
    switch (type) {
    case CommandTypes::COMM_SYS_GET_INFO:
    case CommandTypes::COMM_SYS_LOGIN:
        return true;
    case CommandTypes::COMM_SEARCH_BOARD:
        return forced;
    default:
        return false;
    }
}

void CommunicationManager::send(const Command &command, KnxDevice *device,
                                std::optional<ConnectionMode> forced)
{
    // Their answers set other boards' addresses: only one we asked for counts.
    if (device
        && (command.commandType() == CommandTypes::COMM_SYS_NET_DEVICES
            || command.commandType() == CommandTypes::COMM_SYS_DEVICES_INFO))
        device->noteAsked(command.commandType());
    // A scene being recorded takes item telegrams before any wire (or a
    // test's sink standing for one) sees them.
    if (device && m_recorder && command.commandType() == CommandTypes::COMM_BR_SEND_TELEGRAM) {
        // If reading the packets or the recorder throws, the telegram is not lost: control goes on
        // to the normal sending below.
        try {
            std::vector<Json> packets;
            const Json body = command.toJson();
            if (const auto it = body.find("packets"); it != body.end() && it->is_array())
                packets.assign(it->begin(), it->end());
            // One answer covers the whole command: true withholds all its packets. A body without
            // a "packets" array still reaches the recorder, with an empty list.
            if (m_recorder->takeTelegrams(*device, packets))
                return;
        } catch (const std::exception &e) {
            qWarning().noquote() << "telegram not recorded:" << e.what();
        }
    }
    // Comes before the null check, so a sink also sees commands without a board, and gets the
    // forced mode as the caller gave it.
    if (m_sink) {
        try {
            m_sink(command, device, forced);
        } catch (const std::exception &e) {
            qWarning().noquote() << "send failed:" << e.what();
        }
        return;
    }
    if (!device) {
        qWarning().noquote() << "no board:" << commandTypeName(command.commandType()) << "not sent";
        return;
    }
    try {
        // No forced mode, NotConnected and Blocked all fall through to the board's own mode; a
        // forced Wire sends nothing.
        switch (forced.value_or(ConnectionMode::NotConnected)) {
        case ConnectionMode::Local:
            sendLocal(command, *device, true);
            return;
        case ConnectionMode::Internet:
            sendBroker(command, *device);
            return;
        case ConnectionMode::Wire:
            return;
        case ConnectionMode::NotConnected:
        case ConnectionMode::Blocked:
            break;
        }
        switch (device->connectionMode()) {
        case ConnectionMode::Local:
            sendLocal(command, *device, false);
            return;
        case ConnectionMode::Internet:
            sendBroker(command, *device);
            return;
        case ConnectionMode::Blocked:
        case ConnectionMode::NotConnected:
            // A local send stopped by the broadcast filter merely returns, so the broker still
            // gets the command.
            sendLocal(command, *device, false);
            sendBroker(command, *device);
            return;
        case ConnectionMode::Wire:
            return;
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "send of" << commandTypeName(command.commandType())
                             << "failed:" << e.what();
    }
}

void CommunicationManager::sendLocal(const Command &command, KnxDevice &device, bool forced)
{
    if (atBroadcastAddress(device) && !passesBroadcastFilter(command.commandType(), forced))
        return;
    m_localUDP->send(command, device);
}

bool CommunicationManager::atBroadcastAddress(const KnxDevice &device)
{
    const std::optional<QHostAddress> &ip = device.ip();
    if (!ip || ip->isNull())
        return false; // unknown: the transport uses its fallback addresses
    // The flag marks the first read, since an empty setting would otherwise look already cached.
    if (!m_broadcastRead || m_broadcastText != m_settings.boardBroadcastAddress) {
        m_broadcastText = m_settings.boardBroadcastAddress;
        m_broadcast = QHostAddress(m_broadcastText);
        m_broadcastRead = true;
    }
    return !m_broadcast.isNull() && ip->isEqual(m_broadcast, QHostAddress::TolerantConversion);
}

void CommunicationManager::sendBroker(const Command &command, KnxDevice &device)
{
    if (!m_mqttServer) {
        qDebug().noquote() << "no broker transport:" << commandTypeName(command.commandType())
                           << "not sent through a broker";
        return;
    }
    m_mqttServer->send(command, device);
}
