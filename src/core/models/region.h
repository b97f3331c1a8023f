#pragma once
// A region (room) of a floor; x and y place its marker on the floor plan as
// fractions of the plan's width and height.

#include "constants/json.h"

#include <QString>

#include <memory>
#include <optional>

class Building;

class Region
{
public:
    int id = -1;
    int floor_id = -1;
    QString name;
    double x = 0.0;
    double y = 0.0;
    bool checked = false;
    bool allowed = false; // the signed-in user may see it; set by the user reader
    // False for a region that was never placed on its plan (the server keeps
    // null for x and y then); x and y are 0 and mean nothing.
    bool placed = true;

    // "x" and "y" are required: numbers (read as reals), or both null for a
    // region never placed; the rest fall back to 0 / "" / false; a wrong type
    // throws JsonReadError.
    static std::shared_ptr<Region> fromJson(const Json &j);
    // "id", "floor_id", "name", "x", "y" (null when not placed), "checked", "allowed".
    Json toJson() const;

    // The colour chosen for this region in the building's display settings,
    // as 32-bit ARGB; none when there is no entry.
    std::optional<quint32> color(const Building &building) const;
};
