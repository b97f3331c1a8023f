/*
 * Keeps a building's library of remotes in memory, reads and writes it enciphered in the session's
 * key store, and follows the server's copy by version number. Loading fills in missing ids and
 * uploads the records it changed; saving or deleting edits the list in memory and then uploads the
 * whole library. An upload first asks for the server's version and goes ahead only if nobody else
 * has moved it on. The answers arrive later, so callbacks watch the m_work object and leave the
 * library alone once it has gone.
 */
#include "models/building_remotes.h"

#include "classes/cipher.h"
#include "classes/clock.h"
#include "classes/snackbar.h"
#include "classes/storage_manager.h"
#include "models/account_services.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/item.h"
#include "models/items/universal_remote/remotes/ur_remote.h"
#include "models/user.h"

#include <QDebug>
#include <QPointer>
#include <QRandomGenerator>

#include <algorithm>
#include <exception>

namespace {
// The key depends on the building id alone, so a temporary building with just that id yields the
// same cipher as the real one.
Cipher buildingCipher(int buildingId) { return Building(QString(), buildingId).cipher(); }

std::optional<Json> arrayOf(const QString &text)
{
    std::optional<Json> j = json::parse(text);
    if (j && j->is_array())
        return j;
    return std::nullopt;
}

// Cuts off what follows the last occurrence: with ']' the text "[1]xy" becomes "[1]". Without any
// occurrence the result is empty.
QString keepThroughLast(const QString &text, QChar last)
{
    const int end = text.lastIndexOf(last);
    return end < 0 ? QString() : text.left(end + 1);
}

bool hasRemoteTransmitter(const Building &b)
{
    for (const auto &item : b.items) {
        if (!item)
            continue;
        // An item without a kind gives an empty optional, which equals neither transmitter kind.
        const std::optional<ItemTypes> kind = item->kind();
        if (kind == ItemTypes::UniversalIRRemote || kind == ItemTypes::UniversalRFRemote)
            return true;
    }
    return false;
}

// Where the library's messages go: the snackbar of the session holding the
// owning building's account, while that session lives (an upload's answer
// may come after the library has gone); none for a library of no account.
QPointer<Snackbar> remoteLibrarySnackbar(const Building *owner)
{
    AccountServices *session = owner ? owner->services() : nullptr;
    return session ? &session->snackbar() : nullptr;
}

// The session the library's cloud calls speak for: the owning building's.
// Its snackbar is their context, so an answer after the session is dropped.
AccountServices *remoteLibrarySession(const Building *owner) { return owner ? owner->services() : nullptr; }

void showRemoteLibraryMessage(const QPointer<Snackbar> &snackbar, const QString &title, const QString &message)
{
    if (snackbar)
        snackbar->show(title, message);
}
} // namespace

// Copies the library data only. The owner, the guard object and the own upload version are not
// taken from the other library.
BuildingRemotes::BuildingRemotes(const BuildingRemotes &other)
    : buildingId(other.buildingId), version(other.version), remotes(other.remotes)
{
}

BuildingRemotes &BuildingRemotes::operator=(const BuildingRemotes &other)
{
    if (this != &other) {
        buildingId = other.buildingId;
        version = other.version;
        remotes = other.remotes;
        // Deleting the old guard clears each QPointer to it, so answers still under way for the
        // previous library are not applied to the new one.
        m_work = std::make_unique<QObject>();
    }
    return *this;
}

std::shared_ptr<User> BuildingRemotes::account() const
{
    return m_owner ? m_owner->account() : nullptr;
}

StorageManager *BuildingRemotes::store() const
{
    AccountServices *session = m_owner ? m_owner->services() : nullptr;
    return session ? &session->store() : nullptr;
}

// ----- Ids -----

QString BuildingRemotes::newRemoteId()
{
    // bounded() excludes its limit, so ids run from 1000000 to 9999998, always seven digits.
    return QString::number(1000000 + QRandomGenerator::global()->bounded(8999999));
}

