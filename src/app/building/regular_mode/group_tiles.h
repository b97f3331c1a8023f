#pragma once
// What a group tile does, for QML: its master (whose picture it shows), the
// member whose reports redraw it, the tap that switches the whole group and
// the long press that opens the group's dialog.
//
//   GroupTiles.masterId(buildingId, groupId)            // -1 when missing
//   GroupTiles.toggle(buildingId, groupId)              // one command per member
//   GroupTiles.showDialog(buildingId, groupId, tile)

#include <QObject>
#include <QQuickItem>

#include <memory>
#include <QtQml/qqmlregistration.h>

class ItemGroup;
class ItemObjects;
class QQmlEngine;
class QJSEngine;
class Session;

class GroupTiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static GroupTiles *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE int masterId(int buildingId, int groupId) const;
    // The first member (its reports redraw the tile); -1 when none.
    Q_INVOKABLE int firstItemId(int buildingId, int groupId) const;
    Q_INVOKABLE bool toggle(int buildingId, int groupId);
    Q_INVOKABLE bool showDialog(int buildingId, int groupId, QQuickItem *context = nullptr);

private:
    GroupTiles(Session &session, ItemObjects &objects) : m_session(session), m_objects(objects) {}
    std::shared_ptr<ItemGroup> findGroup(int buildingId, int groupId) const;

    Session &m_session;
    ItemObjects &m_objects;
};
