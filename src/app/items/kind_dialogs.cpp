/*
 * Opens the dialog for an item or a whole group when the session's DialogRequests signals a
 * request. Ids are resolved to model objects, wrapped through ItemObjects so the dialog shares its
 * objects with the tiles, and handed to the DialogHost as properties. A request that cannot be
 * resolved ends in a logged warning and opens nothing.
 */
#include "kind_dialogs.h"

#include "toolkit/dialog_host.h"
#include "item_object.h"
#include "item_objects.h"
#include "kind_views.h"
#include "session_building.h"
#include "toolkit/view_parts.h"

#include "models/building.h"
#include "models/item.h"
#include "models/item_group.h"
#include "widgets/dialog_requests.h"

#include <QDebug>

void KindDialogs::attach(DialogHost &host, ViewParts &parts)
{
    // The items are made before the host is kept, so they go after it.
    new KindDialogs(parts.session(), parts.items(), host);
}

// Being a child of the host, the answerer dies with it, and Qt then cuts both connections.
KindDialogs::KindDialogs(Session &session, ItemObjects &objects, DialogHost &host)
    : QObject(&host), m_session(session), m_objects(objects), m_host(host)
{
    DialogRequests &requests = DialogRequests::of(session);
    connect(&requests, &DialogRequests::dialogRequested, this, &KindDialogs::onRequest);
    connect(&requests, &DialogRequests::groupDialogRequested, this, &KindDialogs::onGroupRequest);
}

void KindDialogs::onRequest(int buildingId, int itemId, const QVariantMap &arguments)
{
    ItemObject *item = m_objects.forItem(buildingId, itemId);
    // A missing object gives a null model and that gives no kind, so the one test below covers all
    // three cases.
    const std::shared_ptr<Item> model = item ? item->item() : nullptr;
    const std::optional<ItemTypes> kind = model ? model->kind() : std::nullopt;
    if (!kind) {
        qWarning().noquote() << "no dialog for item" << itemId << "of building" << buildingId;
        return;
    }
    QVariantMap properties = arguments;
    // Inserted after the caller's arguments are copied, so it replaces an "item" they may contain.
    properties.insert(QStringLiteral("item"), QVariant::fromValue<QObject *>(item));
    m_host.openWith(KindViews::dialogFor(*kind), properties, m_host.scopeOpener());
}

void KindDialogs::onGroupRequest(int buildingId, int groupId, int dialogKind)
{
    const std::shared_ptr<Building> building = sessionBuilding(m_session, buildingId);
    std::shared_ptr<ItemGroup> group;
    if (building)
        for (const std::shared_ptr<ItemGroup> &g : building->itemGroups)
            if (g && g->id == groupId)
                group = g;
    // The kind arrives as a plain int and is cast to ItemTypes further down, so it must lie from 0
    // to kItemTypesCount - 1.
    if (!group || dialogKind < 0 || dialogKind >= kItemTypesCount) {
        qWarning().noquote() << "no dialog for group" << groupId << "of building" << buildingId;
        return;
    }
    QVariantList members;
    ItemObject *master = nullptr;
    // An exception while the members or the master are collected ends the request before a
    // half-filled dialog opens.
    try {
        for (const std::shared_ptr<Item> &member : group->items())
            members.append(QVariant::fromValue<QObject *>(m_objects.wrap(member)));
        // The same cache serves members and master, so a master that is also a member appears as
        // the identical object in both properties.
        master = m_objects.wrap(group->master());
    } catch (const std::exception &e) {
        qWarning().noquote() << "no dialog for group" << groupId << ":" << e.what();
        return;
    }
    // The group goes in as copied values, so a rename while the dialog is open does not change
    // this map.
    const QVariantMap properties{
        {QStringLiteral("item"), QVariant::fromValue<QObject *>(master)},
        {QStringLiteral("group"), QVariantMap{{QStringLiteral("id"), group->id},
                                              {QStringLiteral("name"), group->name},
                                              {QStringLiteral("buildingId"), group->building_id}}},
        {QStringLiteral("members"), members}};
    m_host.openWith(KindViews::dialogFor(ItemTypes(dialogKind)), properties, m_host.scopeOpener());
}
