#pragma once
// Where the views get their ItemObjects: one object per model item (cached,
// owned here).
//
//   Repeater { model: ItemObjects.ofRegion(building.id, region.id)
//              delegate: ItemMainView { item: modelData; width: 120; height: 120 } }
//
// The account signed in to the session (a part of it, ViewParts) is the
// source; an account synchronised anew gives new model items and so new
// objects.

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

class Item;
class ItemObject;
class QQmlEngine;
class QJSEngine;
class QQuickItem;
class Session;
class ViewParts;

class ItemObjects : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The objects of the session the engine shows.
    static ItemObjects *create(QQmlEngine *, QJSEngine *);

    // The object of an item of a building of the signed-in user; null when none.
    Q_INVOKABLE ItemObject *forItem(int buildingId, int itemId);
    // The items of a region that have a tile (Item::showInRegion), in the
    // building's order.
    Q_INVOKABLE QList<QObject *> ofRegion(int buildingId, int regionId);
    // Redraws every tile of the building (scene recording started or ended).
    Q_INVOKABLE void refreshBuilding(int buildingId);

    // Renames an item group of the building through the cloud; groupRenamed
    // follows once the server agreed and the local name changed.
    Q_INVOKABLE void renameGroup(int buildingId, int groupId, const QString &name);
    // The dialog of a whole item group (a group tile's long press), over the
    // window of `context`; false when the group or its items are missing.
    Q_INVOKABLE bool showGroupDialog(int buildingId, int groupId, QQuickItem *context = nullptr);

    // The object of a model item (made on first use).
    ItemObject *wrap(const std::shared_ptr<Item> &item);

signals:
    void groupRenamed(int groupId, const QString &name);

private:
    friend class ViewParts;
    ItemObjects(Session &session, ViewParts &parts) : m_session(session), m_parts(parts) {}
    void dropExpired();

    Session &m_session;
    ViewParts &m_parts; // the dialog host of taps and group dialogs

    struct Entry
    {
        std::weak_ptr<Item> item;
        ItemObject *object = nullptr;
    };
    std::map<const Item *, Entry> m_objects;
};
