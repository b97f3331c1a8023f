#pragma once
// The kinds that a group tile or a region's all-on/all-off action switches
// together (switched, colour and stair lights, fans, dimmers). A kind derives
// from Item and from OnOffItem.

#include <memory>

class TelegramCommand;

class OnOffItem
{
public:
    virtual ~OnOffItem() = default;

    // Output state the group tile reads: 0 off, 1 on.
    virtual int st() const = 0;
    // The telegram that switches the output on or off. The region dialog
    // collects the toJson() maps of several into one COMM_BR_SEND_TELEGRAM.
    virtual std::unique_ptr<TelegramCommand> getOnOffCommand(bool on) const = 0;
    // Sends getOnOffCommand(on) as the single packet of a COMM_BR_SEND_TELEGRAM
    // through Item::sendCommand of the object (nothing when it is no Item).
    virtual void sendOnOff(bool on);
};
