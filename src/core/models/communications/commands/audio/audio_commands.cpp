/*
 * Builds the JSON bodies of the audio requests and decodes the frames a board sends back. Each
 * toJson writes its own keys and then the common ones, mostly through writeCommon; the fromJson
 * readers fill a command from a body, with defaults for optional keys and an exception for
 * required ones. To play a song, a caller sets listArray, then calls initWithSongFile, which picks
 * the source and values by file kind and shortens the list before toJson sends it.
 */
#include "models/communications/commands/audio/audio_commands.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {
Json intList(const QList<int> &values)
{
    // Starting from an explicit array makes an empty list go out as [] and not as null.
    Json j = Json::array();
    for (int v : values)
        j.push_back(v);
    return j;
}

// A list of integers; missing or null is empty, anything else but a list of
// integers fails the read.
QList<int> optIntList(const Json &j, const char *key)
{
    QList<int> values;
    // Looking up a key in something that is not an object would just find nothing and pass for an
    // empty list, so this case is refused first.
    if (!j.is_object())
        throw JsonReadError(std::string("not an object where \"") + key + "\" was expected");
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return values;
    if (!it->is_array())
        throw JsonReadError(std::string("\"") + key + "\" is not a list");
    for (const Json &v : *it) {
        // One wrong element rejects the whole list. A number written as 2.0 counts as floating
        // point and is refused too.
        if (!v.is_number_integer())
            throw JsonReadError(std::string("\"") + key + "\" holds a value that is not an integer");
        values.append(v.get<int>());
    }
    return values;
}

// Boards write blanks of song names as "%20".
QString songNameText(const Json &j, const char *key)
{
    // Only this one sequence is replaced: "My%20Song" becomes "My Song", while other percent codes
    // stay as they are.
    return json::optString(j, key).replace(QStringLiteral("%20"), QStringLiteral(" "));
}

// Starts a body whose first key is "port"; callers add their own keys after it.
Json portBody(int port)
{
    Json j = Json::object();
    j["port"] = port;
    return j;
}

} // namespace

// ---- COMM_AUDIO_PLAY

COMM_AUDIO_PLAY::COMM_AUDIO_PLAY(int port_, std::optional<int> r, std::optional<int> tick)
    : Command(r, tick), port(port_)
{
}

// Not the full inverse of toJson: "channels", "sampleRate", "bitPerSample", "udpPort" and
// "serverFolder" are written there but not read here, so they keep their defaults.
COMM_AUDIO_PLAY COMM_AUDIO_PLAY::fromJson(const Json &j)
{
    COMM_AUDIO_PLAY c(json::optInt(j, "port", 1));
    c.id = json::optInt(j, "id");
    c.onlineSongId = json::optInt(j, "onlineSongId");
    c.listId = json::optInt(j, "listId");
    c.listType = json::optInt(j, "listType");
    c.key = json::optInt(j, "key");
    c.length = json::optInt(j, "length");
    c.shuffle = json::optInt(j, "shuffle");
    c.playMode = json::optInt(j, "playMode");
    c.index = json::optInt(j, "index");
    c.size = json::optInt64(j, "size");
    c.path = json::optString(j, "path");
    c.cover = json::optString(j, "cover");
    c.name = songNameText(j, "name");
    c.source = json::optInt(j, "source", AudioSource::SdCard);
    c.dir = json::optString(j, "dir");
    c.buff = json::optInt(j, "buff");
    c.tag = json::optInt(j, "tag");
    c.fileSize = json::optInt(j, "fileSize");
    c.tagSize = json::optInt(j, "tagSize");
    c.listArray = optIntList(j, "listArray");
    c.readCommon(j);
    return c;
}

