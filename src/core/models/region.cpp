/*
 * Reads and writes a region as JSON, keeping "never placed" apart from the position 0, 0, and
 * looks up its display colour in the building.
 */
#include "models/region.h"

#include "models/building.h"

std::shared_ptr<Region> Region::fromJson(const Json &j)
{
    auto r = std::make_shared<Region>();
    r->id = json::optInt(j, "id");
    r->floor_id = json::optInt(j, "floor_id");
    r->name = json::optString(j, "name");
    const auto x = j.find("x"), y = j.find("y");
    // Only two explicit nulls mean "never placed". A missing key, or a null beside a number such
    // as x 0.5 and y null, goes to the else branch, where reqDouble throws.
    if (x != j.end() && y != j.end() && x->is_null() && y->is_null()) {
        r->placed = false;
    } else {
        r->x = json::reqDouble(j, "x");
        r->y = json::reqDouble(j, "y");
    }
    r->checked = json::optBool(j, "checked", false);
    return r;
}

Json Region::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["floor_id"] = floor_id;
    j["name"] = name.toStdString();
    j["x"] = placed ? Json(x) : Json(nullptr);
    j["y"] = placed ? Json(y) : Json(nullptr);
    j["checked"] = checked;
    j["allowed"] = allowed;
    return j;
}

std::optional<quint32> Region::color(const Building &building) const
{
    // The colours are keyed by the id as text, so region 12 is found under "12".
    auto it = building.setting.regionColors.find(QString::number(id));
    if (it == building.setting.regionColors.end())
        return std::nullopt;
    return it->second;
}
