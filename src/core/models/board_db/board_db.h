#pragma once
// The item database a bridge board runs its building from: every item it
// drives, every board of the building with its bus address and key, and the
// phone numbers of the building's people. Built from the building model and
// uploaded as the board file "/0:/db.json"; also read from JSON to turn a
// package's default database into the same form.

#include "constants/json.h"
#include "models/board_db/db_item.h"
#include "models/building_numbers.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class Building;
class KnxDevice;

class BoardDb
{
public:
    // The board folder and the database file in it.
    static constexpr const char *kBoardFolder = "/0:";
    static constexpr const char *kFileName = "/db.json";
    static QString filePath() { return QString::fromLatin1(kBoardFolder) + QLatin1String(kFileName); }

    BoardDb() = default;

    int id = -1;  // the building's id
    int dv = -1;  // the main board's database version
    int bv = -1;  // the building's version
    QString uid;  // the main board's uid
    bool defaultDB = false; // a package's default database
    std::optional<std::vector<std::optional<DbItem>>> items;
    std::optional<BuildingNumbers> users;
    std::optional<std::vector<std::shared_ptr<KnxDevice>>> devices;

    // Fills the database for board `d` of building `b` and returns it. For
    // the main board: every board and every item (a row that cannot be built
    // is left out and printed). For a further board: that board alone and its
    // own items, every row carrying the bus address (a row that cannot be
    // built fails the whole build). Throws std::runtime_error when `b` has no
    // main board, `d` is null, or a further board's row fails; the database
    // is then left as it was.
    BoardDb &initFromBuilding(const Building &b, const std::shared_ptr<KnxDevice> &d);

    // "id", "dv", "bv", "uid", "defaultDB", "items", "users", "devices".
    Json toJson() const;
    // The board file: the UTF-8 text of toJson(), compact.
    QByteArray fileContent() const;

    // Required: "id", "dv", "bv" integers, "uid" text, "defaultDB" bool,
    // "items" list (rows through DbItem::fromJson, null stays null), "devices"
    // list (account-record boards through KnxDevice::fromJson, null stays
    // null). "users" is optional. Throws JsonReadError.
    static BoardDb fromJson(const Json &j);
};