Json COMM_AUDIO_PLAY::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["onlineSongId"] = onlineSongId;
    j["listId"] = listId;
    j["listType"] = listType;
    j["listArray"] = intList(listArray);
    j["port"] = port;
    j["key"] = key;
    j["length"] = length;
    j["shuffle"] = shuffle;
    j["playMode"] = playMode;
    j["index"] = index;
    j["size"] = size;
    j["path"] = path.toStdString();
    j["cover"] = cover.toStdString();
    j["name"] = name.toStdString();
    j["source"] = source;
    j["dir"] = dir.toStdString();
    j["buff"] = buff;
    j["tag"] = tag;
    j["fileSize"] = fileSize;
    j["tagSize"] = tagSize;
    j["channels"] = channels;
    j["sampleRate"] = sampleRate;
    j["bitPerSample"] = bitPerSample;
    j["udpPort"] = udpPort;
    j["serverFolder"] = serverFolder.toStdString();
    writeCommon(j);
    return j;
}

// Set listArray before calling this, because the last step cuts it. Values that the song's kind
// does not touch keep what they held, so reusing a command for another kind carries old values
// along; port, key and the play mode remain the caller's task.
void COMM_AUDIO_PLAY::initWithSongFile(const AudioSongFile &song)
{
    using Type = AudioSongFile::Type;
    path = song.path;
    // The folder is the path without the name: "music/a.mp3" with the name "a.mp3" gives "music/".
    // remove changes the string it is called on, hence the copy.
    dir = song.name.isEmpty() ? song.path : QString(song.path).remove(song.name);

    // For files of this computer the size comes from disk, and song.size is ignored.
    auto localFile = [&] {
        source = AudioSource::LocalStream;
        // QFileInfo gives 0 for a file that is missing or cannot be read.
        size = QFileInfo(song.path).size();
        tagSize = 0;
    };
    auto pcmFormat = [&] {
        sampleRate = song.sampleRate;
        bitPerSample = song.bitPerSample;
        channels = song.channels;
    };

    switch (song.type) {
    case Type::mp3_sd:
    case Type::wav_pcm_sd:
        size = song.size;
        source = AudioSource::SdCard;
        break;
    case Type::mp3_server:
        // The catalogue id goes into both fields; onlineSongId is also what the list window below
        // is centred on. The dir worked out above is cleared again, and this is the only kind that
        // sends name and cover.
        id = song.id;
        onlineSongId = song.id;
        listId = song.listId;
        listType = static_cast<int>(song.listType);
        size = song.size;
        tagSize = song.imageSize;
        dir = QString();
        source = AudioSource::Catalogue;
        name = song.name;
        cover = song.cover;
        break;
    case Type::mp3:
        localFile();
        break;
    case Type::wav_pcm:
        localFile();
        pcmFormat();
        break;
    case Type::wav_stream:
        // A live stream sets no size; the receiver gets the sample format and the UDP port
        // instead.
        source = AudioSource::WavStream;
        pcmFormat();
        udpPort = song.udpPort;
        break;
    case Type::wav_online:
        source = AudioSource::WavOnline;
        serverFolder = song.serverFolder;
        break;
    // These kinds get path and dir only; source stays as it was, SdCard on a new command.
    case Type::sd:
    case Type::folder_sd:
    case Type::OtherFile:
        break;
    }

    // Runs for every kind, but only mp3_server sets onlineSongId here. For the others it is
    // whatever the caller left, 0 by default.
    listArray = cutListWindow(listArray, onlineSongId);
}

QList<int> COMM_AUDIO_PLAY::cutListWindow(const QList<int> &ids, int songId)
{
    // With 100 ids and the song at position 50, the window runs from 26 up to but not including
    // 74: 48 ids, 24 before the song and 23 after it. At position 0 it holds the first 24. An
    // absent song gives -1 and so the first 23 ids at most. If an id occurs twice, the first
    // position counts.
    const qsizetype i = ids.indexOf(songId);
    const qsizetype from = std::max<qsizetype>(0, i - ListWindow);
    const qsizetype to = std::min<qsizetype>(ids.size(), i + ListWindow);
    // Reached only for an empty list; otherwise the window holds at least one id.
    if (to <= from)
        return {};
    return ids.mid(from, to - from);
}

// ---- small requests

Json COMM_AUDIO_PAUSE::toJson() const
{
    Json j = portBody(port);
    writeCommon(j);
    return j;
}

