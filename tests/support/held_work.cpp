/*
 * Forwards each call to whichever test clock the current session runs on; exactly one of the two
 * clock pointers is set, or the constructor aborts. Construction clears what waited before, and
 * destruction clears the rest unless a newer holder has taken over.
 */
#include "support/held_work.h"

#include "services/session.h"
#include "support/fake_clock.h"
#include "support/steered_clock.h"

#include <QtGlobal>
#include "support/test_session.h"

namespace {
// The newest holder: one replaced by a newer one
// (`held = std::make_unique<HeldWork>()`) must not end the newer's hold.
HeldWork *newestHolder = nullptr;
} // namespace

// Makes the same test as the constructor, so a caller can ask first instead of hitting its qFatal.
bool HeldWork::possible()
{
    Clock &clock = currentSession().clock();
    return dynamic_cast<FakeClock *>(&clock) || dynamic_cast<SteeredClock *>(&clock);
}

HeldWork::HeldWork(Reach reach)
{
    m_session = &currentSession();
    Clock &clock = m_session->clock();
    m_fake = dynamic_cast<FakeClock *>(&clock);
    m_steered = dynamic_cast<SteeredClock *>(&clock);
    if (!m_fake && !m_steered)
        qFatal("held work needs a session on a FakeClock or a SteeredClock");
    newestHolder = this;
    if (m_steered) {
        m_steered->hold(SteeredClock::Hold::None); // what an earlier holder left
        m_steered->hold(reach == Reach::All ? SteeredClock::Hold::All : SteeredClock::Hold::Untied);
    } else {
        // Work armed before this holder is discarded, so counts start from zero.
        m_fake->drop();
    }
}

HeldWork::~HeldWork()
{
    if (newestHolder != this)
        return;
    newestHolder = nullptr;
    // The clock pointers dangle once the session is gone, so they must not be touched then.
    if (!m_session)
        return;
    if (m_steered)
        m_steered->hold(SteeredClock::Hold::None);
    else
        m_fake->drop();
}

// This and the methods below use the clock without that check, so the session must still be alive.
QVariantList HeldWork::delays() const
{
    QVariantList list;
    for (int ms : m_fake ? m_fake->delays() : m_steered->delays())
        list << ms;
    return list;
}

int HeldWork::count(int delayMs) const { return m_fake ? m_fake->count(delayMs) : m_steered->count(delayMs); }

bool HeldWork::runNext() { return m_fake ? m_fake->runNext() : m_steered->runNext(); }

void HeldWork::runDue(int delayMs)
{
    if (m_fake)
        m_fake->runDue(delayMs);
    else
        m_steered->runDue(delayMs);
}

void HeldWork::runWaiting()
{
    if (m_fake)
        m_fake->runWaiting();
    else
        m_steered->runWaiting();
}
