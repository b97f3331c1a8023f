/*
 * Turns taps, levels and sensor changes into telegrams, and board reports into the stored state.
 * The sending methods are const and leave that state alone; onUpdateItem moves it, so two taps
 * before a report send the same command.
 */
#include "models/items/dimmer/dimmer.h"

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/item_dialog_request.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"

#include <algorithm>
#include <cmath>

Dimmer::Dimmer(const Item *plain) : Item(plain) {}

QString DimmerState::pictureFor(int st, int br)
{
    if (st == 0)
        return QStringLiteral("DimmerOff");
    // st is tested first, so br 80 with st 0 still shows DimmerOff. When on, 30 gives DimmerMin,
    // 31 and 60 DimmerHalf, 61 DimmerMax.
    if (br < 31)
        return QStringLiteral("DimmerMin");
    return br <= 60 ? QStringLiteral("DimmerHalf") : QStringLiteral("DimmerMax");
}

int Dimmer::levelOf(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Clamping before rounding keeps the result within int: 49.5 gives 50, 1e9 gives 1000000. NaN
    // must be gone by here, as std::clamp does not remove it.
    return int(std::lround(std::clamp(value, -1e6, 1e6)));
}

void Dimmer::onClick() { sendOnOffCommand(); }

void Dimmer::onLongClick()
{
    fullStateRequest();
    ItemDialogRequest::open(*this);
}

void Dimmer::sendOnOffCommand(std::optional<int> level) const
{
    // Tests presence, not value: a level of 0 sends st 1 with brightness 0.
    if (level)
        sendTelegram(*this, DC_UPDATE_OUTPUT(id, 1, *level));
    else
        sendTelegram(*this, DC_UPDATE_OUTPUT(id, DimmerState::st == 0 ? 1 : 0, br));
}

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
