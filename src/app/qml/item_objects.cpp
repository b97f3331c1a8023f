/*
 * Keeps one ItemObject per model item in a map keyed by the item's address, and answers the views'
 * questions about items, regions and groups through the session's buildings. Item lookups end in
 * wrap(), which returns the cached object or has KindObjects make one. Made objects stay under C++
 * ownership, so the QML garbage collector does not delete what the cache still points to.
 */
#include "item_objects.h"
#include "kind_objects.h"

#include "dialog_host.h"
#include "item_object.h"
#include "models/building.h"
#include "models/item_group.h"
#include "widgets/item_rename.h"
#include "models/item.h"
#include "models/user.h"
#include "services/auth.h"
#include "session_building.h"
#include "qml/view_parts.h"
#include "qml/view_session.h"

#include <QPointer>
#include <QQmlEngine>

ItemObjects *ItemObjects::create(QQmlEngine *, QJSEngine *)
{
    ItemObjects *objects = &ViewParts::of(viewSession()).items();
    // The engine would otherwise own what create() returns and delete it, but this object is a
    // part of ViewParts.
    QQmlEngine::setObjectOwnership(objects, QQmlEngine::CppOwnership);
    return objects;
}

ItemObject *ItemObjects::wrap(const std::shared_ptr<Item> &item)
{
    if (!item)
        return nullptr;
    auto it = m_objects.find(item.get());
    // A new item can get the address of a freed one. The expired weak pointer shows that the entry
    // belongs to the old item, so its object is not handed out for the new one.
    if (it != m_objects.end() && !it->second.item.expired() && it->second.object)
        return it->second.object;
    // Swept only when one is made: every cell of a page asks, and most find
    // theirs.
    dropExpired();
    ItemObject *object = KindObjects::make(item, m_parts, this);
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    // The sweep has already removed a stale entry under this address, so no object pointer is
    // overwritten before its deletion is arranged.
    m_objects[item.get()] = Entry{item, object};
    return object;
}

void ItemObjects::dropExpired()
{
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        if (it->second.item.expired()) {
            // Deletion waits for the event loop, so a handler now running on the object can
            // finish.
            if (it->second.object)
                it->second.object->deleteLater();
            it = m_objects.erase(it);
        } else {
            ++it;
        }
    }
}

ItemObject *ItemObjects::forItem(int buildingId, int itemId)
{
    const std::shared_ptr<Building> building = sessionBuilding(m_session, buildingId);
    return building ? wrap(building->findItem(itemId)) : nullptr;
}

QList<QObject *> ItemObjects::ofRegion(int buildingId, int regionId)
{
    QList<QObject *> list;
    const std::shared_ptr<Building> building = sessionBuilding(m_session, buildingId);
    if (!building)
        return list;
    for (const std::shared_ptr<Item> &item : building->items)
        if (item && item->region_id == regionId && item->showInRegion())
            list.append(wrap(item));
    return list;
}

void ItemObjects::refreshBuilding(int buildingId)
{
    for (auto &[key, entry] : m_objects)
        if (entry.object && !entry.item.expired() && entry.object->buildingId() == buildingId)
            entry.object->refresh();
}

void ItemObjects::renameGroup(int buildingId, int groupId, const QString &name)
{
    const std::shared_ptr<Building> building = sessionBuilding(m_session, buildingId);
    if (!building)
        return;
    for (const std::shared_ptr<ItemGroup> &group : building->itemGroups) {
        if (group && group->id == groupId) {
            QPointer<ItemObjects> self(this);
            // The id and name are captured by value because the answer may come after this call
            // has returned.
            ItemRename::renameGroup(group, name, [self, groupId, name](ItemRename::Result result) {
                if (self && result == ItemRename::Result::Renamed)
                    emit self->groupRenamed(groupId, name);
            });
            return;
        }
    }
}

bool ItemObjects::showGroupDialog(int buildingId, int groupId, QQuickItem *context)
{
    const std::shared_ptr<Building> building = sessionBuilding(m_session, buildingId);
    if (!building)
        return false;
    for (const std::shared_ptr<ItemGroup> &group : building->itemGroups) {
        if (group && group->id == groupId) {
            // Lives until the return value has been computed, so it covers the whole
            // showGroupDialog() call.
            const DialogHost::OpenerScope opener(m_parts.dialogs(), context);
            return group->showGroupDialog();
        }
    }
    return false;
}
