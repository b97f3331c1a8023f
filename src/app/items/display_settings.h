#pragma once
// A building's display settings for QML: the colour an administrator gives a
// region and the appliance picture chosen for an item's tile. Each change is
// stored locally and uploaded by the building's settings (callers do not
// wait), then announced so that open views draw it.
//
//   DisplaySettings.setRegionColor(buildingId, regionId, DisplaySettings.palette[0])
//   DisplaySettings.itemView(buildingId, itemId)     // -1: the kind's own picture

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class Session;

class DisplaySettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The region colours offered, in order.
    Q_PROPERTY(QVariantList palette READ palette CONSTANT)
    // The appliance pictures, in their stored order ("chandelier1", ...).
    Q_PROPERTY(QStringList itemViewNames READ itemViewNames CONSTANT)

public:
    // One per engine, on the session the views show.
    static DisplaySettings *create(QQmlEngine *, QJSEngine *);

    QVariantList palette() const;
    QStringList itemViewNames() const;

    // False (nothing stored) when the building is not the signed-in user's.
    Q_INVOKABLE bool setRegionColor(int buildingId, int regionId, const QColor &color);
    Q_INVOKABLE bool removeRegionColor(int buildingId, int regionId);
    // The stored ARGB as a number, or -1 when the region has none.
    Q_INVOKABLE double regionColor(int buildingId, int regionId) const;

    Q_INVOKABLE bool setItemView(int buildingId, int itemId, int index);
    Q_INVOKABLE bool removeItemView(int buildingId, int itemId);
    // The stored picture position, or -1 when the item has none.
    Q_INVOKABLE int itemView(int buildingId, int itemId) const;
    // The picture names of a position, lit and unlit (the bundled icons).
    Q_INVOKABLE QString itemViewPicture(int index, bool on) const;

signals:
    void regionColorChanged(int buildingId, int regionId);
    void itemViewChanged(int buildingId, int itemId);

private:
    explicit DisplaySettings(Session &session) : m_session(session) {}

    Session &m_session;
};
