#pragma once
// The process-wide notifier of board connection-mode changes. It holds no data:
// whenever a board recomputes its mode, every listener is told to rebuild
// (the board status in the building list, on the building page, the music
// page and the devices dialog). Views add a listener when they open and remove
// it when they close.

#include <functional>
#include <map>

class KnxDeviceController
{
public:
    using Listener = std::function<void()>;

    // Created on first use; created again (with no listeners) on the next use
    // after release().
    static KnxDeviceController &instance();
    // Drops the process-wide controller and its listeners. Not from inside a listener.
    static void release();

    // Returns a handle for removeListener; an empty function is not added (0).
    int addListener(Listener listener);
    void removeListener(int handle);
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

    // Calls every listener in the order they were added. A listener may add or
    // remove listeners: one removed during the pass is not called any more,
    // one added during the pass waits for the next. A listener that throws is
    // reported and the pass goes on.
    void notifyListeners();

private:
    friend class Session;
    KnxDeviceController() = default;

    std::map<int, Listener> m_listeners; // handle -> listener; handles grow, so map order is add order
    int m_nextHandle = 1;
};
