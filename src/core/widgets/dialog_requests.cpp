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
    // The kinds below ask for their dialogs through the hook; it leads to the
    // hub of the newest session.
    ItemDialogRequest::setOpener([](const Item &item) { DialogRequests::instance().openItemDialog(item); });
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
