/*
 * Reads wall time from the system and elapsed time from a timer started at construction, so
 * monotonic values count from the clock's creation.
 */
#include "classes/clock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

SystemClock::SystemClock() { m_started.start(); }

qint64 SystemClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

qint64 SystemClock::monotonicMs() const
{
    return m_started.elapsed();
}

qint64 SystemClock::monotonicUs() const { return m_started.nsecsElapsed() / 1000; }

void SystemClock::after(int delayMs, const QObject *context, Task task)
{
    // With m_anchor as context, a pending task is dropped when the clock is destroyed.
    QTimer::singleShot(delayMs, context ? context : &m_anchor, std::move(task));
}
