/*
 * Holds one building in memory: reads and writes its JSON record, finds boards, items and regions
 * in it, decides what the account may do and passes on certain board replies. fromJson() yields
 * items as read; castItems() then uses the type catalogue to replace them with objects of their
 * kind, setting kind, type and building. The account is held through m_account, which may have
 * expired, and services() reaches its session from there. Without an account most rights are
 * refused, while refreshAction() still sends, through the main board itself. That board is the
 * entry of devices whose id equals device_id.
 */
#include "models/building.h"

#include "classes/app_localizations.h"
#include "classes/cipher.h"
#include "classes/file_manager/file_manager.h"
#include "classes/images_list.h"
#include "constants/app_config.h"
#include "models/account_services.h"
#include "models/board_replies.h"
#include "models/camera/camera.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/communications/communication_manager.h"
#include "models/communications/received_command.h"
#include "models/floor.h"
#include "models/item.h"
#include "models/item_factory.h"
#include "models/item_group.h"
#include "models/knx_device.h"
#include "models/region.h"
#include "models/user.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <unordered_map>

namespace {
// A required list of rows; a null row stays a null entry.
template<typename T, typename Read>
std::vector<std::shared_ptr<T>> readRows(const Json &j, const char *key, Read read)
{
    const Json &list = json::reqArray(j, key);
    std::vector<std::shared_ptr<T>> rows;
    rows.reserve(list.size());
    for (const Json &row : list)
        rows.push_back(row.is_null() ? nullptr : read(row));
    return rows;
}

// The counterpart of readRows(): null entries are written as null, so a list keeps its length and
// order through a save and a load.
template<typename T>
Json writeRows(const std::vector<std::shared_ptr<T>> &rows)
{
    Json list = Json::array();
    for (const auto &row : rows)
        list.push_back(row ? row->toJson() : Json(nullptr));
    return list;
}

// An optional list key: missing or null gives no rows, another type throws.
const Json *optionalList(const Json &j, const char *key)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return nullptr;
    if (!it->is_array())
        throw JsonReadError(std::string("\"") + key + "\" is not a list");
    // Points into j, so the result may be used only while j is alive and unchanged.
    return &*it;
}

// The user ids of an alarm panel: through the kind when it offers them,
// else straight from the options' "users" (entries of the wrong shape end the
// reading, keeping what was read before).
std::vector<int> alarmUserIds(Item &item)
{
    // The cast succeeds only for an item object whose class implements AlarmUserSource; others are
    // read from their raw options.
    if (auto *source = dynamic_cast<AlarmUserSource *>(&item))
        return source->alarmUserIds();
    std::vector<int> ids;
    if (!item.options || !item.options->is_object())
        return ids;
    auto users = item.options->find("users");
    if (users == item.options->end() || !users->is_array())
        return ids;
    for (const Json &u : *users) {
        if (!u.is_object())
            break;
        auto id = u.find("user_id");
        if (id == u.end() || !id->is_number_integer())
            break;
        ids.push_back(id->get<int>());
    }
    return ids;
}
} // namespace

// Both helpers get the id as well as a pointer back to this object.
Building::Building(const QString &name, int id)
    : id(id), name(name), setting(id), remotes(id, 0)
{
    setting.setOwner(this);
    remotes.setOwner(this);
}

Building::~Building() = default;

