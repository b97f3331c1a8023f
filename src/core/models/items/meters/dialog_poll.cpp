#include "models/items/meters/dialog_poll.h"

#include "models/building.h"
#include "models/items/power/power.h"
#include "models/items/range_meter/range_meter.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

DialogPoll::Ticker &ticker()
{
    static DialogPoll::Ticker t;
    return t;
}

DialogPoll::Cancel timerTicker(int intervalMs, std::function<void()> tick)
{
    auto *timer = new QTimer;
    timer->setInterval(intervalMs);
    QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
    timer->start();
    QPointer<QTimer> held(timer);
    return [held] {
        if (held) {
            held->stop();
            // Not at once: the poll may be stopped from inside its own tick.
            held->deleteLater();
        }
    };
}

bool recording(const Item &item)
{
    const std::shared_ptr<Building> building = item.getBuilding();
    return building && building->scenarioMode;
}

} // namespace

void DialogPoll::setTicker(Ticker t) { ticker() = std::move(t); }

DialogPoll::DialogPoll(int intervalMs, std::function<void()> tick) : m_intervalMs(intervalMs), m_tick(std::move(tick)) {}

DialogPoll::~DialogPoll() { stop(); }

void DialogPoll::start()
{
    stop();
    const Ticker &t = ticker();
    m_cancel = t ? t(m_intervalMs, m_tick) : timerTicker(m_intervalMs, m_tick);
    if (!m_cancel)
        m_cancel = [] {};
}

void DialogPoll::stop()
{
    if (Cancel cancel = std::exchange(m_cancel, {}))
        cancel();
}

RangeMeterPoll::RangeMeterPoll(std::weak_ptr<RangeMeter> meter)
    : m_meter(std::move(meter)), m_poll(kIntervalMs, [this] { tick(); })
{
}

void RangeMeterPoll::tick()
{
    if (m_dragging)
        return;
    if (const std::shared_ptr<RangeMeter> meter = m_meter.lock())
        meter->fullStateRequest(); // silent while a scene is recorded
}

PowerPoll::PowerPoll(std::weak_ptr<Power> power)
    : m_power(std::move(power)), m_poll(kIntervalMs, [this] { tick(); })
{
}

PowerPoll::~PowerPoll() { stop(); }

void PowerPoll::start()
{
    const std::shared_ptr<Power> power = m_power.lock();
    if (!power)
        return;
    if (!m_dialogOpen) {
        power->setDialogOpen(true);
        m_dialogOpen = true;
    }
    tick();
    m_poll.start();
}

void PowerPoll::stop()
{
    m_poll.stop();
    const std::shared_ptr<Power> power = m_power.lock();
    if (power && m_dialogOpen)
        power->setDialogOpen(false);
    m_dialogOpen = false;
}

void PowerPoll::tick()
{
    const std::shared_ptr<Power> power = m_power.lock();
    if (!power || recording(*power))
        return;
    power->sendRequestStatusCommand();
}
