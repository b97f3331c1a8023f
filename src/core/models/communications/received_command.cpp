/*
 * Construction accepts a frame of any length; the check waits until commandType() is called.
 */
#include "models/communications/received_command.h"

#include <stdexcept>
#include <string>

ReceivedCommand::ReceivedCommand(const QByteArray &frame_) : frame(frame_) {}

CommandTypes ReceivedCommand::commandType() const
{
    // Three bytes is the least that makes at(2) valid, so a frame without a body passes.
    if (frame.size() < 3)
        throw std::out_of_range("frame of " + std::to_string(frame.size())
                                + " bytes has no group and command bytes");
    return commandTypeFromPair(static_cast<std::uint8_t>(frame.at(1)),
                               static_cast<std::uint8_t>(frame.at(2)));
}
