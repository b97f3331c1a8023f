/*
 * Rotates the parent item, not itself, by adding the angle for the elapsed time to the angle at
 * which stepping began. Reports, a new period, a change of `running`, and window, visibility or
 * parent changes all pass through follow(), which restarts the clock.
 */
#include "items/fan_turn.h"

#include "items/item_object.h"

#include <cmath>

FanTurn::FanTurn(QQuickItem *parent) : QQuickItem(parent) {}

ItemObject *FanTurn::item() const { return m_item; }

void FanTurn::setItem(ItemObject *item)
{
    if (item == m_item)
        return;
    QObject::disconnect(m_reports);
    m_item = item;
    if (item)
        m_reports = connect(item, &ItemObject::updated, this, [this] { follow(true); });
    emit itemChanged();
}

void FanTurn::setPeriod(int period)
{
    if (period == m_period)
        return;
    m_period = period;
    // Restarting from the present angle avoids the jump that the old elapsed time would cause with
    // a new period.
    follow(false);
    emit periodChanged();
}

void FanTurn::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    follow(true);
    emit runningChanged();
}

double FanTurn::angleAt(qint64 ms, int period)
{
    if (period <= 0 || ms < 0)
        return 0;
    // Whole turns drop out first: 2500 ms with a period of 2000 leaves 500, which is 90 degrees.
    return double(ms % period) * 360.0 / period;
}

void FanTurn::componentComplete()
{
    QQuickItem::componentComplete();
    follow(true);
}

void FanTurn::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Shown again or moved to a window: on from where it stands.
    if (change == ItemSceneChange || change == ItemVisibleHasChanged || change == ItemParentHasChanged)
        follow(false);
}

void FanTurn::follow(bool fromRest)
{
    if (!isComponentComplete())
        return;
    QQuickItem *turned = parentItem();
    // Stopping also arrives with fromRest set, but m_running is false by then, so the parent keeps
    // its angle.
    if (fromRest && m_running && turned)
        turned->setRotation(0);
    // Read once per start, since each step sets the rotation anew: from 300, a step of 90 gives
    // 390, which fmod brings to 30.
    const double from = turned ? turned->rotation() : 0;
    m_steps.follow(this, m_running && turned, [this, from](qint64 ms) {
        if (QQuickItem *t = parentItem())
            t->setRotation(std::fmod(from + angleAt(ms, m_period), 360.0));
    });
}
