#pragma once
// Per-building display settings: an alternative picture per item and a colour
// per region. Kept in memory, in the settings store under "Settings_<id>" and
// as a file in the building's storage folder "Settings" on the main server.
// Whichever copy was written last wins: the local copy carries the time of its
// last local write and the server copy is fetched only when its file is newer.

#include "constants/json.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class AccountServices;
class Building;

class BuildingSetting : public QObject
{
    Q_OBJECT
public:
    explicit BuildingSetting(int buildingId = 0) : buildingId(buildingId) {}
    // A copy is a new store for the same building: work still running for the
    // original never lands in the copy, and nobody listening to the original
    // hears the copy.
    BuildingSetting(const BuildingSetting &other);
    // Keeps the building it is assigned into.
    BuildingSetting &operator=(const BuildingSetting &other);

    int buildingId = 0;
    std::map<QString, quint32> itemViews;    // item id text -> ItemViews position
    std::map<QString, quint32> regionColors; // region id text -> ARGB
    std::optional<QDateTime> version;        // the last local write

    // After 1 s the local copy, after 2 s the server comparison, on the clock
    // of the session holding the building's account (nothing without one).
    void loadSettings();
    // The local copy now (the 1 s step); false when there is none or it
    // cannot be read, or for a store of no account.
    bool readLocal();
    // Each `done` runs when the step has ended, whatever its outcome.
    void checkVersion(std::function<void()> done = {});
    void download(std::function<void()> done = {});
    // Stamps, stores locally (a store of no account only in memory) and,
    // unless justInSD, uploads; `done(uploaded)`.
    void saveSettings(bool justInSD = false, std::function<void(bool ok)> done = {});

    void addItemView(int itemId, int viewPosition);
    void removeItemView(int itemId);
    void addRegionColor(int regionId, quint32 argb);
    void removeRegionColor(int regionId);

    Json toJson() const;
    // Takes "itemViews", "regionColors" and "version" in that order; a key of
    // the wrong type throws JsonReadError and leaves the later fields as they were.
    void apply(const Json &j);

    QString storeKey() const { return QStringLiteral("Settings_") + QString::number(buildingId); }
    // "yyyy-MM-dd HH:mm:ss.zzz" and its reader (extra microsecond digits are ignored).
    static QString versionText(const QDateTime &at);
    static std::optional<QDateTime> parseVersion(const QString &text);
    // The time in a server file name "2024-03-05 17-02-09.data"; nullopt for another form.
    static std::optional<QDateTime> serverFileTime(const QString &fileName);

    // The building holding this store (the building sets it).
    void setOwner(Building *building) { m_owner = building; }

signals:
    // The values were replaced from the store or the server.
    void changed();

private:
    // The session holding the owning building's account; null for a store of none.
    AccountServices *services() const;

    Building *m_owner = nullptr;
    // What the 1 s and 2 s steps and the server's replies land on: gone with
    // this store, and replaced when the store is assigned another's values.
    QObject *m_work = new QObject(this);
};
