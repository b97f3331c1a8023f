#pragma once
// Controlling an air conditioner through an infrared transmitter as if
// holding its remote. A remote learned by hand (its ACCode) is driven by the
// single-mode control; one taken from the code database (its acButtons, one
// code per complete state) by the multi-mode control. Both read the unit's
// state reports the same way and show it on the simulated display.

#include "models/items/universal_remote/remotes/ur_remote.h"

#include <QString>

#include <optional>

namespace acdialog {

inline constexpr int kMinTemp = 16;
inline constexpr int kMaxTemp = 32;
// A send is shown busy until the transmitter has handed the code on, or for this long.
inline constexpr int kBusyMs = 4000;

// A remote with at least one code-database button is driven state by state.
inline bool usesMultiMode(const URRemote &remote) { return !remote.acButtons.empty(); }

// The "ac" object of a transmitter's report (com 1), read whole.
struct StateReport
{
    int temp = kMinTemp;
    int mode = 0; // ACMode index, as sent
    int fan = 0;  // ACFan index, as sent
    std::optional<bool> off;   // from "st", then "on" (which wins)
    std::optional<bool> swing; // "swing"
};

// Nothing unless "valid" is exactly true and "temp", "mode" and "fan" are
// integers; a mistyped "st", "swing" or "on" is left out. A malformed report
// is printed as "error remote ..." and changes nothing.
std::optional<StateReport> readStateReport(const Json &ac);

std::optional<ACMode> modeAt(int index);
std::optional<ACFan> fanAt(int index);

// What the simulated display draws for a state.
struct Display
{
    QString setPoint;        // "" in fan mode, "OFF" when off, else the degrees
    bool unitColumn = false; // the swing icon and the unit, only while on
    QString unit;            // "°C", or "" in fan mode
    bool swingLit = false;
    int litMode = -1;        // ACMode index lit in the mode band; -1 none (unknown, out of range)
    int litFan = -1;         // ACFan index lit in the fan band; -1 none
    QString realTemp;        // "" without a measurement, else the degrees and " °c"
};
Display display(int temp, int fan, int mode, bool off, std::optional<int> realTemp, bool swing);

} // namespace acdialog