// Throws when the record is not an object or a required list is missing. The items in the result
// are not yet objects of their kind; castItems() does that once the catalogue is at hand.
std::shared_ptr<Building> Building::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("building record is not an object");
    auto b = std::make_shared<Building>(json::optString(j, "name"));
    b->id = json::optInt(j, "id");
    b->version = json::optInt(j, "version");
    b->description = json::optString(j, "description");
    b->status = json::optString(j, "status");
    b->updateVersion = json::optInt(j, "updateVersion");
    b->updateName = json::optString(j, "updateName");
    b->updateDescription = json::optString(j, "updateDescription");
    b->uv = json::optInt(j, "uv");
    b->user_id = json::optInt(j, "user_id");
    b->device_id = json::optInt(j, "device_id");
    b->scenarioMode = false;
    b->guest = json::optInt(j, "guest");

    // The lists read through readRows() must be present, while "user" and "selectedFloor" may be
    // missing or null.
    b->users = readRows<User>(j, "users", &User::fromJson);
    auto user = j.find("user");
    if (user != j.end() && !user->is_null())
        b->user = User::fromJson(*user);
    auto floor = j.find("selectedFloor");
    if (floor != j.end() && !floor->is_null())
        b->selectedFloor = Floor::fromJson(*floor);

    b->items = readRows<Item>(j, "items", &Item::fromJson);
    b->floors = readRows<Floor>(j, "floors", &Floor::fromJson);
    for (const auto &f : b->floors)
        if (f)
            f->owner = b;
    // The selected floor is read as an object of its own, not as a pointer to the entry in floors,
    // so the loop above has not set its owner.
    if (b->selectedFloor)
        b->selectedFloor->owner = b;
    b->regions = readRows<Region>(j, "regions", &Region::fromJson);
    b->devices = readRows<KnxDevice>(j, "devices", &KnxDevice::fromJson);
    b->cameras = readRows<Camera>(j, "cameras", &Camera::fromJson);
    b->cameraRegions = readRows<CameraRegion>(j, "cameraRegions", &CameraRegion::fromJson);

    // A scene row that cannot be read is left out; the board's next list
    // brings the scene back, and the rest of the account stays readable.
    if (const Json *scenes = optionalList(j, "scenarios"))
        for (const Json &row : *scenes) {
            try {
                b->scenarios.push_back(Scenario::fromJson(row));
            } catch (const JsonReadError &e) {
                qWarning().noquote() << "stored scene left out:" << e.what();
            }
        }

    b->shouldUpload = json::optBool(j, "shouldUpload", false);
    b->isSelected = json::optBool(j, "isSelected", false);
    b->users_version = json::optInt(j, "users_version");

    // Groups are read with this building's id, so b->id must be set before. Unlike a scene row, a
    // group row that throws is not caught and ends the whole read.
    if (const Json *groups = optionalList(j, "itemGroups"))
        for (const Json &row : *groups)
            b->itemGroups.push_back(ItemGroup::fromJson(row, b->id));
    for (const auto &g : b->itemGroups)
        g->owner = b;
    if (const Json *members = optionalList(j, "itemGroupItems"))
        for (const Json &row : *members)
            b->itemGroupItems.push_back(ItemGroupItem::fromJson(row));

    // The constructor ran before the id was read from the record, so both are made again with the
    // right one.
    b->setting = BuildingSetting(b->id);
    b->remotes = BuildingRemotes(b->id, 0);
    return b;
}

// Writes items with whatever objects the list holds now, so an item dropped by castItems() is
// missing from the stored record too.
Json Building::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["version"] = version;
    j["user_id"] = user_id;
    j["device_id"] = device_id;
    j["name"] = name.toStdString();
    j["description"] = description.toStdString();
    j["status"] = status.toStdString();
    j["updateVersion"] = updateVersion;
    j["updateName"] = updateName.toStdString();
    j["updateDescription"] = updateDescription.toStdString();
    j["uv"] = uv;
    j["guest"] = guest;
    // A scene being recorded is never stored.
    j["scenarioMode"] = false;
    j["users"] = writeRows(users);
    j["user"] = user ? user->toJson() : Json(nullptr);
    j["selectedFloor"] = selectedFloor ? selectedFloor->toJson() : Json(nullptr);
    j["items"] = writeRows(items);
    j["floors"] = writeRows(floors);
    j["regions"] = writeRows(regions);
    j["devices"] = writeRows(devices);
    j["cameras"] = writeRows(cameras);
    j["cameraRegions"] = writeRows(cameraRegions);
    Json scenes = Json::array();
    for (const Scenario &scene : scenarios)
        scenes.push_back(scene.toDbJson());
    j["scenarios"] = std::move(scenes);
    j["itemGroups"] = writeRows(itemGroups);
    j["itemGroupItems"] = writeRows(itemGroupItems);
    j["isAdmin"] = isAdmin;
    j["shouldUpload"] = shouldUpload;
    j["isSelected"] = isSelected;
    j["users_version"] = users_version;
    return j;
}