qint64 BuildingRemotes::newKeyId() { return 1000000 + QRandomGenerator::global()->bounded(8999999); }

// Brings ids to text whatever their JSON type, so the number 12 and the text "12" name the same
// remote. A record without an id gives an empty string.
QString BuildingRemotes::remoteId(const Json &remote)
{
    if (!remote.is_object())
        return {};
    auto id = remote.find("id");
    if (id == remote.end() || id->is_null())
        return {};
    return id->is_string() ? QString::fromStdString(id->get<std::string>())
                           : QString::fromStdString(json::dump(*id));
}

// Fills the gaps in place and tells whether anything was added, so that callers know what to
// upload. The remote must be a JSON object; both callers set a field on it or filter the list
// beforehand. Parts of an unexpected shape are skipped, not repaired.
bool BuildingRemotes::giveMissingIds(Json &remote)
{
    bool given = false;
    if (remoteId(remote).isEmpty()) {
        remote["id"] = newRemoteId().toStdString();
        given = true;
    }
    auto rows = remote.find("rows");
    if (rows == remote.end() || !rows->is_array())
        return given;
    for (Json &row : *rows) {
        if (!row.is_object() || !row.contains("layouts") || !row["layouts"].is_array())
            continue;
        for (Json &layout : row["layouts"]) {
            if (!layout.is_object() || !layout.contains("keys") || !layout["keys"].is_array())
                continue;
            for (Json &key : layout["keys"]) {
                if (!key.is_object())
                    continue;
                auto id = key.find("id");
                // A numeric 0 counts as missing, while a text id is left as it is.
                if (id == key.end() || id->is_null() || (id->is_number() && id->get<qint64>() == 0)) {
                    key["id"] = newKeyId();
                    given = true;
                }
            }
        }
    }
    return given;
}

// ----- Forms -----

QString BuildingRemotes::encipherForStore(const QByteArray &libraryUtf8) const
{
    return buildingCipher(buildingId).encryptString(QString::fromUtf8(libraryUtf8));
}

QByteArray BuildingRemotes::encipherForUpload(const QByteArray &libraryUtf8) const
{
    return buildingCipher(buildingId).encrypt(libraryUtf8);
}

std::optional<Json> BuildingRemotes::readStored(const QString &stored) const
{
    // A list held as plain JSON is accepted as it stands; deciphering is tried only when that
    // fails.
    if (std::optional<Json> plain = arrayOf(stored))
        return plain;
    try {
        QString text = buildingCipher(buildingId).decryptBase64(stored).trimmed();
        // Control characters 8 and 0 are removed from the deciphered text, and the cut after the
        // last ']' drops any other tail, so that only the array reaches the parser.
        text.remove(QChar(8));
        text.remove(QChar(0));
        return arrayOf(keepThroughLast(text.trimmed(), QLatin1Char(']')));
    } catch (const std::exception &e) {
        qWarning().noquote() << "stored remotes of building" << buildingId << "not readable:" << e.what();
    }
    return std::nullopt;
}

std::optional<Json> BuildingRemotes::readDownloaded(const QByteArray &bytes) const
{
    if (std::optional<Json> plain = arrayOf(QString::fromUtf8(bytes)))
        return plain;
    try {
        // Downloads are raw cipher bytes, unlike the stored form, which is Base64 text.
        const QByteArray plainBytes = buildingCipher(buildingId).decryptBytes(bytes);
        return arrayOf(keepThroughLast(QString::fromUtf8(plainBytes), QLatin1Char(']')));
    } catch (const std::exception &e) {
        qWarning().noquote() << "downloaded remotes of building" << buildingId << "not readable:" << e.what();
    }
    return std::nullopt;
}

// ----- Load and follow the server -----

