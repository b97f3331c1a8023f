#pragma once
// The clock of a run that otherwise lives in real time (the Qt Quick tests'
// session, a test against the emulators): the system's time and timers,
// except that a test may pin the wall time to a moment of its choosing, and
// may hold delayed work until it runs it by hand (time injected where it
// matters): only the work tied to nothing (the stores' and reply handlers'
// own steps), or everything.
//
//   SteeredClock &clock = SteeredClock::of(currentSession());
//   clock.pinWallTime(at);               // reads `at` until pinWallTime({})
//   clock.hold(SteeredClock::Hold::All); // ... a dialog arms its 3 s poll ...
//   clock.runWaiting();                  // that step's time has come
//   clock.hold(SteeredClock::Hold::None); // what still waits is dropped

#include "classes/clock.h"

#include <QList>
#include <QPointer>

#include <optional>
#include <vector>

class Session;

class SteeredClock final : public Clock
{
public:
    qint64 nowMs() const override;
    qint64 monotonicMs() const override { return m_system.monotonicMs(); }
    void after(int delayMs, const QObject *context, Task task) override;

    void pinWallTime(std::optional<qint64> ms) { m_pinned = ms; }

    // Untied: work tied to nothing; All: everything; Dropped: work tied to
    // nothing is dropped unrun (a benchmark that never runs it).
    enum class Hold { None, Untied, All, Dropped };
    // What delayed work is held from now on (when `onlyDelays` names some,
    // only work armed with one of them); None drops what waits.
    void hold(Hold what, QList<int> onlyDelays = {});
    // The delays of the held work still waiting (its context alive), oldest first.
    QList<int> delays() const;
    // How many of them were armed with this delay.
    int count(int delayMs) const;
    // Runs the oldest; false when none waits.
    bool runNext();
    // Runs every one armed with this delay (not those they arm).
    void runDue(int delayMs);
    // Runs every one waiting now (not those they arm), oldest first.
    void runWaiting();

    // The session's clock, which must be one of these (the runner made it so).
    static SteeredClock &of(Session &session);

private:
    struct Held
    {
        int delay = 0;
        bool hasContext = false;
        QPointer<const QObject> context;
        Task task;
        bool waits() const { return !hasContext || context; }
    };
    void runAll(std::vector<Held> due);

    SystemClock m_system;
    std::optional<qint64> m_pinned;
    Hold m_hold = Hold::None;
    QList<int> m_onlyDelays;
    std::vector<Held> m_held;
};
