#include "models/communications/communication_manager.h"

#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/local_udp.h"
#include "models/item.h"
#include "models/knx_device.h"

#include <QDebug>
#include <QHostAddress>

#include <algorithm>
#include <exception>

namespace {

bool sameTelegram(const Json &a, const Json &b)
{
    auto field = [](const Json &p, const char *key) -> const Json * {
        auto it = p.find(key);
        return it == p.end() ? nullptr : &*it;
    };
    const Json *aId = field(a, "id"), *bId = field(b, "id");
    const Json *aCom = field(a, "com"), *bCom = field(b, "com");
    return aId && bId && aCom && bCom && *aId == *bId && *aCom == *bCom;
}

} // namespace

CommunicationManager::CommunicationManager(AppConfig &settings, AccountServices &session)
    : m_settings(settings), m_localUDP(std::make_unique<LocalUDP>(settings, session))
{
}

LocalUDP &CommunicationManager::localUDP() { return *m_localUDP; }

void CommunicationManager::setMqttServer(std::unique_ptr<Communication> server)
{
    m_mqttServer = std::move(server);
}

void CommunicationManager::initReceiver() { m_localUDP->initReceiver(); }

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
        const CommandTypes type = command.commandType();
        if (type == CommandTypes::COMM_BR_SEND_TELEGRAM) {
            const std::shared_ptr<Building> building = device->getBuilding();
            if (building && building->scenarioMode) {
                std::vector<Json> packets;
                const Json body = command.toJson();
                if (const auto it = body.find("packets"); it != body.end() && it->is_array())
                    packets.assign(it->begin(), it->end());
                recordPackets(*building, packets, *device);
                emit sceneStepsRecorded(*building, packets, *device);
                return;
            }
        }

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

void CommunicationManager::recordPackets(Building &building, const std::vector<Json> &packets,
                                         KnxDevice &)
{
    if (!building.currentScenario.is_object())
        building.currentScenario = Json::object();
    Json &recorded = building.currentScenario["packets"];
    if (!recorded.is_array())
        recorded = Json::array();
    for (const Json &packet : packets) {
        if (!packet.is_object())
            continue;
        if (!packet.contains("remoteId")) {
            Json kept = Json::array();
            for (const Json &earlier : recorded)
                if (!sameTelegram(earlier, packet))
                    kept.push_back(earlier);
            recorded = std::move(kept);
        }
        recorded.push_back(packet);
        // The tile shows the recorded state.
        if (const auto id = packet.find("id"); id != packet.end() && id->is_number_integer()) {
            const int itemId = id->get<int>();
            for (const std::shared_ptr<Item> &item : building.items) {
                if (item && item->id == itemId) {
                    try {
                        item->onUpdateItem(packet);
                    } catch (const std::exception &e) {
                        qWarning().noquote() << "item" << itemId << "cannot show the recorded step:"
                                             << e.what();
                    }
                }
            }
        }
    }
}
