#include "widgets/dialog_requests.h"

#include "models/item.h"
#include "models/item_group.h"

DialogRequests &DialogRequests::instance()
{
    static DialogRequests requests;
    return requests;
}

void DialogRequests::openItemDialog(const Item &item, const QVariantMap &arguments)
{
    emit dialogRequested(item.building_id, item.id, arguments);
}

void DialogRequests::openGroupDialog(const ItemGroup &group, ItemTypes dialogKind)
{
    emit groupDialogRequested(group.building_id, group.id, itemTypesIndex(dialogKind));
}
