#include "models/knx_device_controller.h"

#include <QDebug>

#include <exception>
#include <memory>
#include <vector>

int KnxDeviceController::addListener(Listener listener)
{
    if (!listener)
        return 0;
    const int handle = m_nextHandle++;
    m_listeners.emplace(handle, std::move(listener));
    return handle;
}

void KnxDeviceController::removeListener(int handle) { m_listeners.erase(handle); }

void KnxDeviceController::notifyListeners()
{
    std::vector<int> handles;
    handles.reserve(m_listeners.size());
    for (const auto &entry : m_listeners)
        handles.push_back(entry.first);

    for (int handle : handles) {
        auto it = m_listeners.find(handle);
        if (it == m_listeners.end())
            continue; // removed by an earlier listener of this pass
        // A copy: the listener may remove itself while it runs.
        Listener listener = it->second;
        try {
            listener();
        } catch (const std::exception &e) {
            qWarning().noquote() << "connection-mode listener failed:" << e.what();
        } catch (...) {
            qWarning().noquote() << "connection-mode listener failed";
        }
    }
}
