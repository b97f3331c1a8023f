#pragma once
// The in-memory log of the whole run: entries are appended, and listeners
// (the open log dialogs) are told to rebuild after each change. It keeps the
// start entry and the newest entries after it, kMaxEntries in all, so a wall
// panel that runs for weeks does not grow without end.

#include "logger/log.h"

#include <QList>

#include <functional>
#include <map>

class LoggerController
{
public:
    using Listener = std::function<void()>;
    static constexpr int kMaxEntries = 1000;

    // A fresh controller holding only the start entry; the session owns one
    // (tests make their own).
    LoggerController();
    LoggerController(const LoggerController &) = delete;
    LoggerController &operator=(const LoggerController &) = delete;

    // Appends the start entry (0, "Initialized"); the constructor runs it once.
    void onInit();

    // The entries of building `buildingId` and those shown with every
    // building (id 0), in the order they were added.
    QList<Log> getLogs(int buildingId) const;

    // Appends an entry (dropping the oldest after the start entry once
    // kMaxEntries are held) and tells the listeners.
    void add(Log entry);

    // Tells every listener to rebuild. A listener that throws is dropped.
    void update();

    // Returns a handle for removeListener.
    int addListener(Listener listener);
    void removeListener(int handle);

    QList<Log> logs; // in the order added; lives only in memory

private:
    std::map<int, Listener> m_listeners;
    int m_nextHandle = 1;
};
