/*
 * Reads an account from JSON, ties it to its buildings and boards, decides which regions it may
 * show, and writes it back. fromJson() fills the fields, drops repeated buildings and then
 * prepares each remaining one, which needs the account to be held by a shared_ptr already.
 * setServices() grants the regions again, because the outcome depends on whether the session runs
 * as a panel. Admitting a guest and renewing the token are announced by signals.
 */
#include "models/user.h"

#include "classes/cipher.h"
#include "models/building.h"
#include "models/knx_device.h"
#include "models/region.h"
#include "models/account_services.h"

#include <QDebug>

#include <algorithm>
#include <exception>
#include <set>

namespace {
// A catalogue list: missing or null gives an empty list; rows must be maps.
template<typename T>
std::vector<T> readList(const Json &j, const char *key)
{
    std::vector<T> rows;
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return rows;
    if (!it->is_array())
        throw JsonReadError(std::string("\"") + key + "\" is not a list");
    rows.reserve(it->size());
    // An error in one row is not caught here or in fromJson(), so a single bad catalogue row
    // refuses the whole account.
    for (const Json &row : *it)
        rows.push_back(T::fromJson(row));
    return rows;
}

// An empty vector gives [] rather than null; readList() takes both as empty.
template<typename T>
Json writeList(const std::vector<T> &rows)
{
    Json list = Json::array();
    for (const T &row : rows)
        list.push_back(row.toJson());
    return list;
}

// All or nothing: [3, "5"] throws instead of returning the 3 alone.
std::vector<int> intList(const Json &list)
{
    if (!list.is_array())
        throw JsonReadError("\"regions\" is not a list");
    std::vector<int> ids;
    for (const Json &v : list) {
        if (!v.is_number_integer())
            throw JsonReadError("\"regions\" holds a value that is not an integer");
        ids.push_back(v.get<int>());
    }
    return ids;
}

// Takes a list or a text that holds one: [3,5] and "[3,5]" both give 3 and 5. An empty list stays
// a list without ids, which differs from the nullopt of a missing key.
std::optional<std::vector<int>> readRegions(const Json &j)
{
    auto it = j.find("regions");
    if (it == j.end() || it->is_null())
        return std::nullopt;
    try {
        if (it->is_string()) {
            std::optional<Json> decoded = json::parse(it->get<std::string>());
            if (!decoded)
                throw JsonReadError("\"regions\" text is not JSON");
            return intList(*decoded);
        }
        return intList(*it);
    } catch (const std::exception &e) {
        qWarning().noquote() << "user regions not readable:" << e.what();
        return std::nullopt;
    }
}

// Tries three formats in turn and keeps the first valid result. A missing or null value gives the
// current time, while a text that fits none of them throws.
QDateTime readDateTime(const Json &j)
{
    auto it = j.find("dateTime");
    if (it == j.end() || it->is_null())
        return QDateTime::currentDateTime();
    if (!it->is_string())
        throw JsonReadError("\"dateTime\" is not a text");
    const QString text = QString::fromStdString(it->get<std::string>());
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!at.isValid())
        at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        throw JsonReadError("\"dateTime\" is not a date-time: " + text.toStdString());
    return at;
}
} // namespace

User::User() = default;
User::~User() = default;

