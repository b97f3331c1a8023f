#pragma once
// The board's GSM module: signal, operator, the network's answer to the last
// USSD code, the SIM card's Internet use and the SIM's phone number (kept on
// the server in the item's options).

#include "models/item.h"

#include <QObject>
#include <QString>

#include <functional>

// The views read it as `item.state` (item.state.signal, item.state.operatorName).
struct GsmState
{
    Q_GADGET
    Q_PROPERTY(int signal MEMBER signal)
    Q_PROPERTY(QString operatorName MEMBER operatorName)
    Q_PROPERTY(QString result MEMBER result)
    Q_PROPERTY(bool enableInternet MEMBER enableInternet)

public:
    int signal = 0;              // 0..31
    QString operatorName;        // "operator" as the module reports it
    QString result;              // answer to the last USSD code
    bool enableInternet = true;  // reported 1 true, anything else false
};

class Gsm : public Item, public GsmState
{
public:
    // The mobile number from the options' "mobile" ("" without it); throws
    // JsonReadError when "mobile" is present and not text.
    explicit Gsm(const Item *plain);

    // "signal", "enableInternet" (an integer), "isOk", "registered", "mqtt"
    // (booleans, not kept), "simState" (an integer, not kept), "operator",
    // "com", "state" (integers, not kept), "result". The views are redrawn only while a
    // dialog is open.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }

    // A tap asks for the module's state and opens its dialog.
    void onClick() override;
    // GET_GSM_INFO, GSM_SEND_USSD (cancel 1 for a charge inquiry, 0 for a
    // typed code), SEND_GSM_CONFIG with "enableInternet" 1 or 0. A USSD code
    // spends the SIM card's credit and the Internet switched off leaves the
    // board reachable only by SMS: both are refused (nothing sent, false)
    // without the building's messaging right.
    void getGsmInfo() const;
    bool sendUssd(const QString &code, int cancel) const;
    bool sendConfig(bool enable) const;
    bool mayUseMessaging() const;

    QString mobile; // the SIM card's number

    // Each open dialog counts itself in and out.
    void setDialogOpen(bool open) { m_openDialogs += open ? 1 : -1; }
    bool dialogOpen() const { return m_openDialogs > 0; }

    GsmState &fields() { return *this; }
    const GsmState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<GsmState>())
            fields() = kept.value<GsmState>();
    }

private:
    int m_openDialogs = 0;
};
