/*
 * Keeps a building's item views and region colours in step between memory, the session's local
 * store and a dated file on the server. loadSettings() reads the local copy first, then
 * checkVersion() compares the time in the server's file name with the local stamp and hands over
 * to download() when the server is ahead. Edits change a map and go through saveSettings(), which
 * stamps, stores and uploads the whole set. Delayed steps and replies test a QPointer to m_work
 * before they touch the store.
 */
#include "models/building_setting.h"

#include "classes/clock.h"
#include "classes/storage_manager.h"
#include "models/account_services.h"
#include "models/building.h"
#include "models/api/api_manager.h"

#include <QDebug>
#include <QPointer>

#include <exception>

namespace {
const char *kFolder = "Settings";

// The result is built in a local map, so a bad value throws before the caller's map is assigned.
std::map<QString, quint32> readMap(const Json &j, const char *key)
{
    const Json &object = json::reqObject(j, key);
    std::map<QString, quint32> values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().is_number_integer())
            throw JsonReadError(std::string("\"") + key + "\" holds a value that is not an integer");
        // Read as 64-bit, then narrowed modulo 2^32, so a colour saved as a signed number still
        // fits: -16777216 becomes 4278190080, which is 0xFF000000.
        values[QString::fromStdString(it.key())] = static_cast<quint32>(it.value().get<qint64>());
    }
    return values;
}

Json writeMap(const std::map<QString, quint32> &values)
{
    Json object = Json::object();
    for (const auto &[key, value] : values)
        object[key.toStdString()] = value;
    return object;
}
} // namespace

// m_owner is not copied, so services() gives null for the copy until setOwner() is called.
BuildingSetting::BuildingSetting(const BuildingSetting &other)
    : QObject(), buildingId(other.buildingId), itemViews(other.itemViews),
      regionColors(other.regionColors), version(other.version)
{
}

BuildingSetting &BuildingSetting::operator=(const BuildingSetting &other)
{
    if (this != &other) {
        buildingId = other.buildingId;
        itemViews = other.itemViews;
        regionColors = other.regionColors;
        version = other.version;
        // Deleting the old object clears the QPointers held by pending steps and replies, so
        // results meant for the previous values are dropped. The self-assignment test above keeps
        // running work alive.
        delete m_work;
        m_work = new QObject(this);
    }
    return *this;
}

QString BuildingSetting::versionText(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// "2024-03-05T17:02:09.123456" is cut to the 23 characters of the first format and read as
// 17:02:09.123. Text without milliseconds falls to the second format, which must match the whole
// length, so trailing characters are refused there.
std::optional<QDateTime> BuildingSetting::parseVersion(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('T'), QLatin1Char(' '));
    for (const QString &format : {QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
                                  QStringLiteral("yyyy-MM-dd HH:mm:ss")}) {
        const QDateTime at = QDateTime::fromString(t.left(format.size()), format);
        if (at.isValid() && (t.size() == format.size() || format.endsWith(QLatin1String("zzz"))))
            return at;
    }
    return std::nullopt;
}

