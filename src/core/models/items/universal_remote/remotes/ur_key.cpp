/*
 * Converts a remote's keys and their tags to and from the stored JSON, and lists the button names
 * by which a tag finds its code. A tag has two vocabularies that must not be mixed: name and tagOf
 * use the names written into records, while tags gives the names looked for among code-database
 * buttons. Reading is strict and throws on a malformed value; writing catches exceptions and
 * returns an empty object instead.
 */
#include "models/items/universal_remote/remotes/ur_key.h"

#include <QRandomGenerator>

#include <array>
#include <limits>

namespace {
// Indexed by the URKeyType value, so the order must follow the enum exactly. A name too few would
// still compile and leave a null pointer at the end. These strings stand in saved records: after
// renaming one, tagOf no longer knows the old name and the keys stored under it fail to read.
constexpr std::array<const char *, kURKeyTypeCount> kTagNames = {
    "Unknown", "Simple", "Power", "VolumeUp", "VolumeDown", "Input", "PageUp", "PageDown", "Mute",
    "Up", "Down", "Left", "Right", "OK",
    "Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
    "A", "B", "C", "D", "Pause", "Open", "Close", "Enable", "Disable", "On", "Off",
};
} // namespace

namespace urkey {
QString name(URKeyType tag)
{
    const int i = int(tag);
    return i >= 0 && i < kURKeyTypeCount ? QString::fromLatin1(kTagNames[std::size_t(i)]) : QString();
}

// The comparison is exact, including case, and the first match gives the enum value by its
// position.
std::optional<URKeyType> tagOf(const QString &n)
{
    for (int i = 0; i < kURKeyTypeCount; ++i)
        if (n == QLatin1String(kTagNames[std::size_t(i)]))
            return URKeyType(i);
    return std::nullopt;
}

// Several spellings can mean one key, so a button matches when its name is any of these.
QStringList tags(URKeyType tag)
{
    using T = URKeyType;
    switch (tag) {
    case T::Power: return {"Power"};
    case T::VolumeUp: return {"Volume_Up"};
    case T::VolumeDown: return {"Volume_Down"};
    case T::Input: return {"Input"};
    case T::PageUp: return {"P+", "Page +", "Page_Up", "CH+", "Channel_Up"};
    case T::PageDown: return {"P-", "Page -", "Page_Down", "CH-", "Channel_Down"};
    case T::Mute: return {"Mute"};
    case T::Up: return {"Up", "Navigate_Up"};
    case T::Down: return {"Down", "Navigate_Down"};
    case T::Left: return {"Left", "Navigate_Left"};
    case T::Right: return {"Right", "Navigate_Right"};
    case T::OK: return {"OK", "Ok", "Enter"};
    case T::A: return {"A"};
    case T::B: return {"B"};
    case T::C: return {"C"};
    case T::D: return {"D"};
    case T::Pause: return {"Pause"};
    case T::Open: return {"Open"};
    case T::Close: return {"Close"};
    case T::On: return {"On"};
    case T::Off: return {"Off"};
    default: break;
    }
    // Relies on Zero to Nine being consecutive in the enum: Seven is 21 and Zero is 14, which
    // gives "7". Ten lies outside the range and falls through to "Unknown", as do Simple, Enable
    // and Disable.
    if (tag >= T::Zero && tag <= T::Nine)
        return {QString::number(int(tag) - int(T::Zero))};
    return {"Unknown"};
}

// bounded excludes its limit, so the largest id is 9999998 and every id has seven digits.
int newId() { return 1000000 + int(QRandomGenerator::global()->bounded(8999999)); }
} // namespace urkey

namespace urjson {
Json intList(const std::vector<int> &values)
{
    Json j = Json::array();
    for (int v : values)
        j.push_back(v);
    return j;
}

// Throws instead of skipping a bad entry, because dropping one would shift the values after it. A
// number written as 1.0 is refused too, since JSON reads it as a float.
std::vector<int> optIntList(const Json &j, const char *key)
{
    std::vector<int> out;
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return out;
    if (!it->is_array())
        throw JsonReadError(std::string(key) + " is not a list");
    for (const Json &v : *it) {
        if (!v.is_number_integer())
            throw JsonReadError(std::string(key) + " holds a value that is not an integer");
        const qint64 n = v.get<qint64>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            throw JsonReadError(std::string(key) + " holds a value out of range");
        out.push_back(int(n));
    }
    return out;
}
} // namespace urjson

URKey URKey::create(URKeyType tag)
{
    URKey k;
    k.tag = tag;
    k.createId();
    return k;
}

URKey URKey::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("a key is not a record");
    URKey k;
    const std::optional<URKeyType> tag = urkey::tagOf(json::reqString(j, "tag"));
    // An unknown tag name is an error; it is not read as the tag Unknown, which has a stored name
    // of its own.
    if (!tag)
        throw JsonReadError("a key's tag is not a key tag");
    k.tag = *tag;
    k.id = json::optInt(j, "id");
    k.layId = json::reqInt(j, "layId");
    k.v = json::optInt(j, "v");
    k.data = urjson::optIntList(j, "data");
    return k;
}

Json URKey::toJson() const
{
    try {
        Json j = Json::object();
        j["id"] = id;
        j["layId"] = layId;
        j["v"] = v;
        j["tag"] = urkey::name(tag).toStdString();
        j["data"] = urjson::intList(data);
        return j;
    } catch (const std::exception &) {
        return Json::object();
    }
}
