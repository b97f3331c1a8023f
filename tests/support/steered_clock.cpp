/*
 * Hands time and delayed work to the system clock unless a test has pinned the one or held the
 * other. Whether work is passed on, queued or dropped is decided once, when it is armed, so a
 * later hold() does not call back what the system timers already have. Queued work runs only
 * through the run methods.
 */
#include "support/steered_clock.h"

#include "services/session.h"

#include <QtGlobal>

#include <algorithm>

qint64 SteeredClock::nowMs() const { return m_pinned ? *m_pinned : m_system.nowMs(); }

void SteeredClock::after(int delayMs, const QObject *context, Task task)
{
    // Comes before the delay filter, so `onlyDelays` has no effect on Dropped.
    if (m_hold == Hold::Dropped && !context)
        return;
    const bool held = m_hold == Hold::All || (m_hold == Hold::Untied && !context);
    if (!held || (!m_onlyDelays.isEmpty() && !m_onlyDelays.contains(delayMs))) {
        m_system.after(delayMs, context, std::move(task));
        return;
    }
    // The flag is kept apart because a null QPointer alone could mean either a dead context or
    // none given.
    m_held.push_back({delayMs, context != nullptr, QPointer<const QObject>(context), std::move(task)});
}

void SteeredClock::hold(Hold what, QList<int> onlyDelays)
{
    m_hold = what;
    m_onlyDelays = std::move(onlyDelays);
    if (what == Hold::None)
        m_held.clear();
}

QList<int> SteeredClock::delays() const
{
    QList<int> out;
    for (const Held &h : m_held)
        if (h.waits())
            out.append(h.delay);
    return out;
}

int SteeredClock::count(int delayMs) const
{
    return int(std::count_if(m_held.begin(), m_held.end(),
                             [delayMs](const Held &h) { return h.waits() && h.delay == delayMs; }));
}

bool SteeredClock::runNext()
{
    const auto next = std::find_if(m_held.begin(), m_held.end(), [](const Held &h) { return h.waits(); });
    if (next == m_held.end()) {
        m_held.clear();
        return false;
    }
    Held held = std::move(*next);
    // Removed before it runs, since the task may arm more work and so change m_held. The entries
    // ahead of it have lost their contexts and go too.
    m_held.erase(m_held.begin(), next + 1);
    held.task();
    return true;
}

void SteeredClock::runDue(int delayMs)
{
    std::vector<Held> due;
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->delay == delayMs) {
            due.push_back(std::move(*it));
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
    runAll(std::move(due));
}

// Emptying the queue first leaves work armed by these tasks for a later call.
void SteeredClock::runWaiting() { runAll(std::exchange(m_held, {})); }

void SteeredClock::runAll(std::vector<Held> due)
{
    for (Held &h : due)
        if (h.waits()) // an earlier one may have ended this one's context
            h.task();
}

SteeredClock &SteeredClock::of(Session &session)
{
    auto *steered = dynamic_cast<SteeredClock *>(&session.clock());
    if (!steered)
        qFatal("the session was not made with a SteeredClock");
    return *steered;
}
