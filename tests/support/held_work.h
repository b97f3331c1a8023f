#pragma once
// Delayed work of the current session held while this lives instead of
// timed: each task waits, with its delay, until the test runs it, so time is
// injected. The session's clock must be a test clock: a FakeClock (which
// holds everything anyway) or a SteeredClock (which from now on holds the
// work tied to nothing: the stores' and reply handlers' own steps). Going,
// it drops what still waits (and a SteeredClock runs on real time again).
//
//   auto held = std::make_unique<HeldWork>();
//   ... the code under test arms a 2000 ms step ...
//   QCOMPARE(held->count(2000), 1);
//   held->runDue(2000);                    // its time has come

#include <QPointer>
#include <QVariantList>

class FakeClock;
class Session;
class SteeredClock;

class HeldWork
{
public:
    // On a SteeredClock: whether only the work tied to nothing waits, or also
    // the work of living objects (an item's own steps: a shutter's pictures).
    enum class Reach { Untied, All };
    explicit HeldWork(Reach reach = Reach::Untied);
    ~HeldWork();
    // Whether the current session's clock can hold work.
    static bool possible();
    HeldWork(const HeldWork &) = delete;
    HeldWork &operator=(const HeldWork &) = delete;

    // The delays of the waiting work, oldest first.
    QVariantList delays() const;
    // How many waiting tasks were armed with this delay.
    int count(int delayMs) const;
    // Runs the oldest waiting task; false when none waits.
    bool runNext();
    // Runs every task waiting with this delay (not those they arm).
    void runDue(int delayMs);
    // Runs every task waiting now (not those they arm), oldest first.
    void runWaiting();

private:
    QPointer<Session> m_session; // its clock goes with it
    FakeClock *m_fake = nullptr;
    SteeredClock *m_steered = nullptr;
};
