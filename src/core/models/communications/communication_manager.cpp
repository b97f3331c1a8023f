#include "models/communications/communication_manager.h"

#include <QDebug>

#include <exception>

CommunicationManager &CommunicationManager::instance()
{
    static CommunicationManager manager;
    return manager;
}

void CommunicationManager::send(const Command &command, KnxDevice *device,
                                std::optional<ConnectionMode> forced)
{
    if (!m_sink) {
        qInfo().noquote() << "no transport:"
                          << commandTypeName(command.commandType()) << "not sent";
        return;
    }
    try {
        m_sink(command, device, forced);
    } catch (const std::exception &e) {
        qWarning().noquote() << "send failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << "send failed";
    }
}
