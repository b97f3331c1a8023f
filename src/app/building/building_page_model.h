#pragma once
// The building page's view of the open building, for QML. It opens the
// building when the page is first shown (open), closes it with the page
// (close) and answers what the page and its region tiles draw. The regions and
// each region's cells are keyed list models that follow the building: a state
// report of an item changes that item's cell row and nothing else (and
// regionChanged tells who else cares).
//
//   BuildingPageModel { id: page }   Component.onCompleted: page.open()
//   Repeater { model: page.regions }              // roles: see RegionColumn
//   Repeater { model: page.cellsOf(regionId) }    // roles: see CellColumn

#include "views/building/building_page_controller.h"
#include "widgets/choice_list_model.h"
#include "widgets/keyed_list_model.h"

#include <QColor>
#include <QPointF>
#include <QSize>
#include <QRectF>
#include <QObject>
#include <QHash>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <vector>

class Item;

class BuildingPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool opened READ opened NOTIFY changed)
    Q_PROPERTY(int buildingId READ buildingId NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool scenarioMode READ scenarioMode NOTIFY changed)
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY changed)
    Q_PROPERTY(bool isTP READ isTP NOTIFY changed)
    Q_PROPERTY(bool tpSynced READ tpSynced NOTIFY changed)
    Q_PROPERTY(bool showQuickAccessBar READ showQuickAccessBar NOTIFY changed)
    Q_PROPERTY(bool multipleFloors READ multipleFloors NOTIFY changed)
    Q_PROPERTY(bool showFloorPicker READ showFloorPicker NOTIFY changed)
    // Keyed by floor id; label the floor's name.
    Q_PROPERTY(ChoiceListModel *floors READ floors CONSTANT)
    Q_PROPERTY(int selectedFloorId READ selectedFloorId NOTIFY changed)
    Q_PROPERTY(QString floorName READ floorName NOTIFY changed)
    Q_PROPERTY(bool showStatusRow READ showStatusRow NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(int statusTone READ statusTone NOTIFY changed) // a StatusTone; -1 without a building
    Q_PROPERTY(bool showModemButton READ showModemButton NOTIFY changed)
    Q_PROPERTY(bool showEmployeeTime READ showEmployeeTime NOTIFY changed)
    Q_PROPERTY(bool showEmployeeTimeInFloorRow READ showEmployeeTimeInFloorRow NOTIFY changed)
    Q_PROPERTY(QString employeeTimeText READ employeeTimeText NOTIFY changed)
    Q_PROPERTY(bool hasTicketBadge READ hasTicketBadge NOTIFY changed)
    Q_PROPERTY(bool hasMainBoard READ hasMainBoard NOTIFY changed)
    // The main board's record id (0 without one), for the manual connection.
    Q_PROPERTY(int mainBoardId READ mainBoardId NOTIFY changed)
    // "Local", "Internet", "Wire", "Blocked" or "NotConnected".
    Q_PROPERTY(QString connectionMode READ connectionMode NOTIFY connectionChanged)
    Q_PROPERTY(int singleRegionId READ singleRegionId NOTIFY changed)
    Q_PROPERTY(QString singleRegionName READ singleRegionName NOTIFY changed)
    // The region tiles of the grid and of the plan (RegionColumn roles).
    Q_PROPERTY(KeyedListModel *regions READ regions CONSTANT)
    Q_PROPERTY(KeyedListModel *planRegions READ planRegions CONSTANT)
    // The plan picture: a file URL, or "" for the NoPlan picture (also when
    // the file cannot be read as a picture).
    Q_PROPERTY(QString planSource READ planSource NOTIFY changed)
    // The plan picture's own size in pixels (the NoPlan picture's: kNoPlanSize),
    // read from the file's header without decoding it.
    Q_PROPERTY(QSizeF planSize READ planSize NOTIFY changed)

public:
    // The roles of a region row (key: the region id).
    enum RegionColumn { RegionId, RegionName, RegionX, RegionY, RegionFill, RegionBorder };
    // The roles of a cell row (key: "group:<id>", "item:<id>" or "remote:<id>").
    // onState: 1 on, 0 off, -1 no on/off state; hasTile: the kind draws a
    // tile of its own (KindViews); cellId: a number, or a remote's text id;
    // tilePicture, tileLit: what that tile draws when it is one picture.
    enum CellColumn { CellKind, CellId, CellBuildingId, CellName, CellPicture, CellOnState, CellItemKind,
                      CellHasTile, CellTilePicture, CellTileLit };

    explicit BuildingPageModel(QObject *parent = nullptr);
    ~BuildingPageModel() override;

    bool opened() const { return m_controller.isOpen(); }
    int buildingId() const;
    QString title() const { return m_controller.title(); }
    bool scenarioMode() const { return m_controller.scenarioMode(); }
    bool isGuest() const { return m_controller.isGuest(); }
    bool isTP() const;
    bool tpSynced() const;
    bool showQuickAccessBar() const { return m_controller.showQuickAccessBar(); }
    bool multipleFloors() const { return m_controller.multipleFloors(); }
    bool showFloorPicker() const { return m_controller.showFloorPicker(); }
    ChoiceListModel *floors() { return &m_floors; }
    int selectedFloorId() const;
    QString floorName() const;
    bool showStatusRow() const { return m_controller.showStatusRow(); }
    QString statusText() const;
    int statusTone() const;
    bool showModemButton() const { return m_controller.showModemButton(); }
    bool showEmployeeTime() const { return m_controller.showEmployeeTime(); }
    bool showEmployeeTimeInFloorRow() const { return m_controller.showEmployeeTimeInFloorRow(); }
    QString employeeTimeText() const { return m_controller.employeeTimeText(); }
    bool hasTicketBadge() const;
    bool hasMainBoard() const { return bool(m_controller.mainBoard()); }
    int mainBoardId() const;
    QString connectionMode() const;
    int singleRegionId() const;
    QString singleRegionName() const;
    KeyedListModel *regions() { return &m_regions; }
    KeyedListModel *planRegions() { return &m_planRegions; }
    QString planSource() const;
    QSizeF planSize() const;
    static constexpr QSize kNoPlanSize{1024, 768};

    BuildingPageController &controller() { return m_controller; }

    // The opening sequence (once); false when there is no building to open.
    Q_INVOKABLE bool open();
    // The page is going away: the 5-second step is cancelled.
    Q_INVOKABLE void close();

    // The cells of a region tile, in order: groups, items, remotes, as a
    // list model owned here (one per region, made on first use, the same for
    // every view of the region). It follows the region's items from now on.
    Q_INVOKABLE KeyedListModel *cellsOf(int regionId);
    // The rows such a model shows now (computed afresh).
    KeyedListModel::Rows cellRows(int regionId);
    // A tap and a long press on an item's thumbnail: the kind's action, then
    // the item's views are refreshed.
    Q_INVOKABLE void tapItem(int itemId);
    Q_INVOKABLE void longPressItem(int itemId);

    // The floor plan as drawn in an area, and a region's marker on it.
    Q_INVOKABLE QRectF drawnPlan(qreal areaWidth, qreal areaHeight, qreal planWidth, qreal planHeight) const;
    Q_INVOKABLE QRectF placeRegion(qreal x, qreal y, qreal areaWidth, qreal areaHeight, qreal planWidth,
                                   qreal planHeight) const;

    Q_INVOKABLE void refresh() { m_controller.refresh(); }
    // Draws the tiles again from the model (a region's colour changed).
    Q_INVOKABLE void redraw()
    {
        refreshLists();
        emit changed();
    }
    Q_INVOKABLE void back() { m_controller.back(); }
    Q_INVOKABLE void selectFloor(int floorId) { m_controller.selectFloor(floorId); }
    Q_INVOKABLE void leaveRecording() { m_controller.leaveRecording(); }

    // The fill and border of a region tile (stored colour, or the defaults).
    static QColor regionFill(std::optional<quint32> argb);
    static QColor regionBorder(std::optional<quint32> argb);
    // Where the plan shows the index-th region that was never placed (as
    // place fractions): a row of them along the plan's top edge.
    static QPointF unplacedSpot(int index);

signals:
    void changed();
    void connectionChanged();
    // A state report of an item shown in this region's tile.
    void regionChanged(int regionId);

private:
    KeyedListModel::Row regionRow(const Region &region) const;
    // Reads the plan file's header once per path.
    void resolvePlan() const;
    void fetchPlan() const;
    void follow(const std::shared_ptr<Item> &item, int regionId);
    // Brings the region rows and every region's cells up to the building.
    void refreshLists();
    void refreshCells(int regionId);

    Session &m_session;
    BuildingPageController m_controller;
    QHash<const Item *, std::weak_ptr<Item>> m_followed; // items whose reports reach the tiles
    std::vector<QMetaObject::Connection> m_redraws;      // ... and their connections
    KeyedListModel m_regions;
    KeyedListModel m_planRegions;
    ChoiceListModel m_floors;
    std::map<int, KeyedListModel *> m_cells; // by region id; children of this
    mutable QString m_planPath;              // what planSource and planSize describe
    mutable QString m_planUrl;
    mutable QSizeF m_planSize;
    mutable QSet<QString> m_fetchedPlans; // plan names asked of the server
    QMetaObject::Connection m_boardLinks; // while open: the boards' link changes
};
