#pragma once
// Delayed work (SingleShot::run) held while this lives instead of timed: each
// task waits, with its delay, until the test runs it, so time is injected.
// Going, it gives the runner back to the timer and drops what still waits.
//
//   auto held = std::make_unique<HeldWork>();
//   ... the code under test arms a 2000 ms step ...
//   QCOMPARE(held->count(2000), 1);
//   held->runDue(2000);                    // its time has come

#include "classes/single_shot.h"

#include <QVariantList>

#include <utility>
#include <vector>

class HeldWork
{
public:
    HeldWork();
    ~HeldWork();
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

private:
    std::vector<std::pair<int, SingleShot::Task>> m_armed;
};
