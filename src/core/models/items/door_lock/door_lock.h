#pragma once
// An electric door lock that the board opens with a short pulse.

#include "models/item.h"

#include <memory>

struct DoorLockState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(bool open READ isOpen)

public:
    int st = 0; // 1 while the lock is reported open

    bool isOpen() const { return st != 0; }
};

class DoorLock : public Item, public DoorLockState
{
public:
    explicit DoorLock(const Item *plain) : Item(plain) {}

    // "st" when it is an integer; a map without it changes and redraws nothing.
    // A report of 1 shows the lock open for openDisplayMs, then closed again
    // (each such report arms its own close; the first to fall due wins).
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }
    // Opens the lock dialog; nothing is asked of the board.
    void onClick() override;
    // The opening pulse WAC_UPDATE_OUTPUT_WITH_TIMER {"com" 11, "status" 1,
    // "nextStatus" 0, "timer" 500}.
    void sendOnOffCommand() const;

    static constexpr int openDisplayMs = 5000;

    DoorLockState &fields() { return *this; }
    const DoorLockState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<DoorLockState>())
            fields() = kept.value<DoorLockState>();
    }
};
