#include "services/managers/service_manager.h"

#include "models/communications/received_command.h"
#include "services/managers/building_message_handlers.h"
#include "logger/log_manager.h"

#include <QDebug>
#include <QMetaMethod>

#include <exception>

// ----- ServiceManager -----

ServiceManager::ServiceManager(Session &session) : m_session(session)
{
    reset();
    // The board router hands the main board's log replies to a log manager.
    connect(this, &ServiceManager::logsReceived, this, &LogManager::routeReply);
    // The building hands the main board's remote and GSM replies over here.
    if (!BuildingMessageHandlers::remoteManagement)
        BuildingMessageHandlers::remoteManagement = [](KnxDevice &board, const ReceivedCommand &c,
                                                       const Json &body) {
            ServiceManager::instance().remoteManagement->handleCommand(&board, c, body);
        };
    if (!BuildingMessageHandlers::gsmManagement)
        BuildingMessageHandlers::gsmManagement = [](KnxDevice &board, const ReceivedCommand &c,
                                                    const Json &body) {
            ServiceManager::instance().gsmManagement->handleCommand(board, c, body);
        };
}

void ServiceManager::reset()
{
    authenticationManagement = std::make_unique<AuthenticationManagement>(m_session);
    scenarioManagement = std::make_unique<ScenarioManagement>(m_session);
    gsmManagement = std::make_unique<GsmManagement>(m_session);
    espManager = std::make_unique<EspManager>(m_session);
    serviceFileExplorer = std::make_unique<ServiceFileExplorer>(m_session);
    remoteManagement = std::make_unique<RemoteManagement>();
    bluetoothRequests = std::make_unique<BluetoothRequests>(m_session);
    disconnect(this, &ServiceManager::logsReceived, nullptr, nullptr);
}

bool ServiceManager::filesLogs() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ServiceManager::logsReceived));
}