// Gives null when device_id matches no board; callers in this class test for that before sending
// or passing on a reply.
std::shared_ptr<KnxDevice> Building::getDevice() const
{
    for (const auto &d : devices)
        if (d && d->id == device_id)
            return d;
    return nullptr;
}

// Keeps the order of items and returns shared pointers to the same objects, so changes to a result
// change the building's item.
std::vector<std::shared_ptr<Item>> Building::itemsOfKind(ItemTypes kind) const
{
    std::vector<std::shared_ptr<Item>> result;
    for (const auto &item : items)
        if (item && item->kind() == kind)
            result.push_back(item);
    return result;
}

std::vector<std::shared_ptr<Item>> Building::getSensors() const
{
    return itemsOfKind(ItemTypes::PIR_SENSOR);
}

std::vector<std::shared_ptr<Item>> Building::getSecurities() const
{
    return itemsOfKind(ItemTypes::Security);
}

std::vector<std::shared_ptr<Item>> Building::getMusicPlayers() const
{
    return itemsOfKind(ItemTypes::MUSIC_PLAYER);
}

std::vector<std::shared_ptr<Item>> Building::getInputs() const
{
    return itemsOfKind(ItemTypes::Input);
}

// One pass over items keeps keys and inputs in their common order, which joining the results of
// two itemsOfKind() calls would not.
std::vector<std::shared_ptr<Item>> Building::getKeys(bool withInputs) const
{
    std::vector<std::shared_ptr<Item>> result;
    for (const auto &item : items)
        if (item
            && (item->kind() == ItemTypes::KEY || (withInputs && item->kind() == ItemTypes::Input)))
            result.push_back(item);
    return result;
}

// The first item with the id wins; null when there is none.
std::shared_ptr<Item> Building::findItem(int itemId) const
{
    for (const auto &item : items)
        if (item && item->id == itemId)
            return item;
    return nullptr;
}

std::shared_ptr<Region> Building::findRegion(int regionId) const
{
    for (const auto &r : regions)
        if (r && r->id == regionId)
            return r;
    return nullptr;
}

// Without a user it reads the account's rows, and with neither it returns an empty list. The rows
// are copies limited to this building, so changing them does not change the user.
std::vector<Employee> Building::employees(const User *user) const
{
    // Holding the shared pointer keeps the account alive while the raw pointer source is in use.
    const std::shared_ptr<User> account = m_account.lock();
    const User *source = user ? user : account.get();
    std::vector<Employee> rows;
    if (!source)
        return rows;
    for (const Employee &e : source->employees)
        if (e.building_id == id)
            rows.push_back(e);
    return rows;
}

// A row counts only when it is for this building, names the user as the employee and is active.
// For user 3, an inactive row with employee_id 3 or an active one with employee_id 4 gives false.
bool Building::isEmployee(const User *user) const
{
    const std::shared_ptr<User> account = m_account.lock();
    const User *who = user ? user : account.get();
    if (!who)
        return false;
    for (const Employee &e : employees(who))
        if (e.employee_id == who->id && e.active)
            return true;
    return false;
}

namespace {

// The building's own row for the account, or null.
const User *_memberRow(const Building &building, const User &me)
{
    // The returned pointer belongs to the building's users list and must not outlive that entry.
    for (const auto &u : building.users)
        if (u && u->id == me.id)
            return u.get();
    return nullptr;
}

// A guest session, or an account the building lists as its guest.
bool _guestHere(const Building &building, const User &me)
{
    if (me.guest || me.isGuest())
        return true;
    // The account's own flags may not say guest while this building's row for it does, so both are
    // looked at.
    const User *row = _memberRow(building, me);
    return row && row->isGuest();
}

} // namespace

// The guest test comes first, so a guest is refused even when isAdmin is set.
bool Building::administers() const
{
    const std::shared_ptr<User> me = m_account.lock();
    if (!me || _guestHere(*this, *me))
        return false;
    return isAdmin || isEmployee();
}

