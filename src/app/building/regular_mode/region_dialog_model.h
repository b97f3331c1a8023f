#pragma once
// The region dialog's view of one region, for QML: its cells at full size
// (every group, every shown item, its remotes), the region-wide light switch,
// its colour and its rename. Set buildingId and regionId; the cells follow
// the region's items while the model lives (a state report of an item
// changes its row). The colour and the item pictures of a building are
// changed through DisplaySettings.
//
//   RegionDialogModel { id: region; buildingId: 1; regionId: 202 }
//   Repeater { model: region.cells }        // roles as BuildingPageModel.cellsOf
//   Button { visible: region.showLightPair; onClicked: region.allLights(false) }

#include "items/building_bound.h"
#include "widgets/keyed_list_model.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Session;

#include <memory>
#include <vector>

class Building;
class Region;

class RegionDialogModel : public BuildingBound
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int regionId READ regionId WRITE setRegionId NOTIFY regionSet)
    // False while the building or the region is not among the signed-in user's.
    Q_PROPERTY(bool valid READ valid NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY changed)
    // The region's stored colour, or the default border colour.
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(bool hasColor READ hasColor NOTIFY changed)
    // The region holds an item that switches on and off.
    Q_PROPERTY(bool showLightPair READ showLightPair NOTIFY changed)
    Q_PROPERTY(KeyedListModel *cells READ cells CONSTANT)
    Q_PROPERTY(int cellCount READ cellCount NOTIFY changed)

public:
    static constexpr quint32 kDefaultColor = 0xFF2E322D;

    explicit RegionDialogModel(QObject *parent = nullptr);
    ~RegionDialogModel() override;

    int regionId() const { return m_regionId; }
    void setRegionId(int id);
    bool valid() const;
    QString name() const;
    bool isAdmin() const;
    QColor color() const;
    bool hasColor() const;
    bool showLightPair() const;
    KeyedListModel *cells() { return &m_cells; }
    int cellCount() const { return int(m_cells.rowCount()); }

    // All lights of the region on or off in one command to the main board;
    // false (nothing sent) without a main board.
    Q_INVOKABLE bool allLights(bool on);
    // Renames on the server; renameFinished(true) once the name changed.
    Q_INVOKABLE void rename(const QString &name);
    // Draws again from the model (after a colour change).
    Q_INVOKABLE void refresh();

signals:
    void regionSet();
    void changed();
    void renameFinished(bool renamed);

private:
    void buildingIdSet() override;
    std::shared_ptr<Region> region() const;
    void rebuild();
    void refreshCells();

    int m_regionId = -1;
    KeyedListModel m_cells;
    std::vector<QMetaObject::Connection> m_redraws;
};