void BuildingRemotes::loadRemotes(std::function<void()> done)
{
    // Set before anything can fail, so the loops below may dereference the list even when nothing
    // is stored or readable.
    remotes = std::vector<Json>();
    StorageManager *const stored = store();
    if (stored && stored->containsKey(storeKey())) {
        if (std::optional<Json> list = readStored(stored->readString(storeKey()))) {
            for (const Json &r : *list) {
                if (r.is_object())
                    remotes->push_back(r);
                else
                    qWarning().noquote() << "a stored remote of building" << buildingId << "is not a record";
            }
            bool ok = false;
            // Taken only along with a readable list. Text that is no number counts as 0, so any
            // positive server version is then newer.
            version = stored->readString(versionKey()).toLongLong(&ok);
            if (!ok)
                version = 0;
        }
    }
    // Give missing ids; each changed remote is uploaded before the next one.
    auto changed = std::make_shared<std::vector<Json>>();
    // The changed records are copied, because the list itself may be replaced while the uploads
    // run one after another.
    for (Json &r : *remotes) {
        r["buildingId"] = buildingId;
        const bool given = giveMissingIds(r);
        if (Building *b = owner())
            emit b->changed();
        if (given)
            changed->push_back(r);
    }
    // Becomes null when this library is destroyed or assigned over. Callbacks test it before they
    // touch any member.
    const QPointer<QObject> work(m_work.get());
    auto armCheck = [this, work] {
        Building *owning = owner();
        AccountServices *session = owning ? owning->services() : nullptr;
        if (!session)
            return;
        session->clock().after(5000, nullptr, [this, work] {
            if (!work)
                return;
            // Owner and items are looked up when the timer fires, as both may have changed since
            // loading. A building without an IR or RF transmitter is not checked.
            Building *b = owner();
            if (b && hasRemoteTransmitter(*b))
                checkRemotesVersion();
        });
    };
    // Runs the uploads as a chain. With two changed remotes, step 0 saves the first, its answer
    // starts step 1, and step 2 finds the list used up, arms the version check and calls done. A
    // failed upload does not stop the chain, and with nothing changed step 0 ends it at once.
    auto next = std::make_shared<std::function<void(std::size_t)>>();
    *next = [this, work, changed, next, armCheck, done](std::size_t i) {
        if (!work || i >= changed->size()) {
            if (work)
                armCheck();
            if (done)
                done();
            *next = nullptr; // breaks the self-reference
            // Nothing may follow the clearing above, since the captures of the running function
            // went with it.
            return;
        }
        saveRemote((*changed)[i], [next, i](bool) {
            if (*next)
                (*next)(i + 1);
        });
    };
    (*next)(0);
}

