/*
 * Turns a list of candidate item ids into two keyed lists, the regions and the items of the
 * selected region. Each input (building, candidates, source, selected region) ends in rebuild,
 * which computes both lists afresh and then emits changed. The flag of rebuild tells whether the
 * selection may survive: it does for a change inside the source or a chosen region, and starts
 * over for a new building, candidate list or source.
 */
#include "items/item_selector_model.h"

#include "models/building.h"
#include "models/item.h"
#include "models/region.h"
#include "models/user.h"
#include "services/auth.h"
#include "toolkit/view_session.h"
#include "widgets/item_selector.h"

ItemSelectorModel::ItemSelectorModel(QObject *parent)
    : BuildingBound(viewSession(), -1, parent), m_regions({"regionId", "name"}), m_rows({"itemId", "name"})
{
}

void ItemSelectorModel::setCandidates(const QVariantList &ids)
{
    m_candidates = ids;
    takeSource(); // a source, when given, names the candidates
    rebuild(false);
}

void ItemSelectorModel::setSource(KeyedListModel *source)
{
    if (source == m_source)
        return;
    // The links to the former source are cut before the new one is stored, or its changes would go
    // on triggering rebuilds here.
    for (const QMetaObject::Connection &c : std::as_const(m_sourceLinks))
        disconnect(c);
    m_sourceLinks.clear();
    m_source = source;
    if (source) {
        // Any change of the list's rows; the selected region stays while it
        // still holds a candidate.
        const auto follow = [this] {
            takeSource();
            rebuild(true);
        };
        m_sourceLinks << connect(source, &QAbstractItemModel::rowsInserted, this, follow)
                      << connect(source, &QAbstractItemModel::rowsRemoved, this, follow)
                      << connect(source, &QAbstractItemModel::rowsMoved, this, follow)
                      << connect(source, &QAbstractItemModel::dataChanged, this, follow)
                      << connect(source, &QAbstractItemModel::modelReset, this, follow);
    }
    takeSource();
    rebuild(false);
}

void ItemSelectorModel::takeSource()
{
    if (!m_source)
        return;
    m_candidates.clear();
    // The keys must be plain decimal item ids, since toInt gives 0 for other text.
    for (const KeyedListModel::Row &row : m_source->rows())
        m_candidates.append(row.key.toInt());
}

void ItemSelectorModel::setSelectedRegionId(int id)
{
    if (id == m_selected)
        return;
    m_selected = id;
    rebuild(true);
}

int ItemSelectorModel::selectedIndex() const { return m_regions.indexOf(QString::number(m_selected)); }

void ItemSelectorModel::rebuild(bool keepSelection)
{
    const auto b = building();
    std::vector<std::shared_ptr<Item>> candidates;
    if (b) {
        // Ids the building does not know are skipped, so a stale candidate leaves no empty row.
        for (const QVariant &v : std::as_const(m_candidates))
            if (auto item = b->findItem(v.toInt()))
                candidates.push_back(item);
    }
    const auto regions = b ? item_selector::regions(*b, candidates) : std::vector<std::shared_ptr<Region>>{};
    KeyedListModel::Rows regionRows;
    bool selectedListed = false;
    for (const auto &r : regions) {
        regionRows.append({QString::number(r->id), {r->id, r->name}});
        selectedListed = selectedListed || r->id == m_selected;
    }
    // With regions 3 and 5 and 5 selected, a rebuild that keeps the selection stays on 5; once 5
    // holds no candidate it falls back to 3, and with no regions to -1. This has to be settled
    // before the item rows, which depend on it.
    if (!keepSelection || !selectedListed)
        m_selected = regions.empty() ? -1 : regions.front()->id;
    KeyedListModel::Rows itemRows;
    for (const auto &item : item_selector::rows(candidates, m_selected))
        itemRows.append({QString::number(item->id), {item->id, item->name()}});
    // A caller may name a candidate twice; each still shows.
    KeyedListModel::makeKeysUnique(regionRows);
    KeyedListModel::makeKeysUnique(itemRows);
    // Both lists are in place before changed is emitted, because selectedIndex searches m_regions
    // when the bindings read it again.
    m_regions.setRows(std::move(regionRows));
    m_rows.setRows(std::move(itemRows));
    emit changed();
}