Json COMM_AUDIO_RESUME::toJson() const
{
    // "id" has to come before "port" here, so portBody does not fit.
    Json j = Json::object();
    j["id"] = id;
    j["port"] = port;
    writeCommon(j);
    return j;
}

Json COMM_AUDIO_SEEK::toJson() const
{
    Json j = Json::object();
    j["position"] = position;
    j["port"] = port;
    writeCommon(j);
    return j;
}

// ---- COMM_AUDIO_PROGRESS

COMM_AUDIO_PROGRESS::COMM_AUDIO_PROGRESS(int id_, int port_, int source_, int position_,
                                         const QString &path_, std::optional<int> r,
                                         std::optional<int> tick)
    : Command(r, tick), source(source_), position(position_), path(path_), id(id_), port(port_)
{
}

COMM_AUDIO_PROGRESS COMM_AUDIO_PROGRESS::fromJson(const Json &j)
{
    COMM_AUDIO_PROGRESS c(json::optInt(j, "id"), json::optInt(j, "port"),
                          json::optInt(j, "source"), json::optInt(j, "position"),
                          json::optString(j, "path"));
    // readCommon is not used because a missing "tick" means -1 in this reply and not 0.
    c.r = json::optInt(j, "r", -1);
    c.tick = json::optInt(j, "tick", -1);
    return c;
}

Json COMM_AUDIO_PROGRESS::toJson() const
{
    Json j = Json::object();
    j["source"] = source;
    j["position"] = position;
    j["path"] = path.toStdString();
    j["id"] = id;
    j["port"] = port;
    writeCommon(j);
    return j;
}

// ---- COMM_AUDIO_SET_OPTIONS

Json COMM_AUDIO_SET_OPTIONS::toJson() const
{
    // The levels are written flat beside "port", whereas the zone's answer to COMM_AUDIO_GET_INFO
    // nests them under "volume".
    Json j = Json::object();
    j["treble"] = volume.treble;
    j["bass"] = volume.bass;
    j["input"] = volume.input;
    j["master"] = volume.master;
    j["ch1"] = volume.ch1;
    j["ch2"] = volume.ch2;
    j["ch3"] = volume.ch3;
    j["ch4"] = volume.ch4;
    j["port"] = port;
    writeCommon(j);
    return j;
}

// ---- COMM_AUDIO_GET_INFO

COMM_AUDIO_GET_INFO COMM_AUDIO_GET_INFO::fromJson(const Json &j)
{
    COMM_AUDIO_GET_INFO c(json::optInt(j, "port", 1));
    c.source = json::optInt(j, "source", AudioSource::SdCard);
    c.position = json::optInt(j, "position", 1);
    c.path = json::optString(j, "path");
    c.name = songNameText(j, "name");
    c.cover = json::optString(j, "cover");
    c.id = json::optInt(j, "id");
    c.onlineSongId = json::optInt(j, "onlineSongId");
    json::optInt(j, "sourceIp"); // checked, not kept
    c.playState = json::optInt(j, "playState");
    c.playMode = json::optInt(j, "playMode", 1);
    c.shuffle = json::optInt(j, "shuffle");
    // A missing or null "volume" leaves the optional empty, which keeps "not reported" apart from
    // levels that are 0.
    auto volume = j.find("volume");
    if (volume != j.end() && !volume->is_null())
        c.volume = VolumeLevels::fromJson(*volume);
    c.readCommon(j);
    c.hasBT = json::optBool(j, "hasBT");
    c.ssp = json::optInt(j, "ssp");
    c.syncedPlayers = optIntList(j, "syncedPlayers");
    c.syncSupportItems = optIntList(j, "syncSupportItems");
    c.syncedItem = json::optInt(j, "syncedItem", -1);
    c.sync = json::optBool(j, "sync");
    return c;
}

Json COMM_AUDIO_GET_INFO::toJson() const
{
    // Writes the request only; the zone's state held by the other members is not sent, so a
    // decoded answer does not survive a round trip.
    Json j = portBody(port);
    writeCommon(j);
    return j;
}

// ---- COMM_AUDIO_NEXT / PLAY_MODE

