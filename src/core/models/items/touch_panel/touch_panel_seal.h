#pragma once
// What travels between an administrator's client and one of its wall panels
// is sealed under the panel's pairing key: HKDF-SHA256 of the panel's board
// key, its uid and the one-time code the panel showed when it was paired.
// Every account of a building holds the board key; only the administrator
// who typed the code and the panel itself hold the pairing key.
//
// A sealed message is ours alone (both ends are this client):
//   [version 1][kind][counter, 8 bytes big-endian][nonce, 12][AES-256-GCM text][tag, 16]
// with the version, kind and counter (and, for a find, the frame header) as
// authenticated data. The kind says what the message is and so who sent it
// (finds come from the panel, the rest from the administrator). The counter
// is the sender's clock in milliseconds, never repeated or going back within
// an installation; a receiver takes a message only when its counter is above
// the last one it took of that key and kind and within Window of its own
// clock, so a replayed, reordered, stale or altered message is refused
// before anything reads it. What was taken is bounded in the settings store
// ("tpTaken"), so a restart does not take it again. The counters of an
// installation (Counters) are its session's: its clock and its store.
// Opening never throws: what does not open is not ours.

#include "constants/json.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <mutex>
#include <optional>

class Clock;
class StorageManager;

namespace tp_seal {

enum class Kind : quint8 {
    Find = 1,     // panel -> administrator: the announcement
    Answer = 2,   // administrator -> panel: the find answer (port, version)
    Database = 3, // administrator -> panel: the served database
    Token = 4,    // administrator -> panel: the access token, by broker
    Sync = 5,     // administrator -> panel: "synchronise now", by broker
};

constexpr int CodeDigits = 12;
constexpr int KeyBytes = 32;
constexpr qint64 WindowMs = 5 * 60 * 1000;
// How far ahead the bound of the repeating kinds (finds, answers) is kept.
constexpr qint64 RepeatLeaseMs = 60 * 1000;

// What one installation has sealed and taken, on its session's clock and
// in its settings store.
class Counters
{
public:
    Counters(const Clock &clock, StorageManager &store);
    Counters(const Counters &) = delete;
    Counters &operator=(const Counters &) = delete;

    // The counter of the next message sealed: the clock, never repeated or
    // going back.
    qint64 next();
    // Whether a counter of that key and kind is fresh (within the window of
    // the clock and above the last one taken); takes it when it is, kept in
    // the store before anything reads the message.
    bool take(const QByteArray &key, Kind kind, qint64 counter);
    // Forgets every counter taken in memory (a restart of the receiving
    // process): the next opening reads the store again.
    void forget();

private:
    struct Taken
    {
        qint64 last = 0; // the last counter taken
        qint64 kept = 0; // the bound in the store
    };
    void load();
    void keep(qint64 now);

    const Clock &m_clock;
    StorageManager &m_store;
    std::mutex m_mutex;
    qint64 m_lastSent = 0;
    bool m_loaded = false;
    std::map<QString, Taken> m_taken;
};

// A fresh code of CodeDigits decimal digits from the system's secure source.
QString newPairingCode();
// The digits of a typed code (spaces and dashes dropped); "" unless exactly
// CodeDigits digits remain.
QString normalizedCode(const QString &typed);
// "1234 5678 9012": how the panel shows a code.
QString groupedCode(const QString &code);
// The pairing key; empty for an unusable board key, an empty uid or a code
// that is not CodeDigits digits.
QByteArray pairingKey(const QString &boardKey, const QString &uid, const QString &code);

// The sealed form of bytes, numbered by `counters`; `prefix` is
// authenticated with them but not part of the result. Empty for a key that
// is not KeyBytes long.
QByteArray seal(Counters &counters, Kind kind, const QByteArray &plain, const QByteArray &key,
                const QByteArray &prefix = {});
// The bytes back when they open under the key as that kind. With `fresh`
// the counter must pass the replay checks of `counters`, and passing them
// takes it.
std::optional<QByteArray> open(Counters &counters, Kind kind, const QByteArray &sealed, const QByteArray &key,
                               const QByteArray &prefix = {}, bool fresh = true);

// A COMM_TP_FIND frame: the header [1][7][1] and the sealed JSON body.
QByteArray findFrame(Counters &counters, const Json &body, const QByteArray &key, Kind kind);
// The body of such a frame when it opens as that kind and has a text "uid".
std::optional<Json> openFind(Counters &counters, const QByteArray &frame, const QByteArray &key, Kind kind);

// A broker message: the sealed JSON object.
QByteArray message(Counters &counters, const Json &body, const QByteArray &key, Kind kind);
std::optional<Json> openMessage(Counters &counters, const QByteArray &bytes, const QByteArray &key, Kind kind);

// The served database. `fresh` false: the copy a panel keeps, read again
// later (its counter was taken when it arrived).
QByteArray database(Counters &counters, const QByteArray &text, const QByteArray &key);
std::optional<QByteArray> openDatabase(Counters &counters, const QByteArray &sealed, const QByteArray &key,
                                       bool fresh = true);

// The stored form of a map of pairing keys, enciphered under a key text the
// way the settings store keeps secrets; {} when it does not open.
QString storedKeys(const std::map<QString, QByteArray> &keys, const QString &keyText);
std::map<QString, QByteArray> readStoredKeys(const QString &stored, const QString &keyText);

} // namespace tp_seal
