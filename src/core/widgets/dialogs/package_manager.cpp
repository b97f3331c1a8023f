/*
 * Matches uids against the version catalogue and keeps a package's main board and reserved
 * sub-devices in step with the server. PackageRules decides which version a uid belongs to;
 * PackageManager relies on it before it calls the server and again when it reads the reply.
 * checkMainDevice() must have found a board before addSubDevice() accepts anything, and
 * saveChanges() sends the list and merges the confirmation into it. Replies arrive by callback:
 * each compares m_generation with the value captured at sending, so one that arrives after
 * removeMainDevice() leaves the records alone.
 */
#include "widgets/dialogs/package_manager.h"

#include "models/api/api_manager.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"

#include <QDebug>
#include <QPointer>

namespace PackageRules {

namespace {

bool nameChar(QChar c) { return c.isLetter(); }

// Whether `name` occurs in `uid` with no letter running on at either side.
bool occursWhole(const QString &uid, const QString &name)
{
    // indexOf() finds an empty string in any text, so a version without a name would otherwise
    // match whatever uid is given.
    if (name.isEmpty())
        return false;
    // Moves on by one character after a refused hit, because a later occurrence in the same uid
    // may still stand alone.
    for (qsizetype at = uid.indexOf(name); at >= 0; at = uid.indexOf(name, at + 1)) {
        const qsizetype end = at + name.size();
        // A side is closed only where two letters meet. "MAIN" is found in "QV-MAIN-1" but not in
        // "QV-MAINS-1", where S runs on. Digits do not close a side, so "R8" also occurs in
        // "QV-R80-1".
        const bool openBefore = at == 0 || !nameChar(uid.at(at - 1)) || !nameChar(name.front());
        const bool openAfter = end == uid.size() || !nameChar(uid.at(end)) || !nameChar(name.back());
        if (openBefore && openAfter)
            return true;
    }
    return false;
}

} // namespace

std::optional<Version> versionOfUid(const std::vector<Version> &versions, const QString &uid)
{
    const Version *best = nullptr;
    // With both "R8" and "R80" in the catalogue, "QV-R80-1" takes "R80", the longer name. For
    // names of equal length the comparison is strict, so the earlier entry stays.
    for (const Version &v : versions)
        if (occursWhole(uid, v.type_name) && (!best || v.type_name.size() > best->type_name.size()))
            best = &v;
    return best ? std::optional<Version>(*best) : std::nullopt;
}

bool validateMainDevice(const std::vector<Version> &versions, const QString &uid)
{
    const std::optional<Version> v = versionOfUid(versions, uid);
    return v && v->subset_device == 1;
}

bool validateSubDevice(const std::vector<Version> &versions, const Json &subVersions, const QString &uid)
{
    const std::optional<Version> v = versionOfUid(versions, uid);
    if (!v)
        return false;
    // Without a list from the server there is no restriction, and belonging to the catalogue is
    // enough.
    if (!subVersions.is_array() || subVersions.empty())
        return true;
    for (const Json &entry : subVersions) {
        if (!entry.is_object())
            continue;
        const auto id = entry.find("id");
        // For a version with id 5, a list with ids 3 and 5 gives true. Entries without an integer
        // "id" are passed over and do not end the search.
        if (id != entry.end() && id->is_number_integer() && id->get<int>() == v->id)
            return true;
    }
    return false;
}

} // namespace PackageRules

namespace {

class ApiPackageCalls : public PackageCalls
{
public:
    // The context is kept as a plain pointer and handed on with each send(), so it must still
    // exist whenever a call is made.
    ApiPackageCalls(Session &session, const QObject *context) : m_session(session), m_context(context) {}
    void send(Urls url, const Json &params, bool body, std::function<void(const QString &)> reply) override
    {
        auto api = ApiManager::create(m_session, m_context, url, true, params);
        api->connect(std::move(reply), body);
    }

private:
    Session &m_session;
    const QObject *m_context;
};

std::optional<Json> packageReplyObject(const QString &reply)
{
    // Text that does not parse and valid JSON that is not an object, such as an array, look the
    // same to the callers.
    std::optional<Json> j = json::parse(reply);
    if (!j || !j->is_object())
        return std::nullopt;
    return j;
}

QString recordUid(const Json &record)
{
    // A record whose uid is missing or not a string yields an empty string, so callers can compare
    // and log without a check of their own.
    const auto it = record.find("uid");
    return it != record.end() && it->is_string() ? json::toQString(it->get<std::string>()) : QString();
}

} // namespace

PackageManager::PackageManager(Session &session, std::unique_ptr<PackageCalls> calls, QObject *parent)
    : QObject(parent), m_session(session), m_calls(std::move(calls))
{
}

