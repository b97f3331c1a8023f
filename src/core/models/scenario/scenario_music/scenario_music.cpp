/*
 * Turns music steps, with their volume and catalogue lists, into JSON and back. A step hands both
 * nested parts to their own types, so a JsonReadError raised in one of them leaves
 * ScenarioMusic::fromJson as well. The readers fill a fresh local and return it at the end, so a
 * caller gets either a whole record or the exception.
 */
#include "models/scenario/scenario_music/scenario_music.h"

namespace {

// Shared by both Volume methods. Position ties a key to its field, so the arrays in toJson and
// fromJson must keep exactly this order.
const char *const kVolumeKeys[] = {"input", "master", "bass", "treble", "ch1", "ch2", "ch3", "ch4"};

} // namespace

Json Volume::toJson() const
{
    const int values[] = {input, master, bass, treble, ch1, ch2, ch3, ch4};
    Json j = Json::object();
    for (std::size_t i = 0; i < std::size(values); ++i)
        j[kVolumeKeys[i]] = values[i];
    return j;
}

Volume Volume::fromJson(const Json &j)
{
    Volume v;
    int *fields[] = {&v.input, &v.master, &v.bass, &v.treble, &v.ch1, &v.ch2, &v.ch3, &v.ch4};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = json::reqInt(j, kVolumeKeys[i]);
    return v;
}

Json ScenarioOnlineMusic::toJson() const
{
    Json j = Json::object();
    j["listId"] = listId;
    j["listType"] = listType;
    return j;
}

ScenarioOnlineMusic ScenarioOnlineMusic::fromJson(const Json &j)
{
    ScenarioOnlineMusic m;
    m.listId = json::optInt(j, "listId");
    m.listType = json::optInt(j, "listType");
    return m;
}

Json ScenarioMusic::toJson(const QString &scenId) const
{
    Json j = Json::object();
    j["id"] = id;
    j["scenId"] = scenId.toStdString();
    j["playState"] = playState;
    j["volume"] = volume.toJson();
    j["dir"] = dir.toStdString();
    j["playMode"] = playMode;
    j["shuffle"] = shuffle;
    j["port"] = port;
    Json lists = Json::array();
    for (const ScenarioOnlineMusic &m : onlineMusics)
        lists.push_back(m.toJson());
    j["onlineMusics"] = std::move(lists);
    return j;
}

ScenarioMusic ScenarioMusic::fromJson(const Json &j)
{
    ScenarioMusic m;
    m.id = json::optInt(j, "id");
    // The result is dropped on purpose; the call still rejects a scenId that is not text.
    json::optString(j, "scenId");
    const auto volume = j.find("volume");
    // Without a volume the member defaults stand, such as master 31 and bass 8.
    if (volume != j.end() && !volume->is_null())
        m.volume = Volume::fromJson(*volume);
    m.playState = json::reqInt(j, "playState");
    m.dir = json::reqString(j, "dir");
    m.playMode = json::reqInt(j, "playMode");
    m.shuffle = json::reqInt(j, "shuffle");
    m.port = json::reqInt(j, "port");
    for (const Json &e : json::reqArray(j, "onlineMusics")) {
        if (!e.is_object())
            throw JsonReadError("a catalogue list of a music step is not an object");
        m.onlineMusics.push_back(ScenarioOnlineMusic::fromJson(e));
    }
    return m;
}
