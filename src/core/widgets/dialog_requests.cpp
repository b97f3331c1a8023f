/*
 * Turns a request for an item's or a group's dialog into a signal that carries plain ids. Requests
 * come in as direct calls or through the session's own signals, and both ways end in the same two
 * signals.
 */
#include "widgets/dialog_requests.h"

#include "models/item.h"
#include "models/item_group.h"
#include "services/session.h"

DialogRequests::DialogRequests(Session &session) : QObject(&session)
{
    // The account's items and groups ask their session (they sit below the views).
    connect(&session, &Session::itemDialogWanted, this,
            [this](int buildingId, int itemId) { emit dialogRequested(buildingId, itemId, {}); });
    connect(&session, &Session::groupDialogWanted, this, &DialogRequests::groupDialogRequested);
}

DialogRequests &DialogRequests::of(Session &session)
{
    // Finds the hub by its parent, which the constructor sets to the session.
    if (auto *requests = session.findChild<DialogRequests *>(QString(), Qt::FindDirectChildrenOnly))
        return *requests;
    return *new DialogRequests(session);
}

void DialogRequests::openItemDialog(const Item &item, const QVariantMap &arguments)
{
    emit dialogRequested(item.building_id, item.id, arguments);
}

void DialogRequests::openGroupDialog(const ItemGroup &group, ItemTypes dialogKind)
{
    emit groupDialogRequested(group.building_id, group.id, itemTypesIndex(dialogKind));
}