PackageManager::~PackageManager() = default;

std::unique_ptr<PackageCalls> PackageManager::apiCalls(Session &session, const QObject *context)
{
    return std::make_unique<ApiPackageCalls>(session, context);
}

const std::vector<Version> &PackageManager::versions() const
{
    // Lets the function return a reference even when nobody is signed in. The catalogue is then
    // empty, so both validations refuse any uid.
    static const std::vector<Version> none;
    const std::shared_ptr<User> &user = m_session.auth().user();
    return user ? user->versions : none;
}

std::optional<Version> PackageManager::mainVersion() const
{
    // m_device is null until an inquiry finds a board, and a server record may lack "version_id";
    // both end as no version.
    if (!m_device.is_object())
        return std::nullopt;
    const auto id = m_device.find("version_id");
    if (id == m_device.end() || !id->is_number_integer())
        return std::nullopt;
    for (const Version &v : versions())
        if (v.id == id->get<int>())
            return v;
    return std::nullopt;
}

bool PackageManager::canSend() const
{
    return m_device.is_object() && !m_reservedDevices.empty() && m_reservedLoaded;
}

QString PackageManager::cannotHoldSubDevices()
{
    return QStringLiteral("دستگاه قابلیت گرفتن زیر مجموعه ندارد");
}
QString PackageManager::cannotBeSubDevice()
{
    return QStringLiteral("این دستگاه قابلیت اضافه شدن به عنوان زیر مجموعه دستگاه فوق را ندارد");
}
QString PackageManager::someNotSaved() { return QStringLiteral("برخی از دستگاه های شما ذخیره نشدند"); }
QString PackageManager::savedOk() { return QStringLiteral("تغییرات با موفقیت ذخیره شد"); }

void PackageManager::checkMainDevice(const QString &given)
{
    const QString uid = given.trimmed();
    // This comes before the busy check, so an unsuitable uid gets its message even during a call.
    // A suitable one is ignored silently while a call runs or a board is already present.
    if (!PackageRules::validateMainDevice(versions(), uid)) {
        emit message(cannotHoldSubDevices());
        return;
    }
    if (m_loading || m_mainDeviceFound)
        return;
    m_loading = true;
    emit stateChanged();
    // The reply may come after this object is destroyed; the QPointer is null by then, where a
    // captured this would dangle.
    QPointer<PackageManager> self(this);
    const int generation = m_generation;
    m_calls->send(Urls::deviceReservationDetails, Json{{"uid", uid.toStdString()}}, false,
                  [self, generation](const QString &reply) {
        if (!self)
            return;
        // Cleared even for an outdated reply: removeMainDevice() leaves the flag set, and
        // checkMainDevice() would go on ignoring new inquiries if nothing reset it.
        self->m_loading = false;
        if (generation != self->m_generation) {
            emit self->stateChanged();
            return;
        }
        const std::optional<Json> j = packageReplyObject(reply);
        if (!j) {
            qWarning().noquote() << "package details: the reply is not a JSON object";
            emit self->stateChanged();
            return;
        }
        // The three parts are applied one after the other, so an error in the reserved list still
        // leaves the main board and the sub-versions in place.
        try {
            const auto device = j->find("device");
            if (device != j->end() && device->is_object()) {
                self->m_mainDeviceFound = true;
                self->m_device = *device;
            }
            const auto sub = j->find("subVersions");
            if (sub != j->end() && sub->is_array()) {
                Json maps = Json::array();
                for (const Json &e : *sub)
                    if (e.is_object())
                        maps.push_back(e);
                self->m_subVersions = std::move(maps);
            }
            const auto reserved = j->find("reservedDevices");
            if (reserved != j->end() && reserved->is_array()) {
                // Filled aside and moved in at the end: one bad entry throws before
                // m_reservedDevices is touched, so the list is replaced as a whole or not at all.
                Json list = Json::array();
                for (const Json &e : *reserved) {
                    if (!e.is_object())
                        throw JsonReadError("a reserved device is not an object");
                    const std::optional<Version> v = PackageRules::versionOfUid(self->versions(), recordUid(e));
                    if (!v)
                        throw JsonReadError("reserved device " + recordUid(e).toStdString()
                                            + " has no catalogue version");
                    Json record = e;
                    // The version is worked out from the uid here and overwrites any "version" the
                    // server sent, so loaded and locally added records have the same form.
                    record["version"] = v->toJson();
                    list.push_back(std::move(record));
                }
                self->m_reservedDevices = std::move(list);
                self->m_reservedLoaded = true;
            }
        } catch (const std::exception &e) {
            qWarning().noquote() << "package details:" << e.what();
        }
        emit self->stateChanged();
    });
}