// Asks for the server's version and, if it is newer, downloads that library in place of this one.
// The callback gets true only after the replacement; guests, a missing session and unreadable
// answers give false and leave the list as it was.
void BuildingRemotes::checkRemotesVersion(std::function<void(bool downloaded)> done)
{
    auto finish = [done](bool downloaded) {
        if (done)
            done(downloaded);
    };
    const std::shared_ptr<User> user = account();
    AccountServices *session = remoteLibrarySession(owner());
    if (!user || user->guest || !session)
        return finish(false);
    const QPointer<QObject> work(m_work.get());
    auto ask = ApiManager::create(*session, &session->snackbar(), Urls::getRemotesVersion, true,
                                  Json{{"building_id", std::to_string(buildingId)}});
    ask->connect([this, work, finish, session](const QString &text) {
        if (!work)
            return finish(false);
        std::optional<Json> reply = json::parse(text);
        if (!reply || !reply->is_number_integer()) {
            qWarning().noquote() << "remotes version of building" << buildingId << "not readable";
            return finish(false);
        }
        const qint64 serverVersion = reply->get<qint64>();
        // With version 4 held, a reply of 4 or 0 ends here, while 5 fetches version 5.
        if (serverVersion == 0 || serverVersion <= version)
            return finish(false);
        auto fetch = ApiManager::create(*session, &session->snackbar(), Urls::downloadRemotes, true,
                                        Json{{"building_id", std::to_string(buildingId)},
                                             {"version", std::to_string(serverVersion)}});
        fetch->download([this, work, finish, serverVersion](const std::optional<QByteArray> &bytes) {
            if (!work || !bytes)
                return finish(false);
            std::optional<Json> list = readDownloaded(*bytes);
            if (!list) {
                qWarning().noquote() << "downloaded remotes of building" << buildingId << "not readable";
                return finish(false);
            }
            std::vector<Json> fresh;
            for (const Json &r : *list) {
                if (r.is_object())
                    fresh.push_back(r);
                else
                    qWarning().noquote() << "a downloaded remote of building" << buildingId << "is not a record";
            }
            // The whole list is replaced, so a local change that never reached the server is lost
            // here.
            remotes = std::move(fresh);
            std::vector<Json> changed;
            for (Json &r : *remotes) {
                r["buildingId"] = buildingId;
                const bool given = giveMissingIds(r);
                if (Building *b = owner())
                    emit b->changed();
                if (given)
                    changed.push_back(r);
            }
            // Must precede the uploads below: upload() compares the server's version with this one
            // and would refuse if it still held the old number.
            version = serverVersion;
            saveRemotesToStorage();
            for (const Json &r : changed)
                saveRemote(r);
            finish(true);
        });
    });
}

// Returns false without a session. A library never loaded is written as an empty array.
bool BuildingRemotes::saveRemotesToStorage()
{
    StorageManager *const stored = store();
    if (!stored)
        return false;
    const QByteArray library =
        QByteArray::fromStdString(json::dump(Json(remotes.value_or(std::vector<Json>()))));
    // Both writes are made before the results are combined, so a failed version write does not
    // skip the list.
    const bool a = stored->writeString(versionKey(), QString::number(version));
    const bool b = stored->writeString(storeKey(), encipherForStore(library));
    return a && b;
}

// ----- Changes -----

void BuildingRemotes::saveRemote(Json remote, std::function<void(bool ok)> done)
{
    if (!remotes)
        remotes = std::vector<Json>();
    // The new id is drawn against the present list, and must be set before the search below, which
    // compares by id.
    if (remoteId(remote).isEmpty())
        remote["id"] = URRemote::newId(*remotes).toStdString();
    const QString id = remoteId(remote);
    bool replaced = false;
    for (Json &r : *remotes)
        if (remoteId(r) == id) {
            r = remote;
            replaced = true;
            break;
        }
    if (!replaced)
        remotes->push_back(remote);
    upload(QStringLiteral("ریموت با موفقیت ذخیره شد"), std::move(done));
}

void BuildingRemotes::deleteRemotes(const std::vector<Json> &toDelete, std::function<void(bool ok)> done)
{
    if (!remotes)
        remotes = std::vector<Json>();
    for (const Json &gone : toDelete) {
        const QString id = remoteId(gone);
        // Removes every record with this id, whereas saveRemote replaces just the first. The
        // upload follows even if nothing matched.
        std::erase_if(*remotes, [&id](const Json &r) { return remoteId(r) == id; });
    }
    upload(QStringLiteral("تغییرات با موفقیت ذخیره شد"), std::move(done));
}

