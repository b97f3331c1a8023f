#include "widgets/dialog_requests.h"

#include "models/item.h"
#include "models/item_group.h"
#include "models/items/item_dialog_request.h"

DialogRequests &DialogRequests::instance()
{
    static DialogRequests requests;
    // The kinds below ask for their dialogs through the hook; it leads here.
    static const bool hooked = (ItemDialogRequest::setOpener([](const Item &item) {
                                    requests.openItemDialog(item);
                                }),
                                true);
    (void)hooked;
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
