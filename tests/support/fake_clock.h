#pragma once
// A clock that moves only when the test moves it. Delayed work waits, with
// its due time, until advance() passes that time; a task whose context is
// gone is dropped unrun. Give it to a Session (its constructor) and every part
// of that session reads and schedules time through it.
//
//   auto clock = std::make_unique<FakeClock>();
//   FakeClock &time = *clock;
//   Session session(std::move(clock));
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

private:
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
};
