#pragma once
// What the small status badges show, as pure rules: the badge of a board's
// link (by the mode shown and the connection type the board last reported in
// its broker ping), the signal bars lit for a reported signal, and whether the
// client reaches the message brokers at all.

#include "classes/images_list.h"
#include "models/communications/command.h"

#include <memory>
#include <optional>
#include <vector>

class MQTTBase;

namespace LinkStatus {

// The connection type a board reports while it is online through a mobile
// network; its link is drawn as signal bars instead of the globe.
inline constexpr int kMobileConnType = 3;
// Reported signals run from 0 to this.
inline constexpr int kSignalMax = 31;
inline constexpr int kBarCount = 4;

enum class Badge { Wifi, SignalBars, Globe, Tree, Block, Warning };

// Local: Wi-Fi; Internet: signal bars when the board is on a mobile network,
// else the globe; Wire: the tree; Blocked: the block sign; NotConnected: the
// warning.
Badge badgeFor(ConnectionMode mode, int connType);
// The same for a mode given by its index in ConnectionMode (as the views
// carry it); an index outside the enumeration shows the warning.
Badge badgeForIndex(int modeIndex, int connType);

// The picture of a badge. SignalBars has none (it is drawn) and gives nullopt.
std::optional<ImagesList> picture(Badge badge);

// How many of the four bars a reported signal lights: with v = signal / 31,
// bar k (1 to 4, from the left) is lit when v > (k - 1) / 4. So 0 lights
// none, 1-7 one, 8-15 two, 16-23 three, 24 and above four; a negative signal
// lights none.
int litBars(int signal);
bool barLit(int bar, int signal);

// One connected client is enough. Null clients count as not connected.
bool anyBrokerConnected(const std::vector<std::shared_ptr<MQTTBase>> &clients);

} // namespace LinkStatus
