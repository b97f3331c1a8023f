#include "widgets/dialog_requests.h"

#include "models/item.h"
#include "models/item_group.h"
#include "models/items/item_dialog_request.h"
#include "services/session.h"

DialogRequests::DialogRequests(Session &session) : QObject(&session) {}

DialogRequests &DialogRequests::of(Session &session)
{
    if (auto *requests = session.findChild<DialogRequests *>(QString(), Qt::FindDirectChildrenOnly))
        return *requests;
    // The kinds and groups below ask for their dialogs through the hooks; they
    // lead to the hub of the newest session.
    ItemDialogRequest::setOpener([](const Item &item) { DialogRequests::instance().openItemDialog(item); });
    ItemDialogRequest::setGroupOpener([](const ItemGroup &group, ItemTypes dialogKind) {
        DialogRequests::instance().openGroupDialog(group, dialogKind);
    });
    return *new DialogRequests(session);
}

DialogRequests &DialogRequests::instance() { return of(Session::current()); }

void DialogRequests::openItemDialog(const Item &item, const QVariantMap &arguments)
{
    emit dialogRequested(item.building_id, item.id, arguments);
}

void DialogRequests::openGroupDialog(const ItemGroup &group, ItemTypes dialogKind)
{
    emit groupDialogRequested(group.building_id, group.id, itemTypesIndex(dialogKind));
}
