#include "models/items/audio_power/audio_power.h"

#include "models/items/item_report.h"

void AudioPower::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, AudioPowerState &next) {
        if (report::present(m, "reset"))
            next.st = 0;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
    });
}
