#pragma once
// The item selector's lists for QML: the regions that hold a candidate and
// the candidates of the selected region (see item_selector.h for the rules).
//
//   ItemSelectorModel { id: m; buildingId: 7; candidates: [21, 22, 35] }
//   ItemSelectorModel { buildingId: 7; source: ItemObjects.keys(7, true) }  // follows the list
//   ComboBox { model: m.regions; textRole: "name" }   // keyed by region id; roles regionId, name
//   Repeater { model: m.rows }                        // keyed by item id; roles itemId, name

#include "items/building_bound.h"
#include "widgets/keyed_list_model.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ItemSelectorModel : public BuildingBound
{
    Q_OBJECT
    QML_ELEMENT

    // The candidate item ids, in the caller's order.
    Q_PROPERTY(QVariantList candidates READ candidates WRITE setCandidates NOTIFY changed)
    // Or a keyed list of items (keys are item ids) the candidates follow
    // (then `candidates` is not read): an item added, removed or renamed
    // there shows here at once.
    Q_PROPERTY(KeyedListModel *source READ source WRITE setSource NOTIFY changed)
    Q_PROPERTY(KeyedListModel *regions READ regions CONSTANT)
    // The region listed; the first region with a candidate at the start, -1 for none.
    Q_PROPERTY(int selectedRegionId READ selectedRegionId WRITE setSelectedRegionId NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(KeyedListModel *rows READ rows CONSTANT)

public:
    explicit ItemSelectorModel(QObject *parent = nullptr);

    QVariantList candidates() const { return m_candidates; }
    void setCandidates(const QVariantList &ids);
    KeyedListModel *source() const { return m_source; }
    void setSource(KeyedListModel *source);
    KeyedListModel *regions() { return &m_regions; }
    int selectedRegionId() const { return m_selected; }
    void setSelectedRegionId(int id);
    int selectedIndex() const;
    KeyedListModel *rows() { return &m_rows; }

signals:
    void changed();

private:
    void buildingIdSet() override { rebuild(false); }
    void rebuild(bool keepSelection);
    void takeSource();

    int m_selected = -1;
    QVariantList m_candidates;
    QPointer<KeyedListModel> m_source;
    QList<QMetaObject::Connection> m_sourceLinks;
    KeyedListModel m_regions;
    KeyedListModel m_rows;
};
