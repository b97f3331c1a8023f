/*
 * Holds delayed tasks in one list, each with its due time, original delay and arming number.
 * advance() runs them by due time and moves the clock; the run-by-hand methods pick them through
 * take() and leave the time alone. Both remove a task from the list before running it, because a
 * task may arm others.
 */
#include "fake_clock.h"

#include <algorithm>
#include <utility>

FakeClock::FakeClock(qint64 startMs) : m_start(startMs), m_now(startMs) {}

void FakeClock::after(int delayMs, const QObject *context, Task task)
{
    if (m_asideUntied && !context) {
        m_aside.push_back(std::move(task));
        return;
    }
    // The due time uses the clamped delay, but the delay is stored as given: -5 is due at once,
    // yet delays() reports -5. The separate flag tells a task that never had a context from one
    // whose context has died.
    m_armed.push_back({m_now + std::max(0, delayMs), delayMs, m_next++, context != nullptr,
                       QPointer<const QObject>(context), std::move(task)});
}

void FakeClock::advance(qint64 ms)
{
    const qint64 until = m_now + std::max<qint64>(0, ms);
    for (;;) {
        // Searched afresh each round, since the last task may have armed another. With A due at
        // 100 and B at 50, where B arms a 30 ms step, advance(100) from 0 runs B at 50, the step
        // at 80 and A at 100.
        auto next = std::min_element(m_armed.begin(), m_armed.end(), [](const Armed &a, const Armed &b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == m_armed.end() || next->due > until)
            break;
        Armed armed = std::move(*next);
        m_armed.erase(next);
        // setNow() may have jumped past this due time; the clock must not step back to it.
        m_now = std::max(m_now, armed.due);
        if (!armed.hasContext || armed.context)
            armed.task();
    }
    m_now = until;
}

int FakeClock::pending() const
{
    // Tasks with a dead context stay listed until advance() or take() meets them, so they are
    // filtered out here.
    return int(std::count_if(m_armed.begin(), m_armed.end(),
                             [](const Armed &a) { return !a.hasContext || a.context; }));
}

QList<int> FakeClock::delays() const
{
    std::vector<const Armed *> order;
    for (const Armed &a : m_armed)
        if (!a.hasContext || a.context)
            order.push_back(&a);
    std::sort(order.begin(), order.end(), [](const Armed *a, const Armed *b) { return a->order < b->order; });
    QList<int> out;
    for (const Armed *a : order)
        out.append(a->delay);
    return out;
}

int FakeClock::count(int delayMs) const
{
    return int(std::count_if(m_armed.begin(), m_armed.end(), [delayMs](const Armed &a) {
        return (!a.hasContext || a.context) && a.delay == delayMs;
    }));
}

int FakeClock::countOf(const QObject *context) const
{
    // The first test keeps a null argument from matching tasks without a living context.
    return int(std::count_if(m_armed.begin(), m_armed.end(),
                             [context](const Armed &a) { return a.context && a.context == context; }));
}

template<class Pick>
std::vector<FakeClock::Armed> FakeClock::take(Pick pick)
{
    std::stable_sort(m_armed.begin(), m_armed.end(), [](const Armed &a, const Armed &b) { return a.order < b.order; });
    std::vector<Armed> out;
    for (auto it = m_armed.begin(); it != m_armed.end();) {
        const bool living = !it->hasContext || it->context;
        // Dropped before pick is asked, so a dead task cannot use up a "first only" choice.
        if (!living) {
            it = m_armed.erase(it);
        } else if (pick(*it)) {
            out.push_back(std::move(*it));
            it = m_armed.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

bool FakeClock::runNext()
{
    bool first = true;
    std::vector<Armed> next = take([&first](const Armed &) { return std::exchange(first, false); });
    if (next.empty())
        return false;
    next.front().task();
    return true;
}

void FakeClock::runDue(int delayMs)
{
    for (Armed &a : take([delayMs](const Armed &x) { return x.delay == delayMs; }))
        if (!a.hasContext || a.context) // an earlier one may have ended this one's context
            a.task();
}

bool FakeClock::runFirst(int delayMs)
{
    bool first = true;
    // The delay is compared first, so only a match uses up the flag: with 500, 2000 and 2000
    // waiting, runFirst(2000) takes the second task.
    std::vector<Armed> next =
        take([&first, delayMs](const Armed &a) { return a.delay == delayMs && std::exchange(first, false); });
    if (next.empty())
        return false;
    next.front().task();
    return true;
}

void FakeClock::runWaiting()
{
    for (Armed &a : take([](const Armed &) { return true; }))
        if (!a.hasContext || a.context)
            a.task();
}