// On a panel, being administrator or employee is not enough: the account's panel configuration
// must also exist and allow settings. Elsewhere administers() decides alone.
bool Building::mayCalibrate() const
{
    if (!administers())
        return false;
    if (!runsAsPanel())
        return true;
    const std::shared_ptr<User> me = m_account.lock();
    return me && me->tpConfig && me->tpConfig->settings;
}

// Decides in one of two ways. When the session runs as a panel, scenes, SMS and settings follow
// the panel configuration alone, and a missing configuration refuses them. Otherwise the user's
// role and the building's row for the user count. The pointers me and panel stay valid because
// account is held for the whole call.
bool Building::checkAccess(AccessTypes type) const
{
    const std::shared_ptr<User> account = m_account.lock();
    const User *me = account.get();
    const bool tp = runsAsPanel();
    const std::optional<TouchPanelConfig> *panel = me ? &me->tpConfig : nullptr;
    const bool hasPanel = panel && panel->has_value();

    // With programs true this answers for SmartScenario, which needs Enable on a panel; plain
    // scenes need anything but Disable, so a level between the two allows scenes but not programs.
    // A device_id of 0 refuses everybody, administrators included.
    auto sceneRight = [&](bool programs) {
        if (device_id == 0 || !me)
            return false;
        if (tp) {
            if (!hasPanel)
                return false;
            const TouchPanelScenarioAccess access = (*panel)->scenario;
            return programs ? access == TouchPanelScenarioAccess::Enable
                            : access != TouchPanelScenarioAccess::Disable;
        }
        if (isEmployee() || isAdmin)
            return true;
        // The first row with the user's id decides, and only a scene value of 1 grants the right.
        for (const auto &u : users)
            if (u && u->id == me->id)
                return u->scene == 1;
        return false;
    };

    switch (type) {
    case AccessTypes::Scenario:
        return sceneRight(false);
    case AccessTypes::SmartScenario:
        return sceneRight(true);
    // A panel must pass its own security switch first, and then the user check below still
    // applies.
    case AccessTypes::Security: {
        if (tp && !(hasPanel && (*panel)->security))
            return false;
        if (!me)
            return false;
        const bool employee = isEmployee();
        for (const auto &item : items) {
            if (!item || item->kind() != ItemTypes::Security)
                continue;
            // One matching alarm panel is enough. With user ids 4 and 9 stored, user 9 gets in
            // directly and an active employee gets in because the list is not empty. A panel
            // without users opens to nobody, so the loop goes on to the next.
            const std::vector<int> ids = alarmUserIds(*item);
            if (std::find(ids.begin(), ids.end(), me->id) != ids.end())
                return true;
            if (!ids.empty() && employee)
                return true;
        }
        return false;
    }
    case AccessTypes::Camera:
    case AccessTypes::LandscapePlan:
    case AccessTypes::Log:
    case AccessTypes::Internet:
        return true;
    case AccessTypes::Guest:
        // isAdmin alone is not enough here: an active employee of the building is refused even
        // with it set.
        return !tp && isAdmin && !isEmployee();
    case AccessTypes::Sms: {
        if (tp)
            return hasPanel && (*panel)->sms;
        // Guests are turned away before the row is read, so a guest row with sms set to 1 still
        // gives no access.
        if (!me || _guestHere(*this, *me))
            return false;
        if (administers())
            return true;
        const User *row = _memberRow(*this, *me);
        return row && row->sms == 1;
    }
    case AccessTypes::Settings:
        return tp ? hasPanel && (*panel)->settings : true;
    }
    // Reached only for a value outside the cases above, which is refused.
    return false;
}