void PackageManager::addSubDevice(const QString &given)
{
    const QString uid = given.trimmed();
    if (!m_mainDeviceFound || !PackageRules::validateSubDevice(versions(), m_subVersions, uid)) {
        emit message(cannotBeSubDevice());
        return;
    }
    Json record = Json::object();
    record["uid"] = uid.toStdString();
    // The optional can be dereferenced because validateSubDevice() has just found a version for
    // the same uid and catalogue.
    record["version"] = PackageRules::versionOfUid(versions(), uid)->toJson();
    m_reservedDevices.push_back(std::move(record));
    m_changed = true;
    // The server does not know the new record yet, which keeps canSend() false until a save is
    // confirmed in full.
    m_reservedLoaded = false;
    emit stateChanged();
}

void PackageManager::removeSubDevice(const QString &uid)
{
    Json kept = Json::array();
    for (const Json &r : m_reservedDevices)
        if (recordUid(r) != uid)
            kept.push_back(r);
    // An equal count means no record had this uid, so the list is not marked as changed and no
    // signal goes out.
    if (kept.size() == m_reservedDevices.size())
        return;
    m_reservedDevices = std::move(kept);
    m_changed = true;
    emit stateChanged();
}

void PackageManager::removeMainDevice()
{
    // A call sent at generation 0 finds 1 when its reply arrives and is discarded, for an inquiry
    // and a save alike.
    ++m_generation;
    m_device = Json();
    m_mainDeviceFound = false;
    m_subVersions = Json::array();
    m_reservedDevices = Json::array();
    m_changed = false;
    m_reservedLoaded = false;
    emit stateChanged();
}

void PackageManager::saveChanges()
{
    if (!m_device.is_object())
        return;
    Json uids = Json::array();
    // The complete list is sent, not the difference, so a removed sub-device shows only by its
    // absence. An empty list is sent as well.
    for (const Json &r : m_reservedDevices)
        uids.push_back(recordUid(r).toStdString());
    Json body = Json::object();
    body["uid"] = recordUid(m_device).toStdString();
    body["reservedDevices"] = std::move(uids);
    m_loading = true;
    emit stateChanged();
    QPointer<PackageManager> self(this);
    const int generation = m_generation;
    m_calls->send(Urls::deviceReservation, body, true, [self, generation](const QString &reply) {
        if (!self)
            return;
        self->m_loading = false;
        const std::optional<Json> j = packageReplyObject(reply);
        // Points into j, which lives until the callback returns, so the reply's list need not be
        // copied.
        const Json *list = nullptr;
        if (j) {
            const auto it = j->find("reservedDevices");
            if (it != j->end() && it->is_array())
                list = &*it;
        }
        // With no usable list nothing is known about the save, so the records and both flags stay
        // as they were and no message is shown.
        if (generation != self->m_generation || !list) {
            emit self->stateChanged();
            return;
        }
        // Each local record takes the first confirming entry of the reply.
        bool allConfirmed = true;
        for (Json &record : self->m_reservedDevices) {
            const QString uid = recordUid(record);
            const Json *confirm = nullptr;
            for (const Json &e : *list)
                if (e.is_object() && recordUid(e) == uid) {
                    confirm = &e;
                    break;
                }
            if (!confirm) {
                allConfirmed = false;
                // Removes the mark an earlier save may have left, so "saved" reflects this reply
                // alone.
                record.erase("saved");
                continue;
            }
            // The server's fields overwrite the local ones, except "version", which holds the
            // catalogue entry found from the uid. A record made by addSubDevice() has only "uid"
            // and "version", so other fields, such as the "id" that PackageDatabase::generate()
            // requires, have to come from the reply.
            for (auto it = confirm->begin(); it != confirm->end(); ++it)
                if (it.key() != "version")
                    record[it.key()] = it.value();
            record["saved"] = true;
        }
        // A reservation the server took only in part is not the package: the
        // records it did not confirm would otherwise reach the board's
        // default database as if they were reserved.
        if (allConfirmed && list->size() == self->m_reservedDevices.size()) {
            // The size comparison covers the opposite case: three local records, all confirmed by
            // a reply of four entries, do not count as saved, because the server holds a device
            // that this list lacks.
            self->m_changed = false;
            self->m_reservedLoaded = true;
            emit self->stateChanged();
            emit self->message(savedOk());
        } else {
            self->m_changed = true;
            self->m_reservedLoaded = false;
            // The state goes out before the message here as in the other branch, so a view showing
            // the text has already been told of the new flags.
            emit self->stateChanged();
            emit self->message(someNotSaved());
        }
    });
}
