#pragma once
// A generator's automatic transfer switch: off, automatic or a manual start
// with its number of start attempts and maximum standby time.

#include "models/item.h"

#include <optional>

struct ATSState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(int standbyTimeout MEMBER standbyTimeout)
    Q_PROPERTY(int startCount MEMBER startCount)

public:
    int st = 0;                   // 0 off, 1 automatic, 2 manual start
    int standbyTimeout = 600000;  // ms a manual start waits for a mains failure
    int startCount = 10;          // start attempts of the generator
};

class ATS : public Item, public ATSState
{
public:
    explicit ATS(const Item *plain) : Item(plain) {}

    // "reset" (off), then "st", "standbyTimeout", "startCount".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }
    // A tap and a long press alike: ask for the whole state, open the dialog.
    void onClick() override;
    void onLongClick() override;
    // {"id", "com" 2, "st", "standbyTimeout", "startCount"}, each value not
    // given being the switch's current one. The switch changes when the board reports.
    void sendATSCommand(std::optional<int> st = std::nullopt, std::optional<int> standbyTimeout = std::nullopt,
                        std::optional<int> startCount = std::nullopt) const;

    ATSState &fields() { return *this; }
    const ATSState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<ATSState>())
            fields() = kept.value<ATSState>();
    }
};
