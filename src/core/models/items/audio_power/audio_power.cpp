#include "models/items/audio_power/audio_power.h"

#include "models/items/item_report.h"

void AudioPower::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const Json &m = report::map(data);
    AudioPowerState next = fields();
    try {
        if (report::present(m, "reset"))
            next.st = 0;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
    } catch (const std::exception &e) {
        report::rejected(*this, e);
        return;
    }
    fields() = next;
    updateViews();
}
