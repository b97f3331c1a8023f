#pragma once
// A clock that moves only when the test moves it. Delayed work waits, with
// its due time, until advance() passes that time; a task whose context is
// gone is dropped unrun. Give it to a Session (its constructor) and every part
// of that session reads and schedules time through it.
//
//   auto clock = std::make_unique<FakeClock>();
//   FakeClock &time = *clock;
//   TestSession session(std::move(clock));
//   ... the code under test arms a 2000 ms step ...
//   QCOMPARE(time.pending(), 1);
//   time.advance(2000);                 // its time has come

#include "classes/clock.h"

#include <QPointer>

#include <vector>

class FakeClock final : public Clock
{
public:
    explicit FakeClock(qint64 startMs = 1'700'000'000'000);

    qint64 nowMs() const override { return m_now; }
    qint64 monotonicMs() const override { return m_now - m_start; }
    void after(int delayMs, const QObject *context, Task task) override;

    // Moves time on by `ms`, running each task as its due time is passed, in
    // due order (tasks armed meanwhile run too once due).
    void advance(qint64 ms);
    // Sets the wall time without running anything (a clock jump).
    void setNow(qint64 ms) { m_now = ms; }
    // Tasks still waiting (with a living context or none).
    int pending() const;
    // The delays the waiting tasks were armed with, oldest first.
    QList<int> delays() const;
    // How many waiting tasks were armed with this delay; with this context.
    int count(int delayMs) const;
    int countOf(const QObject *context) const;

    // Running by hand, whatever their due time (time does not move): a test
    // that picks which step comes next.
    // Runs the oldest waiting task; false when none waits.
    bool runNext();
    // Runs every task waiting with this delay (not those they arm).
    void runDue(int delayMs);
    // Runs the oldest task waiting with this delay; false when none waits.
    bool runFirst(int delayMs);
    // Runs every task waiting now (not those they arm), oldest first.
    void runWaiting();
    // Drops every waiting task unrun.
    void drop() { m_armed.clear(); }
    // While on, work armed tied to nothing (no context: the stores' own
    // steps) is set aside, never run and not counted; off drops it.
    void setAsideUntied(bool on)
    {
        m_asideUntied = on;
        if (!on)
            m_aside.clear();
    }

private:
    struct Armed;
    // Takes the living tasks that `pick` chooses out of the list, oldest first.
    template<class Pick>
    std::vector<Armed> take(Pick pick);

    struct Armed
    {
        qint64 due = 0;
        int delay = 0;
        quint64 order = 0;
        bool hasContext = false;
        QPointer<const QObject> context;
        Task task;
    };
    qint64 m_start;
    qint64 m_now;
    quint64 m_next = 0;
    std::vector<Armed> m_armed;
    bool m_asideUntied = false;
    std::vector<Task> m_aside;
};
