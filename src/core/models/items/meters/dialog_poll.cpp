#include "models/items/meters/dialog_poll.h"

#include "classes/clock.h"
#include "models/building.h"
#include "models/items/power/power.h"
#include "models/items/range_meter/range_meter.h"

#include <utility>

namespace {

bool recording(const Item &item)
{
    const std::shared_ptr<Building> building = item.getBuilding();
    return building && building->scenarioMode;
}

} // namespace

DialogPoll::DialogPoll(Clock &clock, int intervalMs) : m_clock(clock), m_intervalMs(intervalMs) {}

DialogPoll::~DialogPoll() { stop(); }

void DialogPoll::start()
{
    stop();
    m_armed = std::make_unique<QObject>();
    arm();
}

void DialogPoll::stop()
{
    // Ending the context drops the armed step. The poll may be stopped (or
    // dropped) from inside its own step, which touches nothing after that.
    m_armed.reset();
}

void DialogPoll::arm()
{
    // The next step is armed before this one runs, a period after the last.
    m_clock.after(m_intervalMs, m_armed.get(), [this] {
        arm();
        emit due();
    });
}

RangeMeterPoll::RangeMeterPoll(Clock &clock, std::weak_ptr<RangeMeter> meter)
    : m_meter(std::move(meter)), m_poll(clock, kIntervalMs)
{
    QObject::connect(&m_poll, &DialogPoll::due, &m_poll, [this] { tick(); });
}

void RangeMeterPoll::tick()
{
    if (m_dragging)
        return;
    if (const std::shared_ptr<RangeMeter> meter = m_meter.lock())
        meter->fullStateRequest(); // silent while a scene is recorded
}

PowerPoll::PowerPoll(Clock &clock, std::weak_ptr<Power> power)
    : m_power(std::move(power)), m_poll(clock, kIntervalMs)
{
    QObject::connect(&m_poll, &DialogPoll::due, &m_poll, [this] { tick(); });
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
