#include "models/items/dimmer/dimmer.h"

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"

#include <algorithm>

Dimmer::Dimmer(const Item *plain) : Item(plain) {}

void Dimmer::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, DimmerState &next, report::ItemKeys &keys) {
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        if (auto v = report::optInt(m, "br"))
            next.br = std::min(*v, 100); // no lower bound: the board's value stays
        keys.read(m, false);
        if (const Json *sen = report::optObject(m, "sen"))
            next.sen.readReport(*sen);
    });
}

std::unique_ptr<TelegramCommand> Dimmer::getOnOffCommand(bool on) const
{
    return std::make_unique<DC_UPDATE_OUTPUT>(id, on ? 1 : 0, br == 0 ? 50 : br);
}

void Dimmer::sendSetSensorCommand(const SensorChange &change, std::optional<int> onBrightness,
                                  std::optional<int> offBrightness) const
{
    sendTelegram(*this, SET_SENSOR(id, sen.changed(change, onBrightness, offBrightness).toJson()));
}
