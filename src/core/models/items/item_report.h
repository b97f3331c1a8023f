#pragma once
// Reading the state reports that boards send to the item kinds. A kind reads
// only the keys it knows from whatever map it is given (its own packet, a
// recorded scene packet or a whole board message). A report is taken over as
// a whole or not at all: the kind reads into a copy of its state and commits
// only when every key it knows had the right type, so a malformed report
// leaves the item exactly as it was and is never passed on as an exception.

#include "constants/json.h"

#include <QString>

#include <exception>
#include <optional>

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

} // namespace report
