/*
 * Gives an item its stored record, its links to the building around it, its way to the board and
 * its log. Board, region, account and session are looked up through a weak link to the building on
 * each call, so results follow the building's present state and the lookups must cope with its
 * absence. Commands pass through selectDevice, which picks the item's own board or the main one,
 * and then through the session if there is one. Log rows are filed by month as they come and
 * merged again when read.
 */
#include "models/item.h"

#include "models/account_services.h"

#include "models/building.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/item_group.h"
#include "models/knx_device.h"
#include "models/region.h"
#include "models/version.h"

#include <QCalendar>
#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {
// Board addresses start at 0x1100; the debug label shows the offset.
constexpr int kBoardAddressBase = 0x1100;

// A board whose version is not known counts as not speaking IP, which steers selectDevice towards
// the main board.
bool speaksIp(const KnxDevice &board)
{
    const std::optional<Version> version = board.getVersion();
    return version && version->communication_mode == VersionCommunicationMode::ip;
}

// A board's local address is known when it has one other than the broadcast
// address, which stands for "not learned yet" (the transport sends only
// discovery and login there).
bool localAddressKnown(const KnxDevice &board)
{
    const auto ip = board.ip();
    return ip.has_value() && !ip->isNull() && *ip != QHostAddress(QHostAddress::Broadcast);
}

// A row without a numeric "t" counts as time 0 and sorts to the front, so that the comparison in
// getLogs need not throw.
double rowTime(const Json &row)
{
    auto it = row.find("t");
    return it != row.end() && it->is_number() ? it->get<double>() : 0.0;
}
} // namespace

Item::Item(const Item *item)
{
    if (!item)
        return;
    hasSchedule = item->hasSchedule;
    id = item->id;
    building_id = item->building_id;
    region_id = item->region_id;
    item_type_id = item->item_type_id;
    v = item->v;
    device_id = item->device_id;
    on = item->on;
    log = item->log;
    m_name = item->m_name;
    // Calls the virtual getter, so a source whose kind computes its title hands over the text it
    // shows now, not its m_title.
    m_title = item->title();
    debugName = item->debugName;
    options = item->options;
    byKey = item->byKey;
    // The weak link and the catalogue row are copied too, so the copy finds its board, region and
    // type without being prepared again. The kind is not copied and has to be set.
    m_building = item->m_building;
    m_itemType = item->m_itemType;
}

Item::~Item() = default;

void Item::onUpdateItem(const Json &, const ReceivedCommand *) {}

std::optional<Json> Item::generateOptions() const { return std::nullopt; }

void Item::onClick() {}

void Item::onLongClick() {}

QString Item::title() const { return m_title; }

bool Item::showInRegion() const
{
    const std::optional<ItemTypes> k = kind();
    return k && itemTypesShowInRegion(*k);
}

std::shared_ptr<Item> Item::fromJson(const Json &j)
{
    // One unreadable field gives up the whole record: the fields read before it are lost too, and
    // the caller gets an item with id 0, not null.
    try {
        auto item = std::make_shared<Item>();
        item->m_name = json::optString(j, "name");
        item->m_title = item->m_name;
        item->hasSchedule = json::optBool(j, "hasSchedule", false);
        item->id = json::optInt(j, "id");
        item->item_type_id = json::optInt(j, "item_type_id");
        item->building_id = json::optInt(j, "building_id");
        item->region_id = json::optInt(j, "region_id");
        item->on = json::optInt(j, "on");
        item->v = json::optInt(j, "v");
        item->device_id = json::optInt(j, "device_id");
        item->log = json::optInt(j, "log") == 1;
        item->debugName = json::optString(j, "debugName");
        auto opt = j.find("options");
        // Options may come as an object or as text holding one. Null, a missing key or another
        // JSON type such as a number leaves them unset without an error; only text that does not
        // parse to an object fails the record.
        if (opt != j.end() && !opt->is_null()) {
            if (opt->is_object()) {
                item->options = *opt;
            } else if (opt->is_string()) {
                std::optional<Json> decoded = json::parse(opt->get<std::string>());
                if (!decoded || !decoded->is_object())
                    throw JsonReadError("\"options\" text is not a JSON object");
                item->options = std::move(*decoded);
            }
        }
        item->byKey = json::optBool(j, "byKey", false);
        return item;
    } catch (const std::exception &e) {
        qWarning().noquote() << "item record not readable:" << e.what();
        return std::make_shared<Item>();
    }
}

Json Item::toJson() const
{
    try {
        Json j = Json::object();
        j["hasSchedule"] = hasSchedule;
        j["id"] = id;
        j["building_id"] = building_id;
        j["item_type_id"] = item_type_id;
        j["region_id"] = region_id;
        j["v"] = v;
        j["device_id"] = device_id;
        j["on"] = on;
        j["name"] = m_name.toStdString();
        j["debugName"] = debugName.toStdString();
        // None is written as null, which fromJson reads back as none.
        j["options"] = options ? *options : Json(nullptr);
        j["byKey"] = byKey;
        j["log"] = log ? 1 : 0;
        return j;
    } catch (const std::exception &e) {
        qWarning().noquote() << "item record not writable:" << e.what();
        return Json::object();
    }
}

QString Item::name() const
{
    const std::shared_ptr<Building> building = getBuilding();
    if (!building || !building->debugMode)
        return m_name;
    const std::shared_ptr<KnxDevice> board = getDevice();
    if (!board)
        return m_name;
    // A board at address 0x1103 with output 2 gives "3-2".
    return QStringLiteral("%1-%2").arg(board->address - kBoardAddressBase).arg(on);
}

