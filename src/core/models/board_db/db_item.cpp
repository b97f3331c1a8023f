/*
 * Turns an item of the building model into the row a board stores, and converts rows to and from
 * JSON. The constructor copies the given values first and, when an item is given, overwrites them
 * from it; deviceVersionId is kept from the arguments and decides in toJson() whether the address
 * is written. Rows from fromJson() keep deviceVersionId 0 and are therefore written with "add".
 */
#include "models/board_db/db_item.h"

#include "models/item.h"
#include "models/knx_device.h"

#include <QDebug>

#include <exception>

DbItem::DbItem(Args args)
    : id(args.id), dt(args.dt), ot(args.ot), add(args.add), on(args.on), log(args.log),
      name(args.name), deviceVersionId(args.deviceVersionId)
{
    const Item *item = args.item;
    if (!item)
        return;

    // Without its type the board cannot know what the item is: the row fails.
    const ItemType type = item->itemType();
    id = item->id;
    dt = type.dt;
    ot = type.ot;

    // Clears the address from the arguments, so a failed lookup leaves none instead of a stale
    // one.
    add.reset();
    try {
        if (const std::shared_ptr<KnxDevice> board = item->getDevice())
            add = board->address;
    } catch (const std::exception &e) {
        qWarning() << "item" << item->id << ": board address not found:" << e.what();
    }

    on = item->on;
    log = item->log ? 1 : 0;
    dId = item->device_id;

    const std::optional<ItemTypes> kind = item->kind();
    // Other kinds get an empty name, which toJson() leaves out of the row.
    name = (kind == ItemTypes::PIR_SENSOR || kind == ItemTypes::FIRE_DETECTOR) ? item->name()
                                                                                : QString();

    options.reset();
    try {
        options = item->generateOptions();
        // A JSON null counts as having no options.
        if (options && options->is_null())
            options.reset();
    } catch (const std::exception &e) {
        qWarning() << "item" << item->id << ": options left out:" << e.what();
    }
}

DbItem DbItem::fromJson(const Json &j)
{
    DbItem row;
    row.id = json::reqInt(j, "id");
    // Called only for its check; the value is dropped.
    json::reqInt(j, "reg");
    row.dt = json::reqInt(j, "dt");
    row.ot = json::reqInt(j, "ot");
    row.on = json::reqInt(j, "on");
    row.log = json::reqInt(j, "log");
    row.name = json::reqString(j, "name");
    row.dId = json::reqInt(j, "dId");

    // "add" and "options" must be present even when they hold null.
    auto add = j.find("add");
    if (add == j.end())
        throw JsonReadError("\"add\" is missing");
    if (!add->is_null()) {
        if (!add->is_number_integer())
            throw JsonReadError("\"add\" is not an integer");
        row.add = add->get<int>();
    }
    auto options = j.find("options");
    if (options == j.end())
        throw JsonReadError("\"options\" is missing");
    if (!options->is_null() && !options->is_object())
        throw JsonReadError("\"options\" is not an object");
    return row;
}

Json DbItem::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["dt"] = dt;
    j["ot"] = ot;
    // Below version 10 the key is present even without an address, then as null.
    if (deviceVersionId < kVersionWithoutAddress)
        j["add"] = add ? Json(*add) : Json(nullptr);
    j["on"] = on;
    // Written only when 1, whereas fromJson() requires "log", so a row without it cannot be read
    // back there.
    if (log == 1)
        j["log"] = 1;
    j["dId"] = dId;
    if (!name.isEmpty())
        j["name"] = json::fromQString(name);
    // An empty object is left out like missing options.
    if (options && options->is_object() && !options->empty())
        j["options"] = *options;
    return j;
}
