#pragma once
// A floor of a building, with its optional plan picture.

#include "constants/json.h"

#include <QString>

#include <memory>
#include <vector>

class Building;
class Region;

class Floor
{
public:
    int id = 0;
    int building_id = 0;
    QString name;  // changed by a rename
    QString image; // plan picture name; "" when the floor has no plan
    QString title; // the name as it was read (the floor chooser shows it)
    // The building that read this floor (Building::fromJson); empty for a
    // floor made on its own.
    std::weak_ptr<Building> owner;

    // Missing keys give 0 / ""; a value of the wrong type throws JsonReadError.
    static std::shared_ptr<Floor> fromJson(const Json &j);
    // "id", "building_id", "name", "image" (title is not written).
    Json toJson() const;

    // The allowed regions of this floor, in its building's order. Throws
    // std::runtime_error when the floor has no building (any more).
    std::vector<std::shared_ptr<Region>> regions() const;
};
