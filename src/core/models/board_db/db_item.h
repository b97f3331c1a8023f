#pragma once
// One item row of a board's item database: what the board must know to drive
// or watch the item (type codes, output, owning board, kind options).

#include "constants/json.h"

#include <QString>

#include <optional>

class Item;

class DbItem
{
public:
    // Boards with a version id from this one on find an item's board by "dId"
    // alone; older ones also need the bus address "add" in every row.
    static constexpr int kVersionWithoutAddress = 10;

    struct Args
    {
        std::optional<int> add;
        int deviceVersionId = 0;
        int dt = 0;
        int id = 0;
        const Item *item = nullptr;
        int log = 0;
        QString name;
        int on = 0;
        int ot = 0;
    };

    DbItem() = default;
    // Stores the given values; with `item` the row is then derived from that
    // item. Throws std::runtime_error when the item's type is not in the
    // signed-in user's catalogue. A board that cannot be found only leaves
    // `add` none; options that cannot be generated leave the row without them.
    explicit DbItem(Args args);

    int id = 0;
    int dt = 0;
    int ot = 0;
    std::optional<int> add; // bus address of the item's board
    int on = 0;
    int log = 0;            // 1: the board logs the item's events
    int dId = 0;
    QString name;           // only presence sensors and fire detectors carry one
    std::optional<Json> options;
    int deviceVersionId = 0; // never written; selects the row layout

    // Required: "id", "reg" (not kept), "dt", "ot", "on", "log", "dId"
    // integers, "name" text, "add" integer or null, "options" object or null
    // (not kept). Throws JsonReadError.
    static DbItem fromJson(const Json &j);
    // "id", "dt", "ot", ["add"], "on", ["log"], "dId", ["name"], ["options"].
    Json toJson() const;
};
