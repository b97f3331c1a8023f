#pragma once
// The single way to send to a board. The transports (local UDP, brokers) plug
// in behind it; until they do, a replaceable sink receives every command, and
// without a sink the command is dropped with a console note.

#include "models/communications/command.h"

#include <functional>
#include <optional>

class KnxDevice;

class CommunicationManager
{
public:
    // Receives each command with its board and the transport the caller forced.
    using Sink = std::function<void(const Command &command, KnxDevice *device,
                                    std::optional<ConnectionMode> forced)>;

    static CommunicationManager &instance();

    // Fire and forget: the caller gets no result. Exceptions of the sink are
    // caught and printed.
    void send(const Command &command, KnxDevice *device,
              std::optional<ConnectionMode> forced = std::nullopt);

    // Replaces the sink (tests, the transports); an empty one drops commands.
    void setSink(Sink sink) { m_sink = std::move(sink); }
    const Sink &sink() const { return m_sink; }

private:
    CommunicationManager() = default;
    Sink m_sink;
};
