#pragma once
// The item selector's choices: the candidates a caller offers (wall keys for
// a light, presence sensors, ...) listed region by region. Only the
// building's regions that hold a candidate are offered, in the building's
// order; a candidate whose region is not in the building is never listed.
//
//   auto regions = item_selector::regions(*building, candidates);
//   auto rows = item_selector::rows(candidates, regions.front()->id);

#include <memory>
#include <vector>

class Building;
class Item;
class Region;

namespace item_selector {

std::vector<std::shared_ptr<Region>> regions(const Building &building,
                                             const std::vector<std::shared_ptr<Item>> &candidates);
// The candidates of one region, in the candidates' order.
std::vector<std::shared_ptr<Item>> rows(const std::vector<std::shared_ptr<Item>> &candidates, int regionId);

} // namespace item_selector
