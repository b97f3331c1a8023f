#pragma once
// More ways of adding a remote to a transmitter: copying a remote of the
// building's library (rows, layouts, key ids and learned codes) under a new
// name, and the one-row radio presets.

#include "constants/json.h"
#include "models/items/universal_remote/remotes/ur_remote.h"

#include <QString>

#include <optional>
#include <vector>

enum class Language;

class Building;

namespace remotecopy {
// The readable library remotes of the type, in library order.
std::vector<URRemote> candidates(const std::vector<Json> &library, RemoteType type);

// Copies `source` to `target` as `name`: a new id, the target's region and
// id. A source whose transmitter is gone from the building is moved (its
// record leaves the library). The copy is stored through the library, which
// uploads. Nullopt, and nothing changed, when the target has no region in
// the building or the source does not write.
std::optional<URRemote> copyRemote(Building &building, const UniversalRemote &target,
                                   const URRemote &source, const QString &name);

// What a new radio remote starts as: named `name`, bound to the transmitter
// and its region, learned deep, with the radio-remote icon.
URRemote radioTemplate(const Building &building, const UniversalRemote &transmitter, const QString &name);

struct Preset
{
    int viewType;
    const char *nameKey; // text table key
    URLayouts layout;
};
// parking door, vertical curtain, horizontal curtain, chandelier.
const std::vector<Preset> &radioPresets();
// Each preset made from the template (new id, one centred row), named in the
// current language.
std::vector<URRemote> makePresets(const URRemote &templ, Language language,
                                  const std::vector<Json> &library = {});
// Columns of the preset grid: 3 from 500 wide, else 2.
int presetColumns(int screenWidth);
} // namespace remotecopy
