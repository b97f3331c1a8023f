/*
 * Keeps the fan's last reported state and sends its relay, sensor and key telegrams. A tap works
 * out its command from the stored st, while the group's getOnOffCommand ignores st and asks for
 * exactly the state it is given.
 */
#include "models/items/fan/fan.h"

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/item_dialog_request.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"

Fan::Fan(const Item *plain) : Item(plain) {}

void Fan::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, FanState &next, report::ItemKeys &keys) {
        // Must come before "st": a map with "reset" and "st" 1 ends at 1, and "reset" alone ends
        // at 0.
        if (report::present(m, "reset"))
            next.st = 0;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        keys.read(m, true);
        if (const Json *sen = report::optObject(m, "sen"))
            next.sen.readReport(*sen);
    });
}

std::unique_ptr<TelegramCommand> Fan::getOnOffCommand(bool on) const
{
    return std::make_unique<SWC_UPDATE_OUTPUT>(id, on ? 1 : 0);
}

void Fan::sendSetSensorCommand(const SensorChange &change) const
{
    sendTelegram(*this, SET_SENSOR(id, sen.changed(change).toJson()));
}

void Fan::onClick() { sendOnOffCommand(); }

void Fan::onLongClick()
{
    // The request goes out first; the dialog opens at once on the stored state and does not wait
    // for the answer.
    fullStateRequest();
    ItemDialogRequest::open(*this);
}

void Fan::sendOnOffCommand() const
{
    // Only a fan reported on (1) is switched off; any other value switches on.
    sendTelegram(*this, SWC_UPDATE_OUTPUT(id, FanState::st == 1 ? 0 : 1));
}

void Fan::setKeyCommand(int keyId) const { sendTelegram(*this, SET_KEY(id, keyId)); }