std::shared_ptr<User> User::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("user record is not an object");
    // Must be a shared_ptr from the start: prepareBuilding() hands out weak_from_this(), which
    // would be empty for an account not held by one.
    auto u = std::make_shared<User>();
    u->token = json::optString(j, "token");
    u->crmToken = json::optString(j, "crmToken");
    u->name = json::optString(j, "name");
    u->username = json::optString(j, "username");
    u->mobile = json::optString(j, "mobile");
    u->email = json::optString(j, "email");
    u->password = json::optString(j, "password");
    u->role = json::optString(j, "role");
    u->id = json::optInt(j, "id");
    u->email_verified = json::optInt(j, "email_verified");

    auto buildings = j.find("buildings");
    if (buildings != j.end() && !buildings->is_null()) {
        if (!buildings->is_array())
            throw JsonReadError("\"buildings\" is not a list");
        u->buildings.reserve(buildings->size());
        // A null row keeps its place as a null pointer, so loops over buildings have to test each
        // entry.
        for (const Json &row : *buildings)
            u->buildings.push_back(row.is_null() ? nullptr : Building::fromJson(row));
    }
    u->cameraTypes = readList<CameraType>(j, "cameraTypes");
    u->itemTypes = readList<ItemType>(j, "itemTypes");
    u->touchKeyTypes = readList<TouchKeyType>(j, "touchKeyTypes");
    u->versions = readList<Version>(j, "versions");
    u->employees = readList<Employee>(j, "employees");
    u->isAdmin = json::optBool(j, "isAdmin", false);
    // A missing key gives 0 here and for sms, whereas a User made without JSON starts with 1 in
    // both.
    u->scene = json::optInt(j, "scene", 0);
    u->sms = json::optInt(j, "sms", 0);
    u->building_user_id = json::optInt(j, "building_user_id");

    u->uuid = json::optString(j, "uuid");
    u->guest = json::optBool(j, "guest", false);
    u->title = u->name;
    // A record written before the configuration existed holds null: the
    // default configuration then, rather than an unreadable account.
    auto tp = j.find("tpConfig");
    u->tpConfig = (tp != j.end() && !tp->is_null()) ? TouchPanelConfig::fromJson(*tp)
                                                    : TouchPanelConfig();
    u->mqttVersion = json::optInt(j, "mqttVersion");
    u->dateTime = readDateTime(j);
    u->versionDefaults = readList<VersionDefault>(j, "versionDefaults");
    u->waiting = json::optBool(j, "waiting", false);

    // Of several buildings with one id only the first stays.
    std::set<int> seen;
    // insert() reports false for an id already seen: ids 4, 7, 4 leave 4 and 7. Null entries are
    // kept. This runs before the buildings are prepared, so dropped ones are never tied to the
    // account.
    std::erase_if(u->buildings, [&seen](const std::shared_ptr<Building> &b) {
        return b && !seen.insert(b->id).second;
    });

    u->regions = readRegions(j);

    for (const auto &b : u->buildings)
        if (b) {
            // A building that fails stays in the list with the steps done so far, and the others
            // are still prepared. If castItems() threw, for example, its boards would not yet have
            // their building or mode.
            try {
                u->prepareBuilding(b);
            } catch (const std::exception &e) {
                qWarning().noquote() << "building" << b->id << "not fully prepared:" << e.what();
            }
        }
    return u;
}

void User::prepareBuilding(const std::shared_ptr<Building> &b)
{
    b->setAccount(weak_from_this());
    // The flag is only raised here; one that is already true stays true. It has to be settled
    // before grantRegions(), which reads it.
    if (b->user_id == id || b->isEmployee(this))
        b->isAdmin = true;

    grantRegions(*b);

    b->castItems(itemTypes);

    for (const auto &d : b->devices) {
        if (!d)
            continue;
        d->building = b;
        // With device_id 5, board 5 gets Building and the others Dependent. With device_id 0, a
        // board with a non-zero id gets Independent.
        if (d->id == b->device_id)
            d->deviceMode = DeviceMode::Building;
        else if (b->device_id != 0)
            d->deviceMode = DeviceMode::Dependent;
        else
            d->deviceMode = DeviceMode::Independent;
    }
}

void User::setServices(AccountServices *services)
{
    // Set before the loop because grantRegions() asks it whether the session runs as a panel. The
    // pointer is not owned, so the object must stay alive while it is set here.
    m_services = services;
    for (const auto &b : buildings)
        if (b) {
            b->setAccount(weak_from_this());
            grantRegions(*b);
        }
}

// Decides in a fixed order: panel configuration first, then the admin flag, then the user's row in
// the building. Each non-null region gets a new value, so calling it again replaces the earlier
// decision.
void User::grantRegions(Building &building) const
{
    const Building *b = &building;
    const bool touchPanel = m_services && m_services->runsAsPanel();
    // The rights come from this account's row in the building, matched by id, and not from the
    // account's own `regions`. The first match counts.
    const User *row = nullptr;
    for (const auto &u : b->users)
        if (u && u->id == id) {
            row = u.get();
            break;
        }
    for (const auto &r : b->regions) {
        if (!r)
            continue;
        if (touchPanel) {
            // On a panel the configuration alone decides, even for an administrator; without a
            // configuration no region is allowed.
            r->allowed = tpConfig && std::find(tpConfig->regions.begin(), tpConfig->regions.end(),
                                               r->id) != tpConfig->regions.end();
        } else if (b->isAdmin) {
            r->allowed = true;
        } else if (!row) {
            // Not among the building's users: no region of it is shown.
            r->allowed = false;
        } else {
            // A row without a list allows every region, an empty list none; with 3 and 5 listed,
            // region 4 is refused.
            r->allowed = !row->regions
                         || std::find(row->regions->begin(), row->regions->end(), r->id)
                                != row->regions->end();
        }
    }
}

