#pragma once
// Reading the state reports that boards send to the item kinds. A kind reads
// only the keys it knows from whatever map it is given (its own packet, a
// recorded scene packet or a whole board message). A report is taken over as
// a whole or not at all: the kind reads into a copy of its state and commits
// only when every key it knows had the right type, so a malformed report
// leaves the item exactly as it was and is never passed on as an exception.
//
//   void Fan::onUpdateItem(const Json &data, const ReceivedCommand *)
//   {
//       report::take(*this, data, [](const Json &m, FanState &next, report::ItemKeys &keys) {
//           if (auto v = report::optInt(m, "st"))
//               next.st = *v;
//           keys.read(m, true);
//       });
//   }

#include "constants/json.h"

#include <QString>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

class Item;

namespace report {

// The report as a map; anything else (a list, null) reads as an empty map.
const Json &map(const Json &data);

// The key exists, whatever its value (null included): "reset".
bool present(const Json &m, const char *key);
// The key exists with a value other than null.
bool has(const Json &m, const char *key);

// Present keys of the given type; a missing or null key gives nullopt and a
// value of another type throws JsonReadError.
std::optional<int> optInt(const Json &m, const char *key);
std::optional<qint64> optInt64(const Json &m, const char *key);
std::optional<double> optNumber(const Json &m, const char *key); // an integer is a number
std::optional<bool> optBool(const Json &m, const char *key);
std::optional<QString> optText(const Json &m, const char *key);
const Json *optObject(const Json &m, const char *key);
const Json *optList(const Json &m, const char *key);
// A key that must be an integer when present, whose value is not kept.
void checkInt(const Json &m, const char *key);

// An opaque colour from channels; only the low 8 bits of each count.
quint32 opaque(int r, int g, int b);
// {"r", "g", "b"} required integers -> an opaque colour.
quint32 readColor(const Json &rgb);

// The common fields of Item that many kinds take from reports.
struct ItemKeys
{
    int keyId = 0;
    bool byKey = false;
    bool hasSchedule = false;

    static ItemKeys of(const Item &item);
    // "keySt" (an integer, not kept), "keyId", "byKey"; "hasSchedule" when asked.
    void read(const Json &m, bool withHasSchedule);
    void commitTo(Item &item) const;
};

// Prints why a report of the item was not taken over.
void rejected(const Item &item, const std::exception &error);

// Reads a report into a copy of the kind's state (`kind.fields()`) and of the
// common item keys with `read(m, next, keys)` (or `read(m, next)` for kinds
// without common keys), `m` being the report as a map. A key of the wrong
// type (read throws) rejects the whole report and changes nothing; otherwise
// the copy is committed whole. True when committed. Nothing is redrawn: for
// kinds that redraw in their own way.
template <class Kind, class Read>
bool commit(Kind &kind, const Json &data, Read &&read)
{
    const Json &m = map(data);
    std::remove_cvref_t<decltype(kind.fields())> next = kind.fields();
    ItemKeys keys = ItemKeys::of(kind);
    try {
        if constexpr (std::is_invocable_v<Read &, const Json &, decltype(next) &, ItemKeys &>)
            read(m, next, keys);
        else
            read(m, next);
    } catch (const std::exception &e) {
        rejected(kind, e);
        return false;
    }
    kind.fields() = std::move(next);
    keys.commitTo(kind);
    return true;
}

// commit(), then the item's views are redrawn: the usual reading of a report.
template <class Kind, class Read>
bool take(Kind &kind, const Json &data, Read &&read)
{
    if (!commit(kind, data, std::forward<Read>(read)))
        return false;
    emit kind.stateChanged();
    return true;
}

} // namespace report
