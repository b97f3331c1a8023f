/*
 * Keeps the views' claims as a stack in which claim and release first edit the list through
 * forget, then let announce compare holders, so holderChanged goes out only when the holder
 * differs.
 */
#include "services/managers/reply_claim.h"

#include <algorithm>

void ReplyClaim::claim(QObject *view)
{
    if (!view)
        return;
    // Dropping the view's older entry first keeps one claim per view: with A, B held, a new claim
    // by A leaves B, A.
    forget(view);
    Claim c{view, view, {}};
    c.onDestroyed = connect(view, &QObject::destroyed, this, [this, view] { release(view); });
    m_claims.push_back(std::move(c));
    announce();
}

void ReplyClaim::release(QObject *view)
{
    forget(view);
    announce();
}

void ReplyClaim::announce()
{
    // Compared by address: a view being destroyed is no holder any more, yet
    // its going is a change.
    const QObject *now = holder();
    if (now == m_announced)
        return;
    // Stored before the signal, so a slot that claims or releases compares against the new holder.
    m_announced = now;
    emit holderChanged();
}

void ReplyClaim::forget(QObject *view)
{
    const auto gone = std::remove_if(m_claims.begin(), m_claims.end(), [view](const Claim &c) {
        return c.view == view || !c.alive;
    });
    for (auto it = gone; it != m_claims.end(); ++it)
        disconnect(it->onDestroyed);
    m_claims.erase(gone, m_claims.end());
}

QObject *ReplyClaim::holder() const
{
    for (auto it = m_claims.rbegin(); it != m_claims.rend(); ++it)
        if (it->alive)
            return it->alive.data();
    return nullptr;
}
