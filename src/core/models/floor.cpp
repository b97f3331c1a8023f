/*
 * Converts a floor to and from JSON, and finds its regions by filtering the owning building's list
 * on each call.
 */
#include "models/floor.h"

#include "models/building.h"
#include "models/region.h"

#include <stdexcept>

std::shared_ptr<Floor> Floor::fromJson(const Json &j)
{
    auto f = std::make_shared<Floor>();
    f->id = json::optInt(j, "id");
    f->building_id = json::optInt(j, "building_id");
    f->name = json::optString(j, "name");
    f->image = json::optString(j, "image");
    f->title = f->name;
    return f;
}

Json Floor::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["building_id"] = building_id;
    j["name"] = name.toStdString();
    j["image"] = image.toStdString();
    return j;
}

std::vector<std::shared_ptr<Region>> Floor::regions() const
{
    // Holding the lock's result keeps the building alive during the loop; fromJson() leaves owner
    // unset, so until it is assigned this throws.
    if (const std::shared_ptr<Building> b = owner.lock()) {
        std::vector<std::shared_ptr<Region>> result;
        // Null entries are skipped before floor_id is read; no match gives an empty list, not an
        // exception.
        for (const auto &r : b->regions)
            if (r && r->floor_id == id && r->allowed)
                result.push_back(r);
        return result;
    }
    throw std::runtime_error("building " + std::to_string(building_id) + " of floor "
                             + std::to_string(id) + " not found");
}
