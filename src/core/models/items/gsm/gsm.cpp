/*
 * Keeps what the GSM module reports and sends its inquiry, USSD and configuration telegrams.
 * Sending a USSD code only starts the exchange: the network's answer comes later as "result" in a
 * report and is stored by onUpdateItem.
 */
#include "models/items/gsm/gsm.h"

#include "models/building.h"

#include "models/communications/commands/telegrams/gsm_telegrams.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"
#include "models/items/item_dialog_request.h"
#include "models/items/option_values.h"

#include <QDebug>

Gsm::Gsm(const Item *plain) : Item(plain)
{
    mobile = json::optString(itemOptions::orEmpty(*this), "mobile");
}

void Gsm::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const bool taken = report::commit(*this, data, [](const Json &m, GsmState &next) {
        if (auto v = report::optInt(m, "signal"))
            next.signal = *v;
        if (auto v = report::optInt(m, "enableInternet"))
            next.enableInternet = *v == 1;
        (void)report::optBool(m, "isOk");
        (void)report::optBool(m, "registered");
        (void)report::optBool(m, "mqtt");
        report::checkInt(m, "simState");
        if (auto v = report::optText(m, "operator"))
            next.operatorName = *v;
        report::checkInt(m, "com");
        report::checkInt(m, "state");
        if (auto v = report::optText(m, "result"))
            next.result = *v;
    });
    // The fields are already stored by now; an open dialog only decides whether the views are
    // told. A report that arrives with none open is still there to read when one opens.
    if (taken && dialogOpen())
        emit stateChanged();
}

void Gsm::onClick()
{
    getGsmInfo();
    ItemDialogRequest::open(*this);
}

void Gsm::getGsmInfo() const { sendTelegram(*this, GET_GSM_INFO(id)); }

bool Gsm::mayUseMessaging() const
{
    const std::shared_ptr<Building> building = getBuilding();
    // Without a building there is no right to check, so the answer is false and both guarded
    // senders refuse.
    return building && building->checkAccess(AccessTypes::Sms);
}

bool Gsm::sendUssd(const QString &code, int cancel) const
{
    if (!mayUseMessaging())
        return false;
    sendTelegram(*this, GSM_SEND_USSD(id, code, cancel));
    // True means the telegram was handed over, not that the network has answered.
    return true;
}

bool Gsm::sendConfig(bool enable) const
{
    if (!mayUseMessaging())
        return false;
    sendTelegram(*this, SEND_GSM_CONFIG(id, enable ? 1 : 0));
    return true;
}
