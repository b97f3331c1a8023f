/*
 * Creates, stores and reads back the key groups of a remote's pad. One name table links each kind
 * to its stored type text in both directions. The shape table serves new layouts only: a stored
 * one brings its own width and keys, so changing a shape leaves saved remotes as they are.
 */
#include "models/items/universal_remote/remotes/ir/layouts/ur_layout.h"

#include <array>

namespace {
// Indexed by the enum's value, so the order must match URLayouts exactly. These texts are also
// what records store: after a rename, fromJson would throw for layouts saved under the old name.
constexpr std::array<const char *, kURLayoutsCount> kNames = {
    "Power", "Input", "Volume", "Page", "Navigator", "Keypad", "KeypadFour", "Alphabet", "Mute",
    "UpDownDoorWithPause", "LeftRightWithPause", "OpenCloseWithPause", "OpenClose", "EnableDisable",
    "OnOff",
};

struct KindShape
{
    int flex;
    std::vector<URKeyType> keys;
};

KindShape shapeOf(std::optional<URLayouts> kind)
{
    using K = URLayouts;
    using T = URKeyType;
    if (!kind)
        return {2, {T::Simple}};
    // There is no default case, so a compiler that checks enum switches can point out a new kind
    // without a shape.
    switch (*kind) {
    case K::Power: return {2, {T::Power}};
    case K::Input: return {2, {T::Input}};
    case K::Mute: return {2, {T::Mute}};
    case K::Volume: return {3, {T::VolumeUp, T::VolumeDown}};
    case K::Page: return {3, {T::PageUp, T::PageDown}};
    case K::Navigator: return {6, {T::Up, T::Down, T::Left, T::Right, T::OK}};
    case K::Keypad:
        return {10, {T::Zero, T::One, T::Two, T::Three, T::Four, T::Five, T::Six, T::Seven, T::Eight,
                     T::Nine, T::Ten}};
    case K::KeypadFour: return {12, {T::One, T::Two, T::Three, T::Four}};
    case K::Alphabet: return {12, {T::A, T::B, T::C, T::D}};
    case K::OnOff: return {12, {T::On, T::Off}};
    case K::OpenClose: return {12, {T::Open, T::Close}};
    case K::EnableDisable: return {12, {T::Enable, T::Disable}};
    case K::OpenCloseWithPause: return {12, {T::Open, T::Pause, T::Close}};
    case K::LeftRightWithPause: return {12, {T::Left, T::Pause, T::Right}};
    case K::UpDownDoorWithPause: return {12, {T::Up, T::Pause, T::Down}};
    }
    // Reached only by a value cast from a number outside the enum; it gets the fallback's single
    // key.
    return {2, {T::Simple}};
}
} // namespace

namespace url {
QString name(URLayouts kind)
{
    // A value outside the table gives an empty name rather than reading past its end.
    const int i = int(kind);
    return i >= 0 && i < kURLayoutsCount ? QString::fromLatin1(kNames[std::size_t(i)]) : QString();
}

std::optional<URLayouts> kindOf(const QString &n)
{
    // The comparison is exact, including case. "Default" is not in the table, so kind() of a
    // fallback layout is nullopt.
    for (int i = 0; i < kURLayoutsCount; ++i)
        if (n == QLatin1String(kNames[std::size_t(i)]))
            return URLayouts(i);
    return std::nullopt;
}

std::vector<URLayouts> pickerOrder(bool radio)
{
    std::vector<URLayouts> out;
    // For a radio transmitter i = 0 picks index 14, so OnOff comes first and Power last.
    for (int i = 0; i < kURLayoutsCount; ++i)
        out.push_back(URLayouts(radio ? kURLayoutsCount - 1 - i : i));
    return out;
}
} // namespace url

QString URLayout::layoutId(const QDateTime &localNow)
{
    const QTime t = localNow.time();
    const int seconds = t.hour() * 3600 + t.minute() * 60 + t.second();
    // The seconds are not padded, so ids vary in length: Wednesday 01:00:05 gives "33605".
    return QString::number(localNow.date().dayOfWeek()) + QString::number(seconds);
}

URLayout URLayout::fromType(std::optional<URLayouts> kind, const QDateTime &now)
{
    URLayout l;
    l.id = layoutId(now);
    l.type = kind ? url::name(*kind) : defaultType();
    const KindShape shape = shapeOf(kind);
    l.flex = shape.flex;
    for (URKeyType tag : shape.keys)
        l.keys.push_back(URKey::create(tag));
    return l;
}

URLayout URLayout::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("a layout is not a record");
    const QString type = json::reqString(j, "type");
    // An unknown type is refused before any other field is read, as no kind could draw it.
    const std::optional<URLayouts> kind = url::kindOf(type);
    if (!kind)
        throw JsonReadError("a layout's type names no layout kind");
    URLayout l;
    l.type = type;
    l.id = json::reqString(j, "id");
    // The stored width is taken as it is and not checked against the kind's shape.
    l.flex = json::reqInt(j, "flex");
    l.buttonText = json::reqString(j, "buttonText");
    auto keys = j.find("keys");
    // Missing or null keys leave the list empty; any other value that is not a list throws.
    if (keys != j.end() && !keys->is_null()) {
        if (!keys->is_array())
            throw JsonReadError("a layout's keys are not a list");
        for (const Json &k : *keys)
            l.keys.push_back(URKey::fromJson(k));
    }
    return l;
}

Json URLayout::toJson() const
{
    // An exception from any key discards the whole record, so a caller gets a complete layout or
    // {}, never one with some keys lost.
    try {
        Json j = Json::object();
        j["id"] = id.toStdString();
        j["type"] = type.toStdString();
        Json keyList = Json::array();
        for (const URKey &k : keys)
            keyList.push_back(k.toJson());
        j["keys"] = std::move(keyList);
        j["flex"] = flex;
        j["buttonText"] = buttonText.toStdString();
        return j;
    } catch (const std::exception &) {
        return Json::object();
    }
}