Json User::toJson(const Building *building, const TouchPanelConfig *config) const
{
    Json j = Json::object();
    j["token"] = token.toStdString();
    j["crmToken"] = crmToken.toStdString();
    j["name"] = name.toStdString();
    j["username"] = username.toStdString();
    j["mobile"] = mobile.toStdString();
    j["email"] = email.toStdString();
    j["password"] = password.toStdString();
    j["role"] = role.toStdString();
    j["id"] = id;
    j["crmId"] = crmId;
    j["building_user_id"] = building_user_id;
    Json list = Json::array();
    // The given building is written whether or not it is in `buildings`.
    if (building) {
        list.push_back(building->toJson());
    } else {
        // Null entries are written as null, so reading the text back keeps the positions.
        for (const auto &b : buildings)
            list.push_back(b ? b->toJson() : Json(nullptr));
    }
    j["buildings"] = std::move(list);
    j["cameraTypes"] = writeList(cameraTypes);
    j["itemTypes"] = writeList(itemTypes);
    j["touchKeyTypes"] = writeList(touchKeyTypes);
    j["versions"] = writeList(versions);
    j["employees"] = writeList(employees);
    j["versionDefaults"] = writeList(versionDefaults);
    j["isAdmin"] = isAdmin;
    // Null and [] must stay distinct, as grantRegions() treats a row with no list as unrestricted
    // and one with an empty list as allowing nothing.
    j["regions"] = regions ? Json(*regions) : Json(nullptr);
    j["scene"] = scene;
    j["sms"] = sms;
    j["guest"] = guest;
    j["waiting"] = waiting;
    j["uuid"] = uuid.toStdString();
    j["mqttVersion"] = mqttVersion;
    // The given configuration is only written out; the user's own is left unchanged.
    if (config)
        j["tpConfig"] = config->toJson();
    else
        j["tpConfig"] = tpConfig ? tpConfig->toJson() : Json(nullptr);
    return j;
}

QString User::getToken(bool mainServer) const
{
    try {
        // The same text as keyText(mobile), so a changed mobile number no longer fits a token
        // enciphered under the old one.
        const QString key = QString::fromLatin1(mobile.toUtf8().toBase64());
        QString text = Cipher(key).decryptBase64(token).trimmed();
        // trimmed() does not remove zero characters, so the text is cut at the first one: "abc"
        // followed by two zeros gives "abc".
        const int nul = text.indexOf(QChar(0));
        if (nul >= 0)
            text = text.left(nul).trimmed();
        return text;
    } catch (const std::exception &e) {
        qWarning().noquote() << "token cannot be deciphered:" << e.what();
    }
    // Reached only after an exception; a token that deciphers to an empty text is returned above
    // without signing out. Passing false for mainServer avoids the sign-out.
    if (mainServer && m_services)
        m_services->signOut();
    return {};
}

// `agentToo` matters for agents alone; a guest or an empty role gives false either way.
bool User::isAnyEmployeeType(bool agentToo) const
{
    return isAdminRole() || isEmployee() || isEmployeeDevices() || (agentToo && isAgent());
}

// Builds a new list on each call, skipping null entries. Repeats are not removed: a board held by
// a building and by extraDevices appears twice.
std::vector<std::shared_ptr<KnxDevice>> User::devices() const
{
    std::vector<std::shared_ptr<KnxDevice>> all;
    for (const auto &b : buildings)
        if (b)
            for (const auto &d : b->devices)
                if (d)
                    all.push_back(d);
    for (const auto &d : extraDevices)
        if (d)
            all.push_back(d);
    return all;
}

void User::admitAsGuest()
{
    // Set before the signal so that a directly connected slot already sees the new state.
    // `waiting` is not changed here.
    guest = true;
    emit guestAdmitted();
}

void User::renewToken(const QString &text)
{
    // Stored as received and deciphered by getToken() on each call, so the text must be enciphered
    // under the key of this account's mobile.
    token = text;
    emit tokenRenewed();
}

// For example, "123" gives "MTIz".
QString User::keyText(const QString &mobileOrLinkId)
{
    return QString::fromLatin1(mobileOrLinkId.toUtf8().toBase64());
}
