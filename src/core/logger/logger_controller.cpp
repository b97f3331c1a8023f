/*
 * Keeps log entries in memory and calls back those who show them. Each add appends, trims and then
 * runs update, which calls the listeners in handle order. Handles come from a counter and are not
 * handed out again, so a stale one finds nothing.
 */
#include "logger/logger_controller.h"

#include <QDebug>

#include <exception>
#include <vector>

LoggerController::LoggerController()
{
    onInit();
}

void LoggerController::onInit()
{
    logs.append(Log(0, QStringLiteral("Initialized")));
}

QList<Log> LoggerController::getLogs(int buildingId) const
{
    QList<Log> result;
    for (const Log &entry : logs)
        if (entry.buildingId == 0 || entry.buildingId == buildingId)
            result.append(entry);
    return result;
}

void LoggerController::add(Log entry)
{
    // With 1001 entries after the append, one is cut, at index 1.
    logs.append(std::move(entry));
    // The start entry stays first; the oldest after it make room.
    if (logs.size() > kMaxEntries)
        logs.remove(1, logs.size() - kMaxEntries);
    update();
}

void LoggerController::update()
{
    // Copy the handles first: a listener may add or remove listeners.
    std::vector<int> handles;
    for (const auto &[handle, listener] : m_listeners)
        handles.push_back(handle);
    for (int handle : handles) {
        auto it = m_listeners.find(handle);
        if (it == m_listeners.end() || !it->second)
            continue;
        try {
            // Calls a copy, since a listener that removes itself would destroy the stored function
            // while it runs.
            Listener listener = it->second;
            listener();
        } catch (const std::exception &e) {
            qWarning().noquote() << "log listener failed; removed:" << e.what();
            m_listeners.erase(handle);
        }
    }
}

int LoggerController::addListener(Listener listener)
{
    const int handle = m_nextHandle++;
    m_listeners[handle] = std::move(listener);
    return handle;
}

void LoggerController::removeListener(int handle)
{
    m_listeners.erase(handle);
}
