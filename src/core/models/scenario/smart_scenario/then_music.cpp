#include "models/scenario/smart_scenario/then_music.h"

namespace {
const char *const kChannelKeys[4] = {"ch1", "ch2", "ch3", "ch4"};
} // namespace

Json ThenMusic::Step::toJson(const QString &holderId) const
{
    Json v = Json::object();
    v["input"] = volume.input;
    v["master"] = volume.master;
    v["bass"] = volume.bass;
    v["treble"] = volume.treble;
    for (int i = 0; i < 4; ++i)
        v[kChannelKeys[i]] = volume.channels[std::size_t(i)];

    Json j = Json::object();
    j["id"] = id;
    j["scenId"] = holderId.toStdString();
    j["playState"] = playState;
    j["volume"] = std::move(v);
    j["dir"] = dir.toStdString();
    j["playMode"] = playMode;
    j["shuffle"] = shuffle;
    j["port"] = port;
    j["onlineMusics"] = Json::array();
    for (const OnlineList &l : onlineMusics) {
        Json o = Json::object();
        o["listId"] = l.listId;
        o["listType"] = l.listType;
        j["onlineMusics"].push_back(std::move(o));
    }
    return j;
}

ThenMusic::Step ThenMusic::Step::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("a music step is not an object");
    Step s;
    s.id = json::optInt(j, "id");
    json::optString(j, "scenId");
    if (j.contains("volume") && !j.at("volume").is_null()) {
        const Json &v = json::reqObject(j, "volume");
        s.volume.input = json::reqInt(v, "input");
        s.volume.master = json::reqInt(v, "master");
        s.volume.bass = json::reqInt(v, "bass");
        s.volume.treble = json::reqInt(v, "treble");
        for (int i = 0; i < 4; ++i)
            s.volume.channels[std::size_t(i)] = json::reqInt(v, kChannelKeys[i]);
    }
    s.playState = json::reqInt(j, "playState");
    s.playMode = json::reqInt(j, "playMode");
    s.shuffle = json::reqInt(j, "shuffle");
    s.port = json::reqInt(j, "port");
    s.dir = json::reqString(j, "dir");
    for (const Json &o : json::reqArray(j, "onlineMusics")) {
        if (!o.is_object())
            throw JsonReadError("\"onlineMusics\" holds an entry that is not an object");
        s.onlineMusics.push_back({json::optInt(o, "listId"), json::optInt(o, "listType")});
    }
    return s;
}

Json ThenMusic::toJson(const QString &programId) const
{
    Json j = Json::object();
    j["music"] = music.toJson(programId);
    j["type"] = type;
    j["delay"] = delay;
    return j;
}

void ThenMusic::readInto(const Json &j)
{
    if (j.contains("music") && !j.at("music").is_null())
        music = Step::fromJson(j.at("music"));
    type = json::reqInt(j, "type");
    readDelay(j);
}

std::shared_ptr<ThenMusic> ThenMusic::read(const Json &j)
{
    auto t = std::make_shared<ThenMusic>();
    t->readInto(j);
    return t;
}

std::shared_ptr<ThenVolume> ThenVolume::read(const Json &j)
{
    auto t = std::make_shared<ThenVolume>();
    t->readInto(j);
    return t;
}
