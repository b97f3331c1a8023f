#pragma once
// Wall time, monotonic time and delayed work, as one object the session owns
// and hands to whoever needs time. Tests give the session a fake that only
// moves when told (tests/support/fake_clock.h), so no test waits for real
// time and none installs a process-wide seam.

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>

#include <functional>

class Clock
{
public:
    using Task = std::function<void()>;

    virtual ~Clock() = default;

    // Milliseconds since the epoch (UTC).
    virtual qint64 nowMs() const = 0;
    // Milliseconds on a clock that never jumps back (for timeouts and windows).
    virtual qint64 monotonicMs() const = 0;
    // The same clock in microseconds (the pacing of file-data frames).
    virtual qint64 monotonicUs() const { return monotonicMs() * 1000; }
    // Runs `task` once on the event loop after `delayMs`, unless `context`
    // is destroyed first. A null context ties the task to nothing.
    virtual void after(int delayMs, const QObject *context, Task task) = 0;

    QDateTime now() const { return QDateTime::fromMSecsSinceEpoch(nowMs()); }
};

// The real clock: the system's time and QTimer.
class SystemClock final : public Clock
{
public:
    SystemClock();
    qint64 nowMs() const override;
    qint64 monotonicMs() const override;
    qint64 monotonicUs() const override;
    void after(int delayMs, const QObject *context, Task task) override;

private:
    QElapsedTimer m_started;
    QObject m_anchor; // context for tasks tied to nothing
};
