#pragma once
// One group of keys of a remote's key pad (a power button, a volume rocker, a
// navigation cross, a digit pad ...). The kind fixes the keys it holds, its
// width out of the row's 12 columns and the type text it is stored under; the
// drawing of each kind lives with the key-pad views. A stored layout is read
// back as the kind its type text names, with the stored width and keys.

#include "models/items/universal_remote/remotes/ur_key.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// The kinds a record and the layout picker can name, in the picker's order
// for an infrared transmitter (a radio transmitter offers them reversed).
enum class URLayouts {
    Power,
    Input,
    Volume,
    Page,
    Navigator,
    Keypad,
    KeypadFour,
    Alphabet,
    Mute,
    UpDownDoorWithPause,
    LeftRightWithPause,
    OpenCloseWithPause,
    OpenClose,
    EnableDisable,
    OnOff,
};
inline constexpr int kURLayoutsCount = 15;

namespace url {
QString name(URLayouts kind);
std::optional<URLayouts> kindOf(const QString &name);
// Every kind in order, or reversed for a radio transmitter.
std::vector<URLayouts> pickerOrder(bool radio);
} // namespace url

class URLayout
{
public:
    // The stored type text of the fallback kind, made only for a value
    // outside the fifteen.
    static QString defaultType() { return QStringLiteral("Default"); }

    QString id;
    QString type;
    std::vector<URKey> keys;
    int flex = 0;
    QString buttonText;

    // The kind this layout draws as; nullopt is the fallback kind (one
    // question-mark key).
    std::optional<URLayouts> kind() const { return url::kindOf(type); }

    // A new layout of the kind with fresh key ids; nullopt gives the fallback.
    // `now` names the layout (see layoutId).
    static URLayout fromType(std::optional<URLayouts> kind,
                             const QDateTime &now = QDateTime::currentDateTime());
    // The weekday digit (Monday 1 .. Sunday 7) followed by the seconds since
    // local midnight: a layout made on a Sunday at 00:00:09 is "79". Layouts
    // made within the same second share an id.
    static QString layoutId(const QDateTime &localNow);

    // Throws JsonReadError for a type that names no kind or a missing id,
    // type, flex or buttonText; a null "keys" gives no keys.
    static URLayout fromJson(const Json &j);
    // {"id", "type", "keys", "flex", "buttonText"}; {} on any error.
    Json toJson() const;
};
