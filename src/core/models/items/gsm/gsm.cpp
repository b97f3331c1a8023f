#include "models/items/gsm/gsm.h"

#include "models/items/item_report.h"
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
    if (taken && dialogRefresh) {
        try {
            dialogRefresh();
        } catch (const std::exception &e) {
            qWarning().noquote() << "GSM dialog refresh failed:" << e.what();
        }
    }
}
