/*
 * Narrows a list of candidate items by region: regions() finds the regions worth offering, and
 * rows() lists the candidates of the chosen one.
 */
#include "widgets/item_selector.h"

#include "models/building.h"
#include "models/item.h"
#include "models/region.h"

#include <algorithm>

namespace item_selector {

std::vector<std::shared_ptr<Region>> regions(const Building &building,
                                             const std::vector<std::shared_ptr<Item>> &candidates)
{
    std::vector<std::shared_ptr<Region>> result;
    for (const auto &r : building.regions) {
        // The search stops at the first match, so a region holding several candidates is still
        // added once; null regions and candidates are skipped.
        if (r && std::any_of(candidates.begin(), candidates.end(),
                             [&r](const auto &c) { return c && c->region_id == r->id; }))
            result.push_back(r);
    }
    return result;
}

std::vector<std::shared_ptr<Item>> rows(const std::vector<std::shared_ptr<Item>> &candidates, int regionId)
{
    std::vector<std::shared_ptr<Item>> result;
    for (const auto &c : candidates)
        if (c && c->region_id == regionId)
            result.push_back(c);
    return result;
}

} // namespace item_selector
