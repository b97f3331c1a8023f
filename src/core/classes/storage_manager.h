#pragma once
// The persisted key-value settings store. One store per process; every
// StorageManager is a cheap handle onto it. Values are texts; secrets are
// enciphered by their writers before they get here, and the store never
// prints a value (messages name keys and paths only).
//
// The store is one JSON object of text -> text in AppConfig::dataDir() +
// "/settings.json", rewritten atomically and readable by the owner only after
// every change. Each write makes a new file and moves it into place, so a
// symbolic link of that name is replaced, never written through. A file that
// cannot be read, or is larger than "settingsMaxBytes", is set aside under a
// new name ("settings.json.damaged-<UTC time>") and reported, never
// overwritten; a write that would make the file larger is refused.

#include <QString>
#include <QStringList>

#include <optional>

#include "constants/json.h"

class StorageManager
{
public:
    // Loads the store file of AppConfig::dataDir() once; later calls do nothing.
    // Every other operation calls it too, so nothing can overwrite the file
    // with a store that was never loaded.
    static void init();
    // Forgets the in-memory store so the next init() reads the file again
    // (tests that simulate a restart, or point dataDir elsewhere).
    static void resetForTesting();

    QString readString(const QString &key) const;       // "" when absent
    std::optional<Json> readJson(const QString &key) const; // nullopt when absent or not an object
    bool writeString(const QString &key, const QString &value); // false when the file write failed
    bool containsKey(const QString &key) const;
    // Both flush at once; false (and printed) when the file write failed.
    bool remove(const QString &key);
    bool clear();
    // Moves the keys that a reader found unusable (`why` says how, naming no
    // value) to a file of their own beside the store, under the same kind of
    // name as a damaged file, and removes them; every other key stays. When
    // that copy cannot be written the keys stay too and the result is false.
    bool setAside(const QStringList &keys, const QString &why);

    // Path of the store file (for diagnostics and tests).
    static QString filePath();
};