COMM_AUDIO_NEXT COMM_AUDIO_NEXT::fromJson(const Json &j)
{
    COMM_AUDIO_NEXT c(json::reqInt(j, "next"), json::reqInt(j, "port"));
    c.readCommon(j);
    return c;
}

Json COMM_AUDIO_NEXT::toJson() const
{
    Json j = Json::object();
    j["next"] = next;
    j["port"] = port;
    writeCommon(j);
    return j;
}

COMM_AUDIO_PLAY_MODE COMM_AUDIO_PLAY_MODE::forButton(PlayModeType current, int port)
{
    // The button asks for the mode after the current one; playModeRequest then splits that mode
    // into the two numbers the body carries. The constructor takes port between them, and as all
    // three are plain ints a swap would still compile.
    const PlayModeRequest request = playModeRequest(nextPlayMode(current));
    return COMM_AUDIO_PLAY_MODE(request.playMode, port, request.shuffle);
}

COMM_AUDIO_PLAY_MODE COMM_AUDIO_PLAY_MODE::fromJson(const Json &j)
{
    COMM_AUDIO_PLAY_MODE c(json::reqInt(j, "playMode"), json::reqInt(j, "port"),
                           json::reqInt(j, "shuffle"));
    c.readCommon(j);
    return c;
}

Json COMM_AUDIO_PLAY_MODE::toJson() const
{
    Json j = Json::object();
    j["playMode"] = playMode;
    j["shuffle"] = shuffle;
    j["port"] = port;
    writeCommon(j);
    return j;
}

// ---- Bluetooth

Json COMM_AUDIO_BT_MODIFY_DEVICE::toJson() const
{
    Json j = portBody(port);
    j["address"] = address.toStdString();
    j["source"] = source;
    writeCommon(j);
    return j;
}

Json COMM_AUDIO_BT_REMOVE_DEVICE::toJson() const
{
    Json j = portBody(port);
    j["address"] = address.toStdString();
    writeCommon(j);
    return j;
}

Json COMM_AUDIO_BT_CHANGE_PIN::toJson() const
{
    Json j = portBody(port);
    j["pin"] = pin.toStdString();
    // Sent as a number, unlike "sync" in COMM_AUDIO_SYNC, which goes out as true or false.
    j["secure"] = secure;
    writeCommon(j);
    return j;
}

Json COMM_AUDIO_BT_CHANGE_NAME::toJson() const
{
    Json j = portBody(port);
    j["name"] = name.toStdString();
    writeCommon(j);
    return j;
}

Json COMM_AUDIO_BT_KEY_RESPONSE::toJson() const
{
    Json j = Json::object();
    j["code"] = code;
    j["accept"] = accept;
    j["port"] = port;
    writeCommon(j);
    return j;
}

// ---- COMM_AUDIO_SYNC

Json COMM_AUDIO_SYNC::toJson() const
{
    Json j = portBody(port);
    j["sync"] = sync;
    // The common keys are written by hand because "syncedPlayers" stands between "r" and "tick". A
    // change to writeCommon has to be repeated here.
    j["r"] = r;
    j["syncedPlayers"] = intList(syncedPlayers);
    j["tick"] = tick;
    j["user"] = user;
    return j;
}

// ---- COMM_AUDIO_DOWNLOAD

COMM_AUDIO_DOWNLOAD::COMM_AUDIO_DOWNLOAD(int id_, const QString &url_, const QString &name_,
                                         int port_)
    : Command(0, 0), id(id_), url(url_), name(name_), port(port_)
{
}

// Joins the parts unchecked, so an empty artist gives a name that starts with " - ".
QString COMM_AUDIO_DOWNLOAD::songName(const QString &artist, const QString &englishTitle)
{
    return artist + QStringLiteral(" - ") + englishTitle;
}

Json COMM_AUDIO_DOWNLOAD::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["url"] = url.toStdString();
    j["name"] = name.toStdString();
    j["port"] = port;
    // Here "r" goes out as 0, since the constructor hands 0 to Command in place of the default -1.
    writeCommon(j);
    return j;
}
