#pragma once
// The persisted key-value settings store, one per session (Session::store()).
// Values are texts; secrets are enciphered by their writers before they get
// here, and the store never prints a value (messages name keys and paths only).
//
// The store is one JSON object of text -> text in the settings' data folder
// (AppConfig::dataFolder()) + "/settings.json", rewritten atomically and
// readable by the owner only after every change. Each write makes a new file
// and moves it into place, so a symbolic link of that name is replaced, never
// written through. A file that cannot be read, or is larger than
// "settingsMaxBytes", is set aside under a new name
// ("settings.json.damaged-<UTC time>") and reported, never overwritten; a
// readable file with values that are not texts has only those keys set
// aside. Set-aside copies are owner-only, and only the newest five are kept.
// A write that would make the file larger is refused.

#include <QString>
#include <QStringList>

#include <optional>

#include "constants/json.h"

class AppConfig;

class StorageManager
{
public:
    // The store of the folder and size limit `settings` name when it is used.
    explicit StorageManager(const AppConfig &settings);
    StorageManager(const StorageManager &) = delete;
    StorageManager &operator=(const StorageManager &) = delete;


    // Loads the store file once; later calls do nothing while the settings
    // name the same folder (a test that names another gets that folder's
    // store). Every other operation calls it too, so nothing can overwrite
    // the file with a store that was never loaded.
    void init() const;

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
    QString filePath() const;

private:
    enum class Flush { Written, TooLarge, Failed };
    Flush flush() const;
    void load() const;
    const Json *find(const QString &key) const;
    qint64 maxBytes() const;

    const AppConfig &m_settings;
    // Read from the file at the first use, and again when the settings name
    // another folder.
    mutable bool m_loaded = false;
    mutable QString m_loadedDir;
    mutable Json m_values = Json::object(); // text -> text, in the order the keys were first written
    // A file that could not be read is still under the store's own name: it
    // has to be moved away before the store may replace it.
    mutable bool m_damagedInPlace = false;
};
