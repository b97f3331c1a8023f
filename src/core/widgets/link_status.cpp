/*
 * Turns reported link values into what the badges draw, without keeping state. A mode, given
 * directly or as an index, becomes a badge and the badge a picture, except for the signal bars,
 * which litBars() and barLit() work out from the signal.
 */
#include "widgets/link_status.h"

#include "models/communications/mqtt/mqtt_base.h"

namespace LinkStatus {

Badge badgeFor(ConnectionMode mode, int connType)
{
    switch (mode) {
    case ConnectionMode::Local:
        return Badge::Wifi;
    case ConnectionMode::Internet:
        return connType == kMobileConnType ? Badge::SignalBars : Badge::Globe;
    case ConnectionMode::Wire:
        return Badge::Tree;
    case ConnectionMode::Blocked:
        return Badge::Block;
    case ConnectionMode::NotConnected:
        // Leaves the switch for the warning below, which also catches a value that matches no
        // case.
        break;
    }
    return Badge::Warning;
}

Badge badgeForIndex(int modeIndex, int connType)
{
    // The index is matched against the known modes before the cast, so badgeFor() is handed a real
    // enumerator.
    switch (modeIndex) {
    case int(ConnectionMode::Local):
    case int(ConnectionMode::Internet):
    case int(ConnectionMode::Wire):
    case int(ConnectionMode::NotConnected):
    case int(ConnectionMode::Blocked):
        return badgeFor(static_cast<ConnectionMode>(modeIndex), connType);
    default:
        return Badge::Warning;
    }
}

std::optional<ImagesList> picture(Badge badge)
{
    switch (badge) {
    case Badge::Wifi:
        return ImagesList::Wifi;
    case Badge::Globe:
        return ImagesList::Internet;
    case Badge::Tree:
        return ImagesList::Hub;
    case Badge::Block:
        return ImagesList::Blocked;
    case Badge::Warning:
        return ImagesList::Warning;
    case Badge::SignalBars:
        break;
    }
    return std::nullopt;
}

// Signal 8 lights bar 2, as 8 * 4 = 32 is more than 1 * 31; signal 7 gives 28 and does not. The
// 64-bit products cannot overflow, however large the reported value.
bool barLit(int bar, int signal)
{
    // signal / 31 > (bar - 1) / 4, in whole numbers so that the steps fall
    // exactly where the fractions put them.
    return bar >= 1 && bar <= kBarCount && qint64(signal) * kBarCount > qint64(bar - 1) * kSignalMax;
}

int litBars(int signal)
{
    int lit = 0;
    for (int bar = 1; bar <= kBarCount; ++bar)
        lit += barLit(bar, signal) ? 1 : 0;
    return lit;
}

bool anyBrokerConnected(const std::vector<std::shared_ptr<MQTTBase>> &clients)
{
    for (const auto &client : clients)
        if (client && client->isConnected())
            return true;
    return false;
}

} // namespace LinkStatus
