#pragma once
// The building's library of learned and configured remote controls, kept in
// step with the copy on the main server, which carries a version number: the
// server copy wins whenever its version is higher. Local changes are uploaded
// and come back into the local store with the server's next version.
//
// The library is stored enciphered with the building key under "Remotes_<id>"
// with its version under "Remotes_<id>_version". Each remote is kept as its
// JSON record ({"id": text, "buildingId", "rows": [{"layouts": [{"keys":
// [{"id": int}]}]}], ...}); the remote-control models read and write them.

#include "constants/json.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Building;
class StorageManager;
class User;

class BuildingRemotes
{
public:
    explicit BuildingRemotes(int buildingId = 0, qint64 version = 0)
        : buildingId(buildingId), version(version)
    {
    }
    // A copy is a new store for the same building (see BuildingSetting); it
    // keeps the building it is assigned into, and a copy made on its own
    // belongs to none.
    BuildingRemotes(const BuildingRemotes &other);
    BuildingRemotes &operator=(const BuildingRemotes &other);

    int buildingId = 0;
    qint64 version = 0;                        // the server version last downloaded
    std::optional<std::vector<Json>> remotes;  // absent until loadRemotes

    // Reads the local copy (none for a store of no account), gives missing ids (uploading each changed remote
    // in turn) and arms the server check for 5 s later.
    void loadRemotes(std::function<void()> done = {});
    // Brings the library up to the server version; `done(changed)`.
    void checkRemotesVersion(std::function<void(bool downloaded)> done = {});
    // Inserts or replaces by id and uploads the whole library; `done(uploaded)`.
    // A failed upload is reported to the user: the change is in memory only
    // and the next download from the server would replace it.
    void saveRemote(Json remote, std::function<void(bool ok)> done = {});
    void deleteRemotes(const std::vector<Json> &toDelete, std::function<void(bool ok)> done = {});
    // False when a write failed, or for a store of no account.
    bool saveRemotesToStorage();

    QString storeKey() const { return QStringLiteral("Remotes_") + QString::number(buildingId); }
    QString versionKey() const { return storeKey() + QStringLiteral("_version"); }

    // Library text <-> the forms it travels in.
    QString encipherForStore(const QByteArray &libraryUtf8) const;  // Base64 text
    QByteArray encipherForUpload(const QByteArray &libraryUtf8) const; // raw bytes
    // The stored value: plain JSON, or enciphered Base64 text (padding cleaned up).
    std::optional<Json> readStored(const QString &stored) const;
    // Downloaded bytes: plain UTF-8 JSON, or the enciphered bytes of it.
    std::optional<Json> readDownloaded(const QByteArray &bytes) const;

    // Gives an absent or empty remote id and every key id 0 a new id; true
    // when anything was given.
    static bool giveMissingIds(Json &remote);
    static QString newRemoteId();
    static qint64 newKeyId();
    static QString remoteId(const Json &remote); // "" when none

    // The building holding this store (the building sets it).
    void setOwner(Building *building) { m_owner = building; }

private:
    Building *owner() const { return m_owner; }
    // The account of the owning building; null for a store of none.
    std::shared_ptr<User> account() const;
    // The settings store of the session holding that account; null without one.
    StorageManager *store() const;
    // Checks the server's version first: refuses (with a message) over a
    // newer one, and for guests.
    void upload(const QString &successMessage, std::function<void(bool ok)> done);
    void uploadNow(const QString &successMessage, std::function<void(bool ok)> done);
    Building *m_owner = nullptr;
    qint64 m_ownVersion = 0; // the server version our last upload made
    // What the 5 s check and the server's replies land on: gone with this
    // store, and replaced when the store is assigned another's library.
    std::unique_ptr<QObject> m_work = std::make_unique<QObject>();
};