std::shared_ptr<KnxDevice> Item::getDevice() const
{
    const std::shared_ptr<Building> building = getBuilding();
    if (!building)
        return nullptr;
    for (const auto &d : building->devices)
        if (d && d->id == device_id)
            return d;
    return nullptr;
}

std::shared_ptr<Region> Item::getRegion() const
{
    const std::shared_ptr<Building> building = getBuilding();
    if (building)
        if (std::shared_ptr<Region> region = building->findRegion(region_id))
            return region;
    // Reached both when the building is gone and when it has no such region, so callers must be
    // ready for the exception in either case.
    throw std::runtime_error("region " + std::to_string(region_id) + " of item "
                             + std::to_string(id) + " not found");
}

ItemType Item::itemType() const
{
    // The row is kept from the time of the cast. Comparing ids keeps a stale row from being
    // returned after item_type_id has changed.
    if (m_itemType && m_itemType->id == item_type_id)
        return *m_itemType;
    throw std::runtime_error("item type " + std::to_string(item_type_id) + " not found");
}

bool Item::visible() const
{
    const std::shared_ptr<Building> building = getBuilding();
    if (!building)
        return true;
    // A single hiding membership is enough, even if other groups show the item; an item in no
    // group is visible.
    for (const auto &row : building->itemGroupItems)
        if (row && row->item_id == id && !row->is_visible)
            return false;
    return true;
}

std::shared_ptr<KnxDevice> Item::selectDevice() const
{
    std::shared_ptr<KnxDevice> own = getDevice();
    // The music player is never routed through the main board, so without a board of its own the
    // result is null.
    if (kind() == ItemTypes::MUSIC_PLAYER)
        return own;
    const std::shared_ptr<Building> building = getBuilding();
    std::shared_ptr<KnxDevice> main = building ? building->getDevice() : nullptr;
    // From here on a missing board is replaced by the other one, and the link mode matters only
    // when both exist.
    if (!main)
        return own;
    if (!own)
        return main;
    switch (main->connectionMode()) {
    case ConnectionMode::Local:
        // On the local network the own board is reached directly if its address is known or its
        // version speaks IP. A board still at the broadcast address and with no known version is
        // served through the main board.
        if (localAddressKnown(*own) || speaksIp(*own))
            return own;
        return main;
    case ConnectionMode::Internet:
        // A known local address does not help over the internet, so only the board's version
        // decides here.
        return speaksIp(*own) ? own : main;
    default:
        return own;
    }
}

void Item::sendCommand(const Command &command) const
{
    const std::shared_ptr<KnxDevice> board = selectDevice();
    if (!board) {
        qWarning().noquote() << "item" << id << "has no board to send to;"
                             << commandTypeName(command.commandType()) << "not sent";
        return;
    }
    // Without a session, for example when the building has no account, the board object sends the
    // command itself.
    if (AccountServices *services = this->services())
        services->sendCommand(command, board.get());
    else
        board->sendCommand(command);
}

AccountServices *Item::services() const
{
    const std::shared_ptr<Building> building = getBuilding();
    return building ? building->services() : nullptr;
}

std::shared_ptr<User> Item::account() const
{
    const std::shared_ptr<Building> building = getBuilding();
    return building ? building->account() : nullptr;
}

bool Item::runsAsPanel() const
{
    const AccountServices *s = services();
    return s && s->runsAsPanel();
}

void Item::fullStateRequest() const
{
    // Only a building that is recording a scene silences the request. With no building the call
    // goes on to sendCommand, which finds no board and prints a warning.
    const std::shared_ptr<Building> building = getBuilding();
    if (building && building->scenarioMode)
        return;
    COMM_BR_SEND_TELEGRAM command;
    command.packets.push_back(FULL_STATE_REQUEST(id).toJson());
    sendCommand(command);
}

void Item::setLog(Json row)
{
    // Throws before anything is stored, so a bad row leaves the logs as they were. Fractions of a
    // second are cut off.
    const qint64 seconds = qint64(json::reqDouble(row, "t"));
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(seconds * 1000);
    const QCalendar jalali(QCalendar::System::Jalali);
    const QCalendar::YearMonthDay ymd = jalali.partsFromDate(at.date());
    // The month is padded to two digits because the map orders its keys as text: "140309" sorts
    // before "140312", while "14039" would come after it and getLogs would pick the wrong months.
    // A "t" of 1718000000 falls in June 2024, month 3 of 1403, and is filed under "140303".
    const QString key = QStringLiteral("%1%2").arg(ymd.year).arg(ymd.month, 2, 10, QLatin1Char('0'));
    row["date"] = at.toString(Qt::ISODateWithMs).toStdString();
    logs[key].push_back(std::move(row));
}

std::vector<Json> Item::getLogs() const
{
    std::vector<Json> rows;
    // An empty map has no last element, so it must be ruled out before `newest` is read.
    if (logs.empty())
        return rows;
    // Walks back from the greatest key. The two months taken are the latest that hold rows, and
    // they need not follow each other in the calendar.
    auto newest = logs.rbegin();
    auto before = std::next(newest);
    if (before != logs.rend())
        rows.insert(rows.end(), before->second.begin(), before->second.end());
    rows.insert(rows.end(), newest->second.begin(), newest->second.end());
    // The older month was put in first and the sort is stable, so rows with the same time keep the
    // order in which they were filed.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Json &a, const Json &b) { return rowTime(a) < rowTime(b); });
    return rows;
}
