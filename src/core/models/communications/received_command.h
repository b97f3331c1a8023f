#pragma once
// One frame as it arrived from a board (UDP datagram or broker message). It
// keeps the received bytes as they are; whoever handles it decodes the body
// with Communication::messageParser and, where needed, the family's fromJson.

#include "models/communications/command.h"

#include <QByteArray>

class ReceivedCommand : public Command
{
public:
    // QByteArray shares the received buffer: no bytes are copied or examined.
    explicit ReceivedCommand(const QByteArray &frame = {});

    // From bytes 1 (group) and 2 (command); COMM_NULL when no value has that
    // pair. A frame shorter than three bytes throws std::out_of_range, which
    // the receiving transport catches and drops the frame.
    CommandTypes commandType() const override;
    // A received frame has no body fields of its own.
    Json toJson() const override { return nullptr; }

    QByteArray frame;
};
