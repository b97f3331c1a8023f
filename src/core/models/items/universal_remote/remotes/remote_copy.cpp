/*
 * Makes new remotes for a transmitter, either from a record of the library or from the radio
 * presets. A copy goes through the JSON form, so it carries what a stored record carries, and then
 * gets its own id, name, region and transmitter before it is saved. The preset path turns one
 * template into a remote per preset and returns them without storing them.
 */
#include "models/items/universal_remote/remotes/remote_copy.h"

#include "classes/app_localizations.h"
#include "models/building.h"
#include "models/building_remotes.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/region.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace remotecopy {
std::vector<URRemote> candidates(const std::vector<Json> &library, RemoteType type)
{
    std::vector<URRemote> out;
    for (const Json &record : library) {
        // The try sits inside the loop, so one unreadable record costs only itself and the rest of
        // the library is still listed.
        try {
            URRemote r = URRemote::fromJson(record);
            if (r.type == type)
                out.push_back(std::move(r));
        } catch (const std::exception &) {
            // a remote that does not read is not offered
        }
    }
    return out;
}

std::optional<URRemote> copyRemote(Building &building, const UniversalRemote &target,
                                   const URRemote &source, const QString &name)
{
    const std::shared_ptr<Region> region = building.findRegion(target.region_id);
    if (!region) {
        qWarning().noquote() << "copy of remote" << source.id << "not made: the transmitter has no region";
        return std::nullopt;
    }
    const int regionId = region->id;
    // toJson reports failure with an empty object while fromJson throws, so the round trip needs
    // the test for empty as well as the catch. Up to here the library has not been touched.
    const Json written = source.toJson();
    if (written.empty())
        return std::nullopt;
    URRemote copy;
    try {
        copy = URRemote::fromJson(written);
    } catch (const std::exception &e) {
        qWarning().noquote() << "copy of remote" << source.id << "not made:" << e.what();
        return std::nullopt;
    }
    // A building may have no list of remotes yet; the reference taken next needs one to exist.
    if (!building.remotes.remotes)
        building.remotes.remotes.emplace();
    std::vector<Json> &library = *building.remotes.remotes;
    copy.name = name;
    // The id is drawn while the source's record is still listed, so a moved remote cannot end up
    // with the id of the record that is about to go.
    copy.createId(library);
    copy.regionId = regionId;
    copy.itemId = target.id;
    // This asks the source, whose itemId still names its old transmitter; the copy's itemId
    // already names the target.
    if (!source.getRemote(building)) {
        library.erase(std::remove_if(library.begin(), library.end(),
                                     [&](const Json &r) { return BuildingRemotes::remoteId(r) == source.id; }),
                      library.end());
    }
    const Json record = copy.toJson();
    if (record.empty())
        return std::nullopt;
    building.remotes.saveRemote(record);
    return copy;
}

URRemote radioTemplate(const Building &building, const UniversalRemote &transmitter, const QString &name)
{
    URRemote r = URRemote::create(building.id, transmitter.id, name, transmitter.region_id,
                                  building.remotes.remotes.value_or(std::vector<Json>()));
    r.type = RemoteType::RF;
    r.deepLearn = true;
    r.viewType = urremote::kRadioRemoteView;
    return r;
}

const std::vector<Preset> &radioPresets()
{
    // makePresets returns its remotes in this order.
    static const std::vector<Preset> presets = {
        {16, "remotePresetParkingDoor", URLayouts::UpDownDoorWithPause},
        {18, "remotePresetVerticalCurtain", URLayouts::UpDownDoorWithPause},
        {17, "remotePresetHorizontalCurtain", URLayouts::LeftRightWithPause},
        {12, "remotePresetChandelier", URLayouts::OnOff},
    };
    return presets;
}

std::vector<URRemote> makePresets(const URRemote &templ, Language language, const std::vector<Json> &library)
{
    std::vector<URRemote> out;
    for (const Preset &p : radioPresets())
        out.push_back(templ.generateSigleRowRemote(p.viewType, AppLocalizations::text(p.nameKey, language),
                                                   URLayout::fromType(p.layout), library));
    return out;
}

int presetColumns(int screenWidth) { return screenWidth >= 500 ? 3 : 2; }
} // namespace remotecopy
