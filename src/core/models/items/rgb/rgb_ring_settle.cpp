#include "models/items/rgb/rgb_ring_settle.h"

#include "classes/single_shot.h"
#include "models/items/rgb/rgb.h"

RgbRingSettle::RgbRingSettle() : m_latest(std::make_shared<Latest>()) {}

void RgbRingSettle::pick(std::vector<std::weak_ptr<Rgb>> lights, quint32 color)
{
    const quint64 mine = ++m_latest->number;
    m_latest->pending = true;
    SingleShot::run(SettleMs, [latest = m_latest, mine, lights = std::move(lights), color] {
        // A later colour replaced this one: its own timer sends.
        if (latest->number != mine)
            return;
        latest->pending = false;
        for (const std::weak_ptr<Rgb> &weak : lights) {
            const std::shared_ptr<Rgb> light = weak.lock();
            if (!light)
                continue;
            light->sendOnOffCommand(RgbSend::oneColour(color));
            emit light->stateChanged();
        }
    });
}
