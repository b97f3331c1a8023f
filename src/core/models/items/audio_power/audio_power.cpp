#include "models/items/audio_power/audio_power.h"

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"

void AudioPower::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, AudioPowerState &next) {
        if (report::present(m, "reset"))
            next.st = 0;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
    });
}

void AudioPower::onClick()
{
    // Only a switch reported on (1) is switched off; any other value switches on.
    sendTelegram(*this, SWC_UPDATE_OUTPUT(id, AudioPowerState::st == 1 ? 0 : 1));
}