// Returns true when the reply was taken over here and false when it was not: a command type
// outside the three families, text that is not JSON, no alarm panel for an alarm reply, or no main
// board for the other two.
bool Building::classifiedMessage(const ReceivedCommand &command, const std::string &jsonText)
{
    enum class Family { Remote, Alarm, Gsm };
    Family family;
    switch (command.commandType()) {
    case CommandTypes::COMM_SYS_SET_REMOTE:
    case CommandTypes::COMM_SYS_SET_REMOTE_KEY:
    case CommandTypes::COMM_SYS_REMOTE_CAPTURED:
    case CommandTypes::COMM_SYS_GET_REMOTES:
        family = Family::Remote;
        break;
    case CommandTypes::COMM_SYS_SET_SECURITY:
    case CommandTypes::COMM_SYS_CHECK_SECURITY:
    case CommandTypes::COMM_SYS_CHANGE_PIN:
        family = Family::Alarm;
        break;
    case CommandTypes::COMM_SYS_GET_GSM_INFO:
    case CommandTypes::COMM_SYS_SEND_USSD:
    case CommandTypes::COMM_SYS_CANCEL_USSD:
        family = Family::Gsm;
        break;
    default:
        return false;
    }
    // Parsed only after the type is known to belong here, so other replies cost no decoding.
    const std::optional<Json> body = json::parse(jsonText);
    if (!body)
        return false;
    if (family == Family::Alarm) {
        const std::vector<std::shared_ptr<Item>> panels = getSecurities();
        if (panels.empty())
            return false;
        // Alarm replies go to the first alarm panel in item order, whichever board sent them.
        panels.front()->onUpdateItem(*body);
        return true;
    }
    const std::shared_ptr<KnxDevice> main = getDevice();
    if (!main)
        return false;
    // The reply handlers of the session holding the account; a building of
    // none hands the reply to nobody.
    if (AccountServices *session = services()) {
        BoardReplies &replies = session->boardReplies();
        if (family == Family::Remote)
            replies.remoteReply(*main, command, *body);
        else
            replies.gsmReply(*main, command, *body);
    }
    // Also true when no session took the reply, so true does not mean that a handler ran.
    return true;
}

// Asks the main board for the states of its items and for the network devices, then logs in again
// where needed. Does nothing without a main board.
void Building::refreshAction()
{
    const std::shared_ptr<KnxDevice> main = getDevice();
    if (!main)
        return;
    // With a session the commands go through it, otherwise straight to the board. The device query
    // is sent with ConnectionMode::Local either way.
    if (AccountServices *session = services()) {
        session->sendCommand(COMM_BR_GET_ALL_ITEM_STATES(), main.get());
        session->sendCommand(COMM_SYS_NET_DEVICES(), main.get(), ConnectionMode::Local);
    } else {
        main->sendCommand(COMM_BR_GET_ALL_ITEM_STATES());
        main->sendCommand(COMM_SYS_NET_DEVICES(), ConnectionMode::Local);
    }
    // The two tests are separate: in Local mode only the MQTT login is sent, in Internet mode only
    // the plain login, and in any other mode both.
    if (main->connectionMode() != ConnectionMode::Local)
        main->sendLogin();
    if (main->connectionMode() != ConnectionMode::Internet)
        main->sendMQTTLogin();
}

// Takes over the status and tells whether the server's version is newer; the version itself is not
// stored, so the answer stays true until the building is reloaded. With version 12 here, a row
// with 12 gives false and one with 13 gives true.
bool Building::updateFromServer(const Json &row)
{
    status = json::reqString(row, "status");
    return json::reqDouble(row, "version") > version;
}

QString Building::getStatusString(Language language) const
{
    if (status == QLatin1String("preparing")) {
        switch (language) {
        case Language::fa:
            return QStringLiteral("در حال آماده سازی");
        case Language::en:
            return QStringLiteral("Preparing");
        case Language::ar:
            return QStringLiteral("تستعد");
        }
    }
    if (status == QLatin1String("active"))
        return QStringLiteral("آماده");
    if (status == QLatin1String("deactive"))
        return QStringLiteral("غیر فعال");
    // An unknown status gives a single space, not an empty text.
    return QStringLiteral(" ");
}

StatusTone Building::statusTone() const
{
    if (status == QLatin1String("preparing"))
        return StatusTone::Pending;
    if (status == QLatin1String("active"))
        return StatusTone::Good;
    // Covers "deactive" as well as an empty or unknown status.
    return StatusTone::Stopped;
}

Cipher Building::cipher() const
{
    // Derives the text from the id: 12 becomes "MTI=" in Base64, is doubled until it has at least
    // 32 characters, and is cut to 16, giving "MTI=MTI=MTI=MTI=". The digits of an int are never
    // empty, so the loop ends. Data encrypted with one text needs the same text to decrypt, so a
    // change here makes existing data unreadable.
    QString text = QString::fromLatin1(QString::number(id).toUtf8().toBase64());
    while (text.size() < 32)
        text += text;
    return Cipher(text.left(16));
}

