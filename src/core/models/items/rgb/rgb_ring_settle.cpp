#include "models/items/rgb/rgb_ring_settle.h"

#include "classes/clock.h"
#include "models/account_services.h"
#include "models/items/rgb/rgb.h"

RgbRingSettle::RgbRingSettle() : m_latest(std::make_shared<Latest>()) {}

void RgbRingSettle::pick(std::vector<std::weak_ptr<Rgb>> lights, quint32 color)
{
    const quint64 mine = ++m_latest->number;
    // The lights' session keeps the time; lights of none have nothing to be
    // sent through, and the colour replaced before stays unsent.
    AccountServices *session = nullptr;
    for (const std::weak_ptr<Rgb> &weak : lights) {
        if (const std::shared_ptr<Rgb> light = weak.lock())
            session = light->services();
        if (session)
            break;
    }
    m_latest->pending = session != nullptr;
    if (!session)
        return;
    session->clock().after(SettleMs, nullptr, [latest = m_latest, mine, lights = std::move(lights), color] {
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
