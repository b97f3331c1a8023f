/*
 * Builds the content of a default board database from device records and default item-type rows.
 * versionDefaultIds() checks the records and yields the ids whose rows are needed; generate() runs
 * it again just for the checks, then matches rows to boards by "version_default_id" and expands
 * each match into single items. Items, users and boards are gathered in one JSON object, which
 * BoardDb turns into the returned bytes. Bad input is reported by exception, so a caller gets a
 * full database or none.
 */
#include "widgets/dialogs/package_database.h"

#include "models/board_db/board_db.h"
#include "models/item_type.h"
#include "models/user.h"

#include <algorithm>
#include <stdexcept>

namespace PackageDatabase {

namespace {

bool isIntValue(const Json &j) { return j.is_number_integer(); }

int requiredInt(const Json &row, const char *key)
{
    const auto it = row.find(key);
    // A missing key and a wrong type give the same error. The text "5" and the number 5.0 are both
    // refused, since neither is stored as an integer.
    if (it == row.end() || !isIntValue(*it))
        throw JsonReadError(std::string("\"") + key + "\" is not an integer");
    return it->get<int>();
}

} // namespace

std::vector<int> versionDefaultIds(const Json &mainDevice, const Json &reservedDevices)
{
    if (!mainDevice.is_object() || !reservedDevices.is_array())
        throw JsonReadError("a package is a main board record and a list of device records");
    std::vector<int> ids;
    const auto take = [&ids](const Json &record) {
        if (!record.is_object())
            throw JsonReadError("a device record is not an object");
        const int id = requiredInt(record, "version_default_id");
        // Keeps first occurrences in order: records with ids 7, 3, 7 give 7, 3.
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    take(mainDevice);
    for (const Json &record : reservedDevices)
        take(record);
    return ids;
}

QByteArray generate(Json &mainDevice, Json &reservedDevices, const Json &defaultRows, const User &user)
{
    // Checks every record before writing into any of them.
    versionDefaultIds(mainDevice, reservedDevices);
    if (!defaultRows.is_array())
        throw JsonReadError("the default item types are not a list");
    for (const Json &row : defaultRows)
        if (!row.is_object())
            throw JsonReadError("a default item-type row is not an object");

    // These point at the caller's records, so that the address is written in place.
    // reservedDevices must not grow or shrink while they are in use, as that could leave them
    // dangling.
    std::vector<Json *> devices{&mainDevice};
    for (Json &record : reservedDevices)
        devices.push_back(&record);

    Json items = Json::array();
    // Runs on across boards and rows, so item ids are unique in the whole file and not just within
    // one board.
    int counter = 1;
    for (std::size_t n = 0; n < devices.size(); ++n) {
        Json &device = *devices[n];
        // The main board is n = 0 and gets 4352 + 0 + 1 = 4353; the first reserved device gets
        // 4354.
        device["address"] = kFirstAddress + int(n) + 1;
        const int versionDefault = requiredInt(device, "version_default_id");
        const int boardId = requiredInt(device, "id");
        for (const Json &row : defaultRows) {
            // Two boards with the same version both match the same rows. Each gets its own set of
            // items, told apart by "dId".
            if (requiredInt(row, "version_default_id") != versionDefault)
                continue;
            const auto count = row.find("default_add_count");
            // An absent, null, zero or negative count means the row adds no items; a count of
            // another type is an error.
            if (count == row.end() || count->is_null())
                continue;
            if (!isIntValue(*count))
                throw JsonReadError("\"default_add_count\" is not an integer");
            const int outputs = count->get<int>();
            if (outputs <= 0)
                continue;
            if (outputs > kMaxOutputsPerRow)
                throw std::runtime_error("a default row asks for more outputs than a board has");
            const int typeId = requiredInt(row, "item_type_id");
            const auto type = std::find_if(user.itemTypes.begin(), user.itemTypes.end(),
                                           [typeId](const ItemType &t) { return t.id == typeId; });
            // The item's "dt" and "ot" are taken from the user's catalogue entry, not from the
            // row, so a type missing there cannot be filled in.
            if (type == user.itemTypes.end())
                throw std::runtime_error("item type " + std::to_string(typeId) + " is not in the catalogue");
            // A count of 4 yields four items that differ only in "id" and in "on", which runs from
            // 1 to 4.
            for (int on = 1; on <= outputs; ++on) {
                Json item = Json::object();
                item["id"] = counter++;
                item["reg"] = 1;
                item["dt"] = type->dt;
                item["ot"] = type->ot;
                item["add"] = nullptr;
                item["on"] = on;
                item["log"] = 0;
                item["name"] = "";
                item["options"] = nullptr;
                item["dId"] = boardId;
                items.push_back(std::move(item));
            }
        }
    }

    Json users = Json::object();
    users["emp_list"] = nullptr;
    Json number = Json::object();
    number["id"] = user.id;
    number["number"] = json::fromQString(user.mobile);
    users["numbers"] = Json::array({number});
    users["uv"] = 0;
    users["admin"] = 1;
    users["emp"] = 1;
    users["building_id"] = 1;

    Json boards = Json::array();
    // Copied only now, after the loop above, so that the copies carry the new addresses.
    for (const Json *device : devices)
        boards.push_back(*device);

    Json top = Json::object();
    top["id"] = 1;
    top["dv"] = 1;
    top["bv"] = 1;
    // at() throws when the main record has no "uid", so no database is built without one.
    top["uid"] = mainDevice.at("uid");
    top["defaultDB"] = true;
    top["items"] = std::move(items);
    top["users"] = std::move(users);
    top["devices"] = std::move(boards);
    // Read back and written again, so that the file holds exactly what the
    // board database writes and nothing a server record carried besides.
    return BoardDb::fromJson(top).fileContent();
}

} // namespace PackageDatabase
