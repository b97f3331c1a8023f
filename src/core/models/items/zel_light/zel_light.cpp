/*
 * Turns board reports into the light's state, and taps, long presses and slider releases into
 * telegrams. The two directions meet in the state fields: onUpdateItem is what writes them here,
 * while the sending methods are const and read them to fill in whatever the caller left out. A
 * toggle is therefore worked out from the last report, and two quick taps before the next report
 * ask for the same state twice.
 */
#include "models/items/zel_light/zel_light.h"

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"
#include "models/items/item_dialog_request.h"

#include <cmath>

ZelLight::ZelLight(const Item *plain) : Item(plain) {}

void ZelLight::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    // A key missing from the report leaves its field of `next` alone: {"br": 70} sets the
    // brightness and nothing else.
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
    // `sen` itself stays as it is; the changed copy is what goes out.
    const ZelLightSensor record =
        sen.changed(change, onBrightness, offBrightness, onTemperature, offTemperature);
    sendTelegram(*this, SET_SENSOR(id, record.toJson()));
}

QVariantMap ZelLightState::senMap() const
{
    return {{QStringLiteral("id"), sen.id},         {QStringLiteral("st"), sen.st},
            {QStringLiteral("timeout"), sen.timeout}, {QStringLiteral("on_br"), sen.on_br},
            {QStringLiteral("off_br"), sen.off_br},   {QStringLiteral("on_temp"), sen.on_temp},
            {QStringLiteral("off_temp"), sen.off_temp}};
}

QString ZelLightState::tilePicture(int st, int br)
{
    if (st == 0)
        return QStringLiteral("ZellightOff");
    // While on, 61 and up shows Max, 31 to 60 Half, and 30 or less Min, 0 included.
    if (br > 60)
        return QStringLiteral("ZelLightMax");
    if (br > 30)
        return QStringLiteral("ZelLightHalf");
    return QStringLiteral("ZelLightMin");
}

void ZelLight::onClick() { sendOnOffCommand(); }

void ZelLight::onLongClick()
{
    fullStateRequest();
    ItemDialogRequest::open(*this);
}

void ZelLight::sendOnOffCommand(std::optional<int> brightness, std::optional<int> temperature) const
{
    // Brightness alone decides the branch: a temperature given without one is not used. The toggle
    // names ZelLightState::st in full because plain `st` here would be the method st().
    if (brightness)
        sendTelegram(*this, ZELLIGHT_UPDATE_OUTPUT(id, 1, *brightness, temperature.value_or(temp)));
    else
        sendTelegram(*this, ZELLIGHT_UPDATE_OUTPUT(id, ZelLightState::st == 0 ? 1 : 0, br, temp));
}

void ZelLight::sendLevels(double brightness, double temperature) const
{
    // A slider released at 0.4 gives brightness 0, which is still a given value, so it goes out
    // with st 1 and not as a toggle.
    sendOnOffCommand(int(std::lround(brightness)), int(std::lround(temperature)));
}
