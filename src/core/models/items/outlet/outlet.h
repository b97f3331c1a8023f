#pragma once
// A switched wall socket: the board can protect it against switching, switch
// it on after a delay and reports the voltage at the socket.

#include "models/item.h"

#include <QString>

#include <map>
#include <optional>
#include <utility>

// What the board last reported of the socket (protection and delay also as
// last set); the views read it as `item.state`.
struct OutletState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(bool on READ isOn)
    Q_PROPERTY(int delay MEMBER delay)
    Q_PROPERTY(int protectedFlag MEMBER protectedFlag)
    Q_PROPERTY(int volt MEMBER volt)
    Q_PROPERTY(QString picture MEMBER picture)
    Q_PROPERTY(QString pictureOn MEMBER pictureOn)
    Q_PROPERTY(bool canChoosePicture MEMBER canChoosePicture)

public:
    int st = 0;              // 1 on, 0 off
    int delay = 0;           // switch-on delay, ms
    int protectedFlag = 0;   // "protected": 1 protected, 0 not
    int volt = 0;            // voltage at the socket, V
    // Not kept: filled in for the views from the building's settings.
    QString picture = QStringLiteral("SocketOff");
    QString pictureOn = QStringLiteral("SocketOn");
    bool canChoosePicture = false;

    bool isOn() const { return st != 0; }
};

// The tile's pictures (unlit, lit) of the socket with this id: the appliance
// picture its building's settings give it, else the socket itself. A stored
// position that names no appliance keeps the socket.
std::pair<QString, QString> outletPictures(const std::map<QString, quint32> &itemViews, int itemId);

class Outlet : public Item, public OutletState
{
public:
    explicit Outlet(const Item *plain) : Item(plain) {}

    QVariant stateValue() const override;
    // "reset", "st", "delay", "volt", "protected".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // A tap and a long press alike: ask for the whole state, open the dialog.
    // The tile itself never switches the socket.
    void onClick() override;
    void onLongClick() override;

    // OUTLET_UPDATE_OUTPUT. A given protection or delay is stored at once
    // (the one state a socket keeps before the board reports) and names the
    // change ("com" 3, or 10 for a delay, which wins); otherwise "com" 2
    // switches to `state` (default: the current st).
    void sendOnOffCommand(std::optional<int> state = std::nullopt, std::optional<int> protectedFlag = std::nullopt,
                          std::optional<int> delay = std::nullopt);
    // The dialog's actions: switch the other way (st 0 -> 1, anything else
    // -> 0), flip the protection, set the delay (ms, kept within 0 .. 4 minutes).
    void toggle();
    void toggleProtection();
    void setDelay(int delayMs);

    static constexpr int maxDelayMs = 4 * 60 * 1000;

    OutletState &fields() { return *this; }
    const OutletState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<OutletState>())
            fields() = kept.value<OutletState>();
    }
};
