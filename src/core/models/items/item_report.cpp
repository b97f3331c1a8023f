/*
 * Reads typed keys out of JSON state reports and holds the common item fields meanwhile. The opt
 * readers look a key up through value(), so a missing or null key is no value, while another type
 * throws JsonReadError. An ItemKeys starts from the item with of(), changes in read() and reaches
 * the item only in commitTo(), so a throw in between leaves the item as it was.
 */
#include "models/items/item_report.h"

#include "models/item.h"

#include <QDebug>

namespace report {

namespace {
// The pointer leads into m itself, so it is good only while m lives unchanged.
const Json *value(const Json &m, const char *key)
{
    if (!m.is_object())
        return nullptr;
    auto it = m.find(key);
    if (it == m.end() || it->is_null())
        return nullptr;
    return &*it;
}

[[noreturn]] void wrongType(const char *key, const char *what)
{
    throw JsonReadError(std::string("\"") + key + "\" is not " + what);
}
} // namespace

const Json &map(const Json &data)
{
    // Static because a reference is returned; a local map would be gone before the caller reads
    // it.
    static const Json empty = Json::object();
    return data.is_object() ? data : empty;
}

bool present(const Json &m, const char *key) { return m.is_object() && m.contains(key); }

bool has(const Json &m, const char *key) { return value(m, key) != nullptr; }

std::optional<int> optInt(const Json &m, const char *key)
{
    const Json *v = value(m, key);
    if (!v)
        return std::nullopt;
    // A float is refused even when whole: 3 passes, 3.0 throws.
    if (!v->is_number_integer())
        wrongType(key, "an integer");
    return v->get<int>();
}

std::optional<qint64> optInt64(const Json &m, const char *key)
{
    const Json *v = value(m, key);
    if (!v)
        return std::nullopt;
    if (!v->is_number_integer())
        wrongType(key, "an integer");
    return v->get<qint64>();
}

std::optional<double> optNumber(const Json &m, const char *key)
{
    const Json *v = value(m, key);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        wrongType(key, "a number");
    return v->get<double>();
}

std::optional<bool> optBool(const Json &m, const char *key)
{
    const Json *v = value(m, key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        wrongType(key, "a boolean");
    return v->get<bool>();
}

std::optional<QString> optText(const Json &m, const char *key)
{
    const Json *v = value(m, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        wrongType(key, "a text");
    return QString::fromStdString(v->get<std::string>());
}

const Json *optObject(const Json &m, const char *key)
{
    const Json *v = value(m, key);
    if (v && !v->is_object())
        wrongType(key, "a map");
    return v;
}

const Json *optList(const Json &m, const char *key)
{
    const Json *v = value(m, key);
    if (v && !v->is_array())
        wrongType(key, "a list");
    return v;
}

void checkInt(const Json &m, const char *key) { (void)optInt(m, key); }

quint32 opaque(int r, int g, int b)
{
    // Masking keeps a channel from spilling into its neighbour: 300 (0x12C) counts as 0x2C. For
    // example 255, 128, 0 gives 0xFFFF8000.
    return 0xFF000000u | (quint32(r) & 0xFFu) << 16 | (quint32(g) & 0xFFu) << 8 | (quint32(b) & 0xFFu);
}

quint32 readColor(const Json &rgb)
{
    return opaque(json::reqInt(rgb, "r"), json::reqInt(rgb, "g"), json::reqInt(rgb, "b"));
}

ItemKeys ItemKeys::of(const Item &item) { return {item.keyId, item.byKey, item.hasSchedule}; }

void ItemKeys::read(const Json &m, bool withHasSchedule)
{
    // The value is dropped, but a wrong type throws here and so rejects the whole report.
    checkInt(m, "keySt");
    if (auto v = optInt(m, "keyId"))
        keyId = *v;
    if (auto v = optBool(m, "byKey"))
        byKey = *v;
    // When not asked for, the key is not even type-checked, so a bad value there rejects nothing.
    if (withHasSchedule)
        if (auto v = optBool(m, "hasSchedule"))
            hasSchedule = *v;
}

void ItemKeys::commitTo(Item &item) const
{
    // All three are written, so keys absent from the report go back with the values of() took.
    item.keyId = keyId;
    item.byKey = byKey;
    item.hasSchedule = hasSchedule;
}

void rejected(const Item &item, const std::exception &error)
{
    qWarning().noquote() << "item" << item.id << "report not taken over:" << error.what();
}

} // namespace report
