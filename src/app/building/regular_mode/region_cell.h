#pragma once
// The square cell of one item (or group, or remote) inside a region tile of
// the building page: a rounded, tinted square with the item's picture in its
// reported state, or the kind's own tile where that draws more than one
// picture. A tap on an item's cell is the item's own action; a long press its
// long action. The name under the picture is a Text the delegate adds.
//
// A region page draws many cells, so the cell draws its square and its
// picture itself (two scene-graph nodes on small textures) and makes only a
// kind's richer tile as QML: a QML rectangle, picture and mouse area per cell
// cost the page's opening several times what the rest of it costs.
//
//   RegionCell {                          // a delegate of BuildingPageModel.cellsOf
//       shown: index < capacity; width: side; height: side
//       pageModel: thePageModel; rockMaker: aNumberAnimationComponent
//       Text { text: parent.name; ... }
//   }

#include "items/item_object.h"

#include <QBasicTimer>
#include <QColor>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariant>

class BuildingPageModel;
class ViewParts;

class RegionCell : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    // The cell row's roles (BuildingPageModel::CellColumn).
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY rowChanged REQUIRED)  // "item", "group", "remote"
    Q_PROPERTY(QVariant cellId READ cellId WRITE setCellId NOTIFY rowChanged REQUIRED)
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY rowChanged REQUIRED)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged REQUIRED)
    // The name's text size: the caption size, smaller in a small cell.
    Q_PROPERTY(qreal namePixelSize READ namePixelSize NOTIFY namePixelSizeChanged)
    Q_PROPERTY(QString picture READ picture WRITE setPicture NOTIFY rowChanged REQUIRED)
    Q_PROPERTY(int onState READ onState WRITE setOnState NOTIFY rowChanged REQUIRED)
    Q_PROPERTY(bool hasTile READ hasTile WRITE setHasTile NOTIFY rowChanged REQUIRED)
    Q_PROPERTY(QString tilePicture READ tilePicture WRITE setTilePicture NOTIFY rowChanged REQUIRED)
    Q_PROPERTY(bool tileLit READ tileLit WRITE setTileLit NOTIFY rowChanged REQUIRED)

    // False for a cell beyond what its region tile shows: it stays hidden and
    // makes nothing.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(BuildingPageModel *pageModel READ pageModel WRITE setPageModel NOTIFY pageModelChanged)
    // Makes the rocking while the item has a step in the scene being
    // recorded: a NumberAnimation of `progress` with a required `cell`.
    Q_PROPERTY(QQmlComponent *rockMaker READ rockMaker WRITE setRockMaker NOTIFY rockMakerChanged)

    // The item's output is on (the square is tinted).
    Q_PROPERTY(bool lit READ lit NOTIFY rowChanged)
    // The item as the shared tile frames see it, for kinds with a tile.
    Q_PROPERTY(ItemObject *itemObject READ itemObject NOTIFY itemObjectChanged)
    // The kind's tile made inside the cell; null while the cell draws a picture.
    Q_PROPERTY(QQuickItem *content READ content NOTIFY contentChanged)
    // The picture the cell draws itself; "" while it shows a tile or nothing.
    Q_PROPERTY(QString drawnPicture READ drawnPicture NOTIFY drawnChanged)
    Q_PROPERTY(bool drawnLit READ drawnLit NOTIFY drawnChanged)
    // Rocking: the animation while it runs, its moment (0..1) and the tilt
    // it gives the tile or picture, in degrees.
    Q_PROPERTY(bool rocking READ rocking NOTIFY rockingChanged)
    // The item has a step in the scene being recorded (the cell rocks).
    Q_PROPERTY(bool marked READ rocking NOTIFY rockingChanged)
    // Reached by Tab in reading order; the window's focus mark shows a cell
    // that holds the keyboard's focus.
    Q_PROPERTY(bool visualFocus READ hasActiveFocus NOTIFY visualFocusChanged)
    Q_PROPERTY(QObject *rocker READ rocker NOTIFY rockingChanged)
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(qreal angle READ angle NOTIFY progressChanged)