void BuildingRemotes::upload(const QString &successMessage, std::function<void(bool ok)> done)
{
    // The whole library replaces the server's copy, so a client that has not
    // seen the server's latest version would delete what others added since:
    // guests (who never download) never upload, and everyone else uploads
    // only over the version they hold.
    const std::shared_ptr<User> user = account();
    AccountServices *session = remoteLibrarySession(owner());
    if (!user || user->guest || !session) {
        if (done)
            done(false);
        return;
    }
    const QPointer<QObject> work(m_work.get());
    const QPointer<Snackbar> snackbar = remoteLibrarySnackbar(owner());
    auto ask = ApiManager::create(*session, &session->snackbar(), Urls::getRemotesVersion, true,
                                  Json{{"building_id", std::to_string(buildingId)}});
    ask->connect([this, work, snackbar, successMessage, done](const QString &text) {
        if (!work) {
            if (done)
                done(false);
            return;
        }
        std::optional<Json> reply = json::parse(text);
        if (!reply || !reply->is_number_integer()) {
            showRemoteLibraryMessage(snackbar, QStringLiteral("اخطار"), QStringLiteral("خطا در ارتباط"));
            if (done)
                done(false);
            return;
        }
        // Example: version 4 is held and our upload over it succeeded, so m_ownVersion is 5 while
        // the follow-up download is still running. A reply of 5 then passes, but 6 means somebody
        // else has uploaded.
        const qint64 serverVersion = reply->get<qint64>();
        // Our own last upload made the version after the one it was checked over.
        if (serverVersion > std::max(version, m_ownVersion)) {
            showRemoteLibraryMessage(snackbar, QStringLiteral("اخطار"),
                                     QStringLiteral("ریموت ها در سرور تغییر کرده اند؛ پس از به روز رسانی دوباره ذخیره کنید"));
            // The download replaces the list, including the change just refused, which is why the
            // message asks the user to save again.
            checkRemotesVersion();
            if (done)
                done(false);
            return;
        }
        // The own version moves only after a successful upload, and the guard is tested again
        // because the library may have gone in the meantime.
        uploadNow(successMessage, [this, work, serverVersion, done](bool ok) {
            if (ok && work)
                m_ownVersion = serverVersion + 1;
            if (done)
                done(ok);
        });
    });
}

// Sends the library as it stands now, including edits made while the version question was open.
// The list must be set, which saveRemote and deleteRemotes see to before they call upload().
void BuildingRemotes::uploadNow(const QString &successMessage, std::function<void(bool ok)> done)
{
    const QByteArray library = QByteArray::fromStdString(json::dump(Json(*remotes)));
    QByteArray bytes;
    try {
        bytes = encipherForUpload(library);
    } catch (const std::exception &e) {
        qWarning().noquote() << "remotes of building" << buildingId << "cannot be enciphered:" << e.what();
        if (done)
            done(false);
        return;
    }
    // Looked up again instead of being passed in, since the session may have ended while the
    // version was being asked.
    AccountServices *session = remoteLibrarySession(owner());
    if (!session) {
        if (done)
            done(false);
        return;
    }
    auto api = ApiManager::create(*session, &session->snackbar(), Urls::uploadRemotes, true,
                                  Json{{"building_id", std::to_string(buildingId)}});
    const QPointer<QObject> work(m_work.get());
    const QPointer<Snackbar> snackbar = remoteLibrarySnackbar(owner());
    // Captured by the callback so that it can read the HTTP status once the answer is there.
    auto manager = api;
    api->uploadFile(QStringLiteral("remotes"), bytes,
                    [this, work, snackbar, manager, successMessage, done](const QString &result) {
        const bool ok = result == QLatin1String("OK");
        if (ok) {
            showRemoteLibraryMessage(snackbar, {}, successMessage);
            if (work) {
                // The server's copy now counts as newer than the held version, so this check
                // downloads it again, and through that the version and the stored copy catch up
                // with the upload.
                checkRemotesVersion();
                if (Building *b = owner())
                    emit b->changed();
            }
        } else if (manager->status() != 403 && manager->status() != 422) {
            // 403 and 422 were already shown by the REST client. Any other
            // failure is shown here: the change is only in memory and the
            // next download from the server would replace it unseen.
            showRemoteLibraryMessage(snackbar, QStringLiteral("اخطار"), QStringLiteral("خطا در ارتباط"));
        }
        // Called even when the library has gone, so a caller waiting on the result, such as the
        // chain in loadRemotes, can finish.
        if (done)
            done(ok);
    });
}
