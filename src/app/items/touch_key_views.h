#pragma once
// The touch-key panel's tile drawn as one item.
//
//   TouchKeyFace { item: root.item; color: Theme.textColor; margin: Metrics.spacing / 2 }

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

class ItemObject;

// The key pictures of a panel, each where its cell puts it (three by three
// cells inside `margin`, a picture 4 smaller than its cell, 2 below the
// cell's top), or with `thumbnail` the panel's own picture over the whole
// square. A page draws many panels, and eight Image items with their
// bindings each cost a tile more than all the rest of it. The pictures come
// from the engine's picture provider at twice their size, as an Image with
// that source size would show them, and so are rendered once for every
// panel of the engine.
class TouchKeyFace : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ItemObject *item READ item WRITE setItem NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double margin READ margin WRITE setMargin NOTIFY changed)
    Q_PROPERTY(bool thumbnail READ thumbnail WRITE setThumbnail NOTIFY changed)
    // The pictures drawn, cell by cell ("" where none): what the tests read.
    Q_PROPERTY(QStringList pictures READ pictures NOTIFY drawn)

public:
    explicit TouchKeyFace(QQuickItem *parent = nullptr);

    ItemObject *item() const { return m_item; }
    void setItem(ItemObject *item);
    QColor color() const { return m_color; }
    void setColor(const QColor &colour);
    double margin() const { return m_margin; }
    void setMargin(double margin);
    bool thumbnail() const { return m_thumbnail; }
    void setThumbnail(bool thumbnail);
    QStringList pictures() const { return m_pictures; }

    // The box of cell 0..8's picture, in the item's coordinates.
    Q_INVOKABLE QRectF keyRect(int cell) const;

    void paint(QPainter *painter) override;

signals:
    void changed();
    void drawn();

protected:
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void touch();

    QPointer<ItemObject> m_item;
    QMetaObject::Connection m_updated;
    QColor m_color;
    double m_margin = 0;
    bool m_thumbnail = false;
    QStringList m_pictures;
    struct Key
    {
        QRectF box;
        QImage image;
    };
    // Fetched in the GUI thread when polished; painting (maybe in the
    // window's render thread, the GUI thread waiting) only draws them.
    std::vector<Key> m_keys;
};
