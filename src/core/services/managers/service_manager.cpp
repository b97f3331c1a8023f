/*
 * Owns the handlers of board replies and passes each reply, through the BoardReplies entry points,
 * to the handler of its family. Item event logs go another way: they leave as the logsReceived
 * signal, and whoever is connected takes them. Except for RemoteManagement, the handlers are built
 * on the one session given to the constructor.
 */
#include "services/managers/service_manager.h"

#include "models/communications/received_command.h"
#include "logger/log_manager.h"

#include <QDebug>
#include <QMetaMethod>

#include <exception>

// ----- ServiceManager -----

ServiceManager::ServiceManager(Session &session) : m_session(session)
{
    // Must run before the connect below: reset() ends by dropping the listeners of logsReceived
    // and would take the log manager off again.
    reset();
    // The board router hands the main board's log replies to a log manager.
    connect(this, &ServiceManager::logsReceived, this, &LogManager::routeReply);
}

void ServiceManager::reset()
{
    authenticationManagement = std::make_unique<AuthenticationManagement>(m_session);
    scenarioManagement = std::make_unique<ScenarioManagement>(m_session);
    // Built from *scenarioManagement, so that handler has to exist first.
    scenarioService = std::make_unique<ScenarioService>(m_session, *scenarioManagement);
    gsmManagement = std::make_unique<GsmManagement>(m_session);
    espManager = std::make_unique<EspManager>(m_session);
    serviceFileExplorer = std::make_unique<ServiceFileExplorer>(m_session);
    remoteManagement = std::make_unique<RemoteManagement>();
    bluetoothRequests = std::make_unique<BluetoothRequests>(m_session);
    // The null receiver and method match every connection of this signal, so after a later reset()
    // filesLogs() is false until something connects again.
    disconnect(this, &ServiceManager::logsReceived, nullptr, nullptr);
}

bool ServiceManager::filesLogs() const
{
    // Asks Qt for the live connections instead of keeping a flag, so the answer follows each
    // connect and disconnect.
    return isSignalConnected(QMetaMethod::fromSignal(&ServiceManager::logsReceived));
}

void ServiceManager::bluetoothRequest(const std::shared_ptr<KnxDevice> &board, const std::string &body)
{
    bluetoothRequests->handleRequest(board, body);
}

void ServiceManager::authenticationReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply)
{
    authenticationManagement->handleCommand(board, command, reply);
}

void ServiceManager::logReply(Building *building, const ReceivedCommand &command, const Json &reply)
{
    emit logsReceived(building, command, reply);
}

void ServiceManager::fileExplorerReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply)
{
    serviceFileExplorer->handleCommand(board, command, reply);
}

void ServiceManager::wifiReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply)
{
    espManager->handleCommand(board, command, reply);
}

void ServiceManager::scenarioReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply)
{
    scenarioManagement->handleCommand(board, command, reply);
}

void ServiceManager::remoteReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply)
{
    remoteManagement->handleCommand(&board, command, reply);
}

void ServiceManager::gsmReply(KnxDevice &board, const ReceivedCommand &command, const Json &reply)
{
    gsmManagement->handleCommand(board, command, reply);
}
