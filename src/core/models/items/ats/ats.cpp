/*
 * Takes the transfer switch's reports into its state and sends commands to the board. Sending
 * leaves the local state alone; a later report updates it.
 */
#include "models/items/ats/ats.h"

#include "models/items/item_report.h"
#include "models/items/send_telegram.h"
#include "models/items/item_dialog_request.h"

void ATS::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, ATSState &next) {
        // Handled before "st", so a message carrying both ends with the reported value: reset with
        // st 1 gives 1. The timeout and start count are not reset.
        if (report::present(m, "reset"))
            next.st = 0;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        if (auto v = report::optInt(m, "standbyTimeout"))
            next.standbyTimeout = *v;
        if (auto v = report::optInt(m, "startCount"))
            next.startCount = *v;
    });
}

void ATS::onClick()
{
    fullStateRequest();
    ItemDialogRequest::open(*this);
}

void ATS::onLongClick() { onClick(); }

void ATS::sendATSCommand(std::optional<int> st, std::optional<int> standbyTimeout, std::optional<int> startCount) const
{
    Json packet = Json::object();
    packet["id"] = id;
    packet["com"] = 2;
    // Qualified because the parameter of the same name hides the member.
    packet["st"] = st.value_or(ATSState::st);
    packet["standbyTimeout"] = standbyTimeout.value_or(ATSState::standbyTimeout);
    packet["startCount"] = startCount.value_or(ATSState::startCount);
    sendTelegram(*this, packet);
}