std::optional<QDateTime> BuildingSetting::serverFileTime(const QString &fileName)
{
    QString name = fileName;
    name.remove(QStringLiteral(".data"));
    if (name.size() < 12)
        return std::nullopt;
    // For "2024-03-05 17-02-09" the first 10 characters are the date; index 10, the separator, is
    // skipped, and "17-02-09" becomes "17:02:09". The length test above guarantees at least one
    // character of time.
    const QString date = name.left(10);
    const QString time = name.mid(11).replace(QLatin1Char('-'), QLatin1Char(':'));
    const QDateTime at = QDateTime::fromString(date + QLatin1Char(' ') + time,
                                               QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        return std::nullopt;
    return at;
}

Json BuildingSetting::toJson() const
{
    Json j = Json::object();
    j["itemViews"] = writeMap(itemViews);
    j["regionColors"] = writeMap(regionColors);
    // An unstamped store writes empty text here, which apply() does not accept; saveSettings()
    // therefore stamps before it serialises.
    j["version"] = version ? versionText(*version).toStdString() : std::string();
    return j;
}

void BuildingSetting::apply(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("the settings are not an object");
    itemViews = readMap(j, "itemViews");
    regionColors = readMap(j, "regionColors");
    const QString text = json::reqString(j, "version");
    // Text that is not a date-time leaves version unset after both maps were replaced.
    // checkVersion() then treats any readable server time as newer.
    version = parseVersion(text);
    if (!version)
        throw JsonReadError("\"version\" is not a date-time: " + text.toStdString());
}

AccountServices *BuildingSetting::services() const { return m_owner ? m_owner->services() : nullptr; }

void BuildingSetting::loadSettings()
{
    AccountServices *session = services();
    if (!session)
        return;
    // The local read must run before the server check, so that checkVersion() has the stored
    // version to compare with. The guard is a child of this store and goes with it, so it is
    // tested before `this` is used.
    const QPointer<QObject> work(m_work);
    session->clock().after(1000, nullptr, [this, work] {
        if (work)
            readLocal();
    });
    session->clock().after(2000, nullptr, [this, work] {
        if (work)
            checkVersion();
    });
}

// changed() is emitted after a complete apply(); a failure is logged and leaves the server check
// to run as planned.
bool BuildingSetting::readLocal()
{
    AccountServices *session = services();
    if (!session || !session->store().containsKey(storeKey()))
        return false;
    try {
        std::optional<Json> j = json::parse(session->store().readString(storeKey()));
        if (!j)
            throw JsonReadError("the stored settings are not JSON");
        apply(*j);
    } catch (const std::exception &e) {
        qWarning().noquote() << "settings of building" << buildingId << "not readable:" << e.what();
        return false;
    }
    emit changed();
    return true;
}

void BuildingSetting::checkVersion(std::function<void()> done)
{
    AccountServices *session = services();
    if (!session) { // a building of no account has no server copy to compare
        if (done)
            done();
        return;
    }
    auto api = ApiManager::create(*session, nullptr, Urls::getApiFileInDirectory, true,
                                  Json{{"building_id", std::to_string(buildingId)}, {"folder_name", kFolder}});
    const QPointer<QObject> work(m_work);
    // When the store is gone or reassigned, the reply is ignored but done still runs.
    api->connect([this, work, done](const QString &text) {
        bool fetch = false;
        if (work) {
            std::optional<Json> reply = json::parse(text);
            try {
                if (reply && reply->is_object() && reply->value("ok", Json()) == "ok") {
                    const Json &files = json::reqArray(*reply, "files");
                    // The first listed file alone decides; an empty list means there is nothing to
                    // fetch.
                    if (!files.empty() && files.front().is_string()) {
                        std::optional<QDateTime> server =
                            serverFileTime(QString::fromStdString(files.front().get<std::string>()));
                        // Fetches without a local version or when the server is strictly later.
                        // File names carry whole seconds, so a file of 17:02:09 does not replace a
                        // local stamp of 17:02:09.500.
                        fetch = server && (!version || *server > *version);
                    }
                }
            } catch (const std::exception &) {
                // a reply of another form ends the check
            }
        }
        // download() takes over done, so it runs once, after the fetch has ended.
        if (fetch)
            return download(done);
        if (done)
            done();
    });
}

void BuildingSetting::download(std::function<void()> done)
{
    AccountServices *session = services();
    if (!session) {
        if (done)
            done();
        return;
    }
    auto api = ApiManager::create(*session, nullptr, Urls::downloadApiFile, true,
                                  Json{{"building_id", std::to_string(buildingId)}, {"folder_name", kFolder}});
    const QPointer<QObject> work(m_work);
    api->download([this, work, done](const std::optional<QByteArray> &bytes) {
        // The guard comes first: with the store gone, a successful download must not reach
        // apply().
        if (!work || !bytes) {
            if (done)
                done();
            return;
        }
        try {
            std::optional<Json> j = json::parse(QString::fromUtf8(*bytes));
            if (!j)
                throw JsonReadError("the server's settings are not JSON");
            apply(*j);
        } catch (const std::exception &e) {
            qWarning().noquote() << "server settings of building" << buildingId << "not readable:" << e.what();
            if (done)
                done();
            return;
        }
        emit changed();
        // Writes the fetched values locally without sending them back. The new stamp replaces the
        // version read from the file, so the next check compares against the time of this write.
        saveSettings(true);
        if (done)
            done();
    });
}

// The local write precedes the upload, so a failed upload still leaves the edit stored with its
// new stamp, and an older server file will not overwrite it at the next check.
void BuildingSetting::saveSettings(bool justInSD, std::function<void(bool ok)> done)
{
    version = QDateTime::currentDateTime();
    const QString text = QString::fromStdString(json::dump(toJson()));
    AccountServices *session = services();
    if (session)
        session->store().writeString(storeKey(), text);
    if (justInSD) {
        if (done)
            done(true);
        return;
    }
    if (!session) { // no account to upload for
        if (done)
            done(false);
        return;
    }
    auto api = ApiManager::create(*session, nullptr, Urls::saveToApiStorage, true,
                                  Json{{"building_id", std::to_string(buildingId)},
                                       {"folder_name", kFolder},
                                       {"history_file_count", "1"}});
    // The callback captures done and not the store, so the outcome is reported even if the store
    // has been destroyed meanwhile.
    api->uploadFile(QStringLiteral("file"), text.toUtf8(), [done](const QString &result) {
        if (done)
            done(result == QLatin1String("OK"));
    });
}

// Replaces any earlier view of the item. Ids are kept as decimal text because JSON object keys are
// strings.
void BuildingSetting::addItemView(int itemId, int viewPosition)
{
    itemViews[QString::number(itemId)] = static_cast<quint32>(viewPosition);
    saveSettings();
}

// Removing an id that is not present changes no view but still stamps and uploads the settings.
void BuildingSetting::removeItemView(int itemId)
{
    itemViews.erase(QString::number(itemId));
    saveSettings();
}

// Each call uploads the complete settings, not just this colour. changed() is not emitted for
// local edits.
void BuildingSetting::addRegionColor(int regionId, quint32 argb)
{
    regionColors[QString::number(regionId)] = argb;
    saveSettings();
}

void BuildingSetting::removeRegionColor(int regionId)
{
    regionColors.erase(QString::number(regionId));
    saveSettings();
}
