/*
 * Turns GSM requests into JSON packets: the constructors fix the command code and payload, and
 * toJson() writes them out.
 */
#include "models/communications/commands/telegrams/gsm_telegrams.h"

using T = TelegramCommandTypes;

GET_GSM_INFO::GET_GSM_INFO(int itemId) : TelegramCommand(itemId, T::GET_GSM_INFO) {}

Json GET_GSM_INFO::toJson() const { return head(); }

GSM_SEND_USSD::GSM_SEND_USSD(int itemId, const QString &ussd_, int cancel_)
    : TelegramCommand(itemId, T::GSM_SEND_USSD), ussd(ussd_), cancel(cancel_)
{
}

Json GSM_SEND_USSD::toJson() const
{
    Json j = head();
    j["ussd"] = ussd.toStdString();
    j["cancel"] = cancel;
    return j;
}

SEND_GSM_CONFIG::SEND_GSM_CONFIG(int itemId, int enableInternet_)
    : TelegramCommand(itemId, T::UPDATE_OUTPUT), enableInternet(enableInternet_)
{
}

Json SEND_GSM_CONFIG::toJson() const
{
    // Built by hand rather than from head(), because this packet puts the code after the payload,
    // as the header's key list shows.
    Json j = Json::object();
    j["id"] = id();
    j["enableInternet"] = enableInternet;
    j["com"] = com();
    return j;
}
