/*
 * Builds a picker's region list and item rows from a building and a list of candidate item ids.
 * The setters end in rebuild(), which remakes both lists and then emits changed() once. A new
 * building or candidate list starts at the first region.
 */
#include "qml/item_selector_model.h"

#include "models/building.h"
#include "models/item.h"
#include "models/region.h"
#include "models/user.h"
#include "services/auth.h"
#include "session_building.h"
#include "widgets/item_selector.h"

void ItemSelectorModel::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    m_buildingId = id;
    rebuild(false);
}

void ItemSelectorModel::setCandidates(const QVariantList &ids)
{
    m_candidates = ids;
    rebuild(false);
}

void ItemSelectorModel::setSelectedRegionId(int id)
{
    if (id == m_selected)
        return;
    m_selected = id;
    rebuild(true);
}

int ItemSelectorModel::selectedIndex() const
{
    for (int i = 0; i < m_regions.size(); ++i)
        if (m_regions.at(i).toMap().value(QStringLiteral("id")).toInt() == m_selected)
            return i;
    return -1;
}

void ItemSelectorModel::rebuild(bool keepSelection)
{
    m_regions.clear();
    m_rows.clear();
    const auto b = sessionBuilding(m_buildingId);
    std::vector<std::shared_ptr<Item>> candidates;
    if (b) {
        // Ids that the building does not know are skipped.
        for (const QVariant &v : std::as_const(m_candidates))
            if (auto item = b->findItem(v.toInt()))
                candidates.push_back(item);
    }
    const auto regions = b ? item_selector::regions(*b, candidates) : std::vector<std::shared_ptr<Region>>{};
    bool selectedListed = false;
    for (const auto &r : regions) {
        m_regions.append(QVariantMap{{QStringLiteral("id"), r->id}, {QStringLiteral("name"), r->name}});
        selectedListed = selectedListed || r->id == m_selected;
    }
    // With regions 3, 5 and 8, a kept selection of 5 stays, while 9 falls back to 3; with no
    // regions it becomes -1. This must come before the rows, which are chosen by m_selected.
    if (!keepSelection || !selectedListed)
        m_selected = regions.empty() ? -1 : regions.front()->id;
    for (const auto &item : item_selector::rows(candidates, m_selected))
        m_rows.append(QVariantMap{{QStringLiteral("id"), item->id}, {QStringLiteral("name"), item->name()}});
    emit changed();
}
