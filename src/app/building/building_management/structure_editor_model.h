#pragma once
// The building-structure editor for the views: the floors, regions and items
// of one building as keyed lists (a list per floor card and per region card),
// each floor's plan, the placement maths, and the editor's saves. A save
// answers with `finished(kind, id, result)`; the lists follow the model
// afterwards, so a refused save shows nothing new.
//
//   StructureEditorModel { id: editor; buildingId: 1 }
//   editor.floors (floorId, name, planSource, planWidth, planHeight)
//   editor.regionsOf(floorId) (regionId, name, floorId, placed, regionX, regionY)
//   editor.regionChoices (regionId, name), editor.regionCards (regionId, name)
//   editor.itemsOf(regionId) (itemId, name, picture)
//   editor.renameFloor(id, name), editor.saveFloorPlan(id, name, fileUrl), editor.saveRegion(id, name, placed, x, y),
//   editor.addRegion(floorId, name, placed, x, y), editor.deleteRegion(id), editor.saveItem(id, name, regionId, log) -> finished(...)

#include "items/building_bound.h"
#include "widgets/keyed_list_model.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Building;
class Floor;
class Session;

class StructureEditorModel : public BuildingBound
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *floors READ floors CONSTANT)
    Q_PROPERTY(KeyedListModel *regionCards READ regionCards CONSTANT)
    Q_PROPERTY(KeyedListModel *regionChoices READ regionChoices CONSTANT)
    Q_PROPERTY(bool syncing READ syncing NOTIFY syncingChanged)
    // The picture's size that stands in for a floor without a plan: the
    // building page's, so that a place lands on the same spot on both.
    Q_PROPERTY(QSizeF noPlanSize READ noPlanSize CONSTANT)

public:
    explicit StructureEditorModel(QObject *parent = nullptr);
    StructureEditorModel(Session &session, QObject *parent = nullptr);

    KeyedListModel *floors() { return &m_floors; }
    KeyedListModel *regionCards() { return &m_regionCards; }
    KeyedListModel *regionChoices() { return &m_regionCards; }
    bool syncing() const { return m_syncing; }
    QSizeF noPlanSize() const;

    // The regions of a floor card and the items of a region card (owned here).
    Q_INVOKABLE KeyedListModel *regionsOf(int floorId);
    Q_INVOKABLE KeyedListModel *itemsOf(int regionId);

    // A floor's plan: a file URL, "" when it has none; its pixel size (0 x 0 then).
    Q_INVOKABLE QString planSource(int floorId) const;
    Q_INVOKABLE QSizeF planSize(int floorId) const;
    // The plan as drawn in an area, a place's marker, and the place of a tap
    // (tapInside false: beside the plan).
    Q_INVOKABLE QRectF drawnPlan(qreal areaWidth, qreal areaHeight, qreal planWidth, qreal planHeight) const;
    Q_INVOKABLE QRectF marker(qreal x, qreal y, qreal areaWidth, qreal areaHeight, qreal planWidth,
                              qreal planHeight) const;
    Q_INVOKABLE bool tapInside(qreal px, qreal py, qreal areaWidth, qreal areaHeight, qreal planWidth,
                               qreal planHeight) const;
    Q_INVOKABLE QPointF placeOfTap(qreal px, qreal py, qreal areaWidth, qreal areaHeight, qreal planWidth,
                                   qreal planHeight) const;

    // A tile's width in a window `window` wide: floor and region tiles 310
    // (from 700), 270, or the whole width (300 or less); item tiles 100, or
    // the whole width (200 or less).
    Q_INVOKABLE qreal tileWidth(bool item, qreal window) const;

    // What the dialogs start from.
    Q_INVOKABLE QString floorName(int floorId) const;
    Q_INVOKABLE QString regionName(int regionId) const;
    Q_INVOKABLE int regionFloor(int regionId) const;
    Q_INVOKABLE bool regionPlaced(int regionId) const;
    Q_INVOKABLE QPointF regionPlace(int regionId) const;
    Q_INVOKABLE QString itemStartName(int itemId) const;
    Q_INVOKABLE int itemRegion(int itemId) const;
    Q_INVOKABLE bool itemLog(int itemId) const;
    Q_INVOKABLE bool itemKeepsLog(int itemId) const;

    // The saves; each ends with finished(kind, id, result), result one of
    // "saved", "refused", "failed", "invalid", "occupied".
    Q_INVOKABLE void renameFloor(int floorId, const QString &name);
    // A picked plan file: "" when it may be sent, else "missing", "tooLarge"
    // or "notPicture".
    Q_INVOKABLE QString planProblem(const QUrl &file) const;
    // Renames the floor and gives it the picked plan (a file URL) in one request.
    Q_INVOKABLE void saveFloorPlan(int floorId, const QString &name, const QUrl &file);
    Q_INVOKABLE void saveRegion(int regionId, const QString &name, bool placed, qreal x, qreal y);
    // A new region on the floor; finished("regionAdd", the new region's id
    // (0 unless saved), result).
    Q_INVOKABLE void addRegion(int floorId, const QString &name, bool placed, qreal x, qreal y);
    Q_INVOKABLE void deleteRegion(int regionId);
    Q_INVOKABLE void saveItem(int itemId, const QString &name, int regionId, bool log);

    // Synchronises the account and shows the server's structure (nothing
    // changes when it fails); leaving opens a fresh building page.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void leave();
    // Redraws every list from the building.
    Q_INVOKABLE void reload();

signals:
    void syncingChanged();
    void finished(const QString &kind, int id, const QString &result);

private:
    void buildingIdSet() override;
    void fillRegions(int floorId, KeyedListModel &model) const;
    void fillItems(int regionId, KeyedListModel &model) const;
    void fetchPlan(const Floor &floor) const;

    bool m_syncing = false;
    KeyedListModel m_floors;
    KeyedListModel m_regionCards;
    QHash<int, KeyedListModel *> m_regionsOf;
    QHash<int, KeyedListModel *> m_itemsOf;
    mutable QHash<QString, QSizeF> m_planSizes;
    mutable QSet<QString> m_fetchedPlans; // plan names asked of the server
};
