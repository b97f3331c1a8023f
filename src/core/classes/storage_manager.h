#pragma once
// The persisted key-value settings store. One store per process; every
// StorageManager is a cheap handle onto it. Values are texts; secrets are
// enciphered by their writers before they get here.

#include <QString>

#include "constants/json.h"

class StorageManager
{
public:
    // Loads the store file of AppConfig::dataDir() once; later calls do nothing.
    static void init();
    // Forgets the in-memory store so the next init() reads the file again
    // (tests that simulate a restart, or point dataDir elsewhere).
    static void resetForTesting();

    QString readString(const QString &key) const;       // "" when absent
    std::optional<Json> readJson(const QString &key) const; // nullopt when absent or not an object
    bool writeString(const QString &key, const QString &value); // false when the file write failed
    bool containsKey(const QString &key) const;
    void remove(const QString &key);
    void clear();

    // Path of the store file (for diagnostics and tests).
    static QString filePath();
};
