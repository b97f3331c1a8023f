/*
 * Builds a board's database from the building model and converts it to and from JSON.
 * initFromBuilding() makes the item rows through DbItem, which reads the item's type, board and
 * options, and fileContent() turns the finished object into the bytes of the board file through
 * toJson(). The main board and a further board take separate branches, with different contents and
 * different handling of a row that fails. fromJson() reads the same keys back but does not need
 * the building model.
 */
#include "models/board_db/board_db.h"

#include "models/building.h"
#include "models/item.h"
#include "models/knx_device.h"

#include <QDebug>

#include <exception>
#include <stdexcept>
#include <string>

namespace {
// The version id passed here decides later, in DbItem::toJson(), whether the row is written with
// its "add" key.
DbItem _row(const Item &item, int deviceVersionId)
{
    DbItem::Args args;
    args.deviceVersionId = deviceVersionId;
    args.item = &item;
    return DbItem(std::move(args));
}
} // namespace

BoardDb &BoardDb::initFromBuilding(const Building &b, const std::shared_ptr<KnxDevice> &d)
{
    if (!d)
        throw std::runtime_error("no board to build the database for");
    // Needed for a further board too: dv and uid in the header come from the main board, whichever
    // board the database is for.
    const std::shared_ptr<KnxDevice> main = b.getDevice();
    if (!main)
        throw std::runtime_error("building " + std::to_string(b.id)
                                 + " has no main board: its database cannot be built");

    // Built aside and taken over only when complete, so a failed build
    // leaves this database unchanged.
    BoardDb built;
    built.id = b.id;
    built.bv = b.version;
    built.dv = main->dv;
    built.uid = main->uid;
    // Carried over from this object, since the assignment at the end would otherwise reset it to
    // false.
    built.defaultDB = defaultDB;
    built.items.emplace();
    built.devices.emplace();
    BuildingNumbers::Args numbers;
    numbers.building = &b;
    built.users = BuildingNumbers(std::move(numbers));

    // An id other than the building's device_id marks a further board.
    if (d->id != b.device_id) {
        built.devices->push_back(d);
        for (const auto &item : b.items) {
            if (!item || item->device_id != d->id)
                continue;
            try {
                // Version id 0 is below DbItem::kVersionWithoutAddress, so "add" is written
                // whatever version this board has.
                built.items->emplace_back(_row(*item, 0));
            } catch (const std::exception &e) {
                throw std::runtime_error("database of board " + std::to_string(d->id)
                                         + " not built: item " + std::to_string(item->id) + ": "
                                         + e.what());
            }
        }
    } else {
        // Copies the list of pointers, so the database shares the board objects with the building,
        // null entries included.
        built.devices = b.devices;
        for (const auto &item : b.items) {
            if (!item)
                continue;
            try {
                // With a version_id of 9 the rows carry "add"; with 10 they do not.
                built.items->emplace_back(_row(*item, d->version_id));
            } catch (const std::exception &e) {
                qWarning() << "board database: item" << item->id << "left out:" << e.what();
            }
        }
    }

    *this = std::move(built);
    return *this;
}

Json BoardDb::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["dv"] = dv;
    j["bv"] = bv;
    j["uid"] = json::fromQString(uid);
    j["defaultDB"] = defaultDB;
    // A list that was not set is written as null, an empty one as [].
    if (items) {
        Json rows = Json::array();
        for (const auto &row : *items)
            rows.push_back(row ? row->toJson() : Json(nullptr));
        j["items"] = std::move(rows);
    } else {
        j["items"] = nullptr;
    }
    j["users"] = users ? users->toJson() : Json(nullptr);
    if (devices) {
        Json rows = Json::array();
        for (const auto &board : *devices)
            rows.push_back(board ? board->toJsonDb() : Json(nullptr));
        j["devices"] = std::move(rows);
    } else {
        j["devices"] = nullptr;
    }
    return j;
}

QByteArray BoardDb::fileContent() const
{
    return QByteArray::fromStdString(json::dump(toJson()));
}

BoardDb BoardDb::fromJson(const Json &j)
{
    BoardDb db;
    db.id = json::reqInt(j, "id");
    db.dv = json::reqInt(j, "dv");
    db.bv = json::reqInt(j, "bv");
    db.uid = json::reqString(j, "uid");
    db.defaultDB = json::reqBool(j, "defaultDB");

    db.items.emplace();
    // Null rows keep their place, so positions in the list match the JSON.
    for (const Json &row : json::reqArray(j, "items"))
        db.items->push_back(row.is_null() ? std::nullopt
                                          : std::optional<DbItem>(DbItem::fromJson(row)));

    auto users = j.find("users");
    if (users != j.end() && !users->is_null())
        db.users = BuildingNumbers::fromJson(*users);

    db.devices.emplace();
    for (const Json &row : json::reqArray(j, "devices"))
        db.devices->push_back(row.is_null() ? nullptr : KnxDevice::fromJson(row));
    return db;
}