// Returns the cached plan of the floor, or of the first floor when none is given. It only looks
// for the file and does not fetch it, so the placeholder is returned until the plan is in the
// cache.
QString Building::getImage(const Floor *floor) const
{
    const QString noPlan = imagePath(ImagesList::NoPlan);
    if (!floor) {
        if (floors.empty() || !floors.front())
            return noPlan;
        floor = floors.front().get();
    }
    if (floor->image.isEmpty())
        return noPlan;
    // The plan name comes from the server: only its file name is used, so it
    // cannot point outside the cache folder.
    const QString fileName = QFileInfo(floor->image).fileName();
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return noPlan;
    // Plans are cached in the account's documents folder, where the
    // floor-plan cache downloads them.
    AccountServices *session = services();
    // The documents path depends on the session's settings, so a building without a session shows
    // the placeholder.
    if (!session)
        return noPlan;
    const QString path = FileManager::getDocumentsPath(session->settings()) + QLatin1Char('/') + fileName;
    return QFileInfo::exists(path) ? path : noPlan;
}

void Building::castItems(const std::vector<ItemType> &itemTypes)
{
    castItems(itemTypes, ItemFactories::table());
}

// Rebuilds the item list through the factories, one object per item. An item is dropped when its
// row is null, its type or kind is unknown, its kind has no factory, or the factory returns null
// or throws; one bad item does not stop the others.
void Building::castItems(const std::vector<ItemType> &itemTypes, const ItemFactoryTable &factories)
{
    // The first catalogue row of each id.
    std::unordered_map<int, const ItemType *> byId;
    byId.reserve(itemTypes.size());
    // emplace() ignores an id already present, which keeps the first row. The map points into
    // itemTypes, so that list must not change during the loop.
    for (const ItemType &t : itemTypes)
        byId.emplace(t.id, &t);
    std::vector<std::shared_ptr<Item>> result;
    result.reserve(items.size());
    for (const auto &plain : items) {
        if (!plain) {
            qWarning() << "building" << id << ": empty item row dropped";
            continue;
        }
        // Set before the factory runs, so the factory sees an item that already knows its
        // building.
        plain->building_id = id;
        auto found = byId.find(plain->item_type_id);
        if (found == byId.end()) {
            qWarning() << "item" << plain->id << "dropped: item type" << plain->item_type_id
                       << "is not in the catalogue";
            continue;
        }
        const ItemType &type = *found->second;
        const std::optional<ItemTypes> kind = type.kind();
        if (!kind) {
            qWarning() << "item" << plain->id << "dropped: kind code" << type.ot << "is unknown";
            continue;
        }
        // The table is indexed by itemTypesIndex(), so a factory must be stored at the index of
        // its kind.
        const ItemFactory &factory = factories[std::size_t(itemTypesIndex(*kind))];
        if (!factory)
            continue;
        try {
            std::shared_ptr<Item> object = factory(*plain);
            if (!object)
                continue;
            object->setKind(*kind);
            object->setItemType(type);
            // weak_from_this() is empty unless a shared_ptr owns this building, as it does after
            // fromJson(); call castItems() only on such an object.
            object->setBuilding(weak_from_this());
            result.push_back(std::move(object));
        } catch (const std::exception &e) {
            qWarning() << "item" << plain->id << "dropped:" << e.what();
        }
    }
    // Replaced in one step after the loop, which is still reading the old list. Item pointers
    // taken before this call may no longer be in the list and should be looked up again.
    items = std::move(result);
}

// Without a session the building counts as not running on a panel, so checkAccess() uses the
// ordinary user rules.
bool Building::runsAsPanel() const
{
    const AccountServices *session = services();
    return session && session->runsAsPanel();
}

// Null when the account is gone or has no session, so callers test it each time. The raw pointer
// does not keep the session alive; fetch it again instead of storing it.
AccountServices *Building::services() const
{
    const std::shared_ptr<User> owner = m_account.lock();
    return owner ? owner->services() : nullptr;
}
