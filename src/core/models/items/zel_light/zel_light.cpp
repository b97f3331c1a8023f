#include "models/items/zel_light/zel_light.h"

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"

ZelLight::ZelLight(const Item *plain) : Item(plain) {}

void ZelLight::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, ZelLightState &next, report::ItemKeys &keys) {
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        if (auto v = report::optInt(m, "br"))
            next.br = *v;
        if (auto v = report::optInt(m, "keyId"))
            keys.keyId = *v;
        if (auto v = report::optInt(m, "temp"))
            next.temp = *v;
        if (const Json *sen = report::optObject(m, "sen"))
            next.sen.readReport(*sen);
    });
}

std::unique_ptr<TelegramCommand> ZelLight::getOnOffCommand(bool on) const
{
    return std::make_unique<ZELLIGHT_UPDATE_OUTPUT>(id, on ? 1 : 0, br, temp);
}

void ZelLight::sendSetSensorCommand(const SensorChange &change, std::optional<int> onBrightness,
                                    std::optional<int> offBrightness,
                                    std::optional<int> onTemperature,
                                    std::optional<int> offTemperature) const
{
    const ZelLightSensor record =
        sen.changed(change, onBrightness, offBrightness, onTemperature, offTemperature);
    sendTelegram(*this, SET_SENSOR(id, record.toJson()));
}