public:
    explicit RegionCell(QQuickItem *parent = nullptr);
    ~RegionCell() override;

    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    QVariant cellId() const { return m_cellId; }
    void setCellId(const QVariant &id);
    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    // "" while the cell is not shown.
    QString name() const { return m_shown ? m_name : QString(); }
    qreal namePixelSize() const;
    void setName(const QString &name);
    QString picture() const { return m_picture; }
    void setPicture(const QString &picture);
    int onState() const { return m_onState; }
    void setOnState(int state);
    bool hasTile() const { return m_hasTile; }
    void setHasTile(bool hasTile);
    QString tilePicture() const { return m_tilePicture; }
    void setTilePicture(const QString &picture);
    bool tileLit() const { return m_tileLit; }
    void setTileLit(bool lit);

    bool shown() const { return m_shown; }
    void setShown(bool shown);
    BuildingPageModel *pageModel() const;
    void setPageModel(BuildingPageModel *model);
    QQmlComponent *rockMaker() const { return m_rockMaker; }
    void setRockMaker(QQmlComponent *maker);

    bool lit() const { return m_onState == 1; }
    ItemObject *itemObject() const;
    QQuickItem *content() const { return m_content; }
    QString drawnPicture() const;
    bool drawnLit() const;
    bool rocking() const { return m_rocker != nullptr; }
    QObject *rocker() const { return m_rocker; }
    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    qreal angle() const;

    // Where the content goes: a picture's square, or a tile's box around it
    // (a tile draws its picture at 0.8 of its box), centred across the cell
    // as a centring anchor would (on a whole pixel) at 0.12 of its height.
    static QRectF contentBox(qreal width, qreal height, bool tile);
    // A kind's tile for `item`, made inside `parent` (its QObject and visual
    // parent, which belongs to an engine) in its place and size: a tile made
    // at size 0 and sized after would load its picture twice. Null when it
    // could not be made.
    static QQuickItem *makeTile(QQmlComponent &tile, ItemObject *item, QQuickItem *parent, const QRectF &box);
    // The keyboard's tap (Enter, Space) or long press (with Shift).
    Q_INVOKABLE void press(bool longPress) { activate(longPress); }
    // Tab reaches this cell right after `sibling`: the region stands its
    // cells left to right in every language, while a right-to-left reader
    // takes each row from its right end. (Tab follows the siblings' order.)
    Q_INVOKABLE void tabAfter(QQuickItem *sibling)
    {
        if (sibling && sibling != this && sibling->parentItem() == parentItem())
            stackAfter(sibling);
    }

signals:
    void rowChanged();
    void nameChanged();
    void namePixelSizeChanged();
    void shownChanged();
    void pageModelChanged();
    void rockMakerChanged();
    void itemObjectChanged();
    void contentChanged();
    void drawnChanged();
    void rockingChanged();
    void progressChanged();
    void visualFocusChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    // Enter or Space is a tap, with Shift the long press (the item's dialog);
    // on a group's or a remote's cell they go on to the region tile.
    void keyPressEvent(QKeyEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void timerEvent(QTimerEvent *event) override;

private:
    bool isItem() const { return m_kind == QLatin1String("item"); }
    // Follows the row: the item object, the content, the rocking, the
    // mouse and the drawing.
    void settle();
    void followItem();
    void makeContent();
    void dropContent();
    void placeContent();
    void rock();
    void activate(bool longPress);
    void redraw();

    ViewParts &m_views; // those of the session the page shows
    QString m_kind;
    QVariant m_cellId;
    int m_buildingId = 0;
    QString m_name;
    QString m_picture;
    int m_onState = -1;
    bool m_hasTile = false;
    QString m_tilePicture;
    bool m_tileLit = false;
    bool m_shown = true;
    bool m_completed = false;
    QPointer<BuildingPageModel> m_pageModel;
    QPointer<QQmlComponent> m_rockMaker;
    QPointer<ItemObject> m_itemObject;
    QMetaObject::Connection m_itemUpdates;
    QPointer<QQuickItem> m_content;
    QPointer<QObject> m_rocker;
    qreal m_progress = 0;
    // What the square and the picture are drawn with (from the theme).
    QColor m_fill, m_border, m_tint;
    QString m_pictureId; // the drawn picture's provider id; "" none
    qreal m_radius = 6, m_borderWidth = 1, m_caption = 12;
    // A press waiting to become a tap or, held, a long press.
    QBasicTimer m_hold;
    bool m_pressed = false;
    bool m_held = false;
};
