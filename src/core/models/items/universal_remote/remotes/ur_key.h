#pragma once
// One key of a stored remote and the tags that say what a key means. Keys
// are stored with their tag's name; ids are 1000000 plus a random number
// below 8999999.

#include "constants/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

enum class URKeyType {
    Unknown, Simple, Power, VolumeUp, VolumeDown, Input, PageUp, PageDown, Mute,
    Up, Down, Left, Right, OK,
    Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten,
    A, B, C, D, Pause, Open, Close, Enable, Disable, On, Off,
};
inline constexpr int kURKeyTypeCount = 36;

namespace urkey {
QString name(URKeyType tag);
std::optional<URKeyType> tagOf(const QString &name);
// The code-database button names a tag accepts ("Unknown" for tags that
// accept none of their own).
QStringList tags(URKeyType tag);
// A fresh key id: 1000000 + [0, 8999999).
int newId();
} // namespace urkey

struct URKey
{
    int id = 0;
    int layId = 0;   // carried; nothing here sets it
    int v = 0;       // version of the code, raised by every learned code
    URKeyType tag = URKeyType::Unknown;
    std::vector<int> data; // empty: not yet learned

    // A new key of the tag with a fresh id.
    static URKey create(URKeyType tag);
    void createId() { id = urkey::newId(); }

    // Throws JsonReadError for a tag that is no tag name or a missing layId;
    // null id, v and data read as 0, 0 and empty.
    static URKey fromJson(const Json &j);
    // {"id", "layId", "v", "tag", "data"}.
    Json toJson() const;
};

// Helpers shared by the remote records.
namespace urjson {
Json intList(const std::vector<int> &values);
// A list of ints; null or absent gives empty, anything else throws.
std::vector<int> optIntList(const Json &j, const char *key);
} // namespace urjson
