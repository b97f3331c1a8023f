/*
 * Passes dialog requests from items and groups to the account's session, and drops them when there
 * is none.
 */
#include "models/items/item_dialog_request.h"

#include "models/account_services.h"
#include "models/building.h"
#include "models/item.h"
#include "models/item_group.h"

void ItemDialogRequest::open(const Item &item)
{
    if (AccountServices *services = item.services())
        services->openItemDialog(item);
}

void ItemDialogRequest::openGroup(const ItemGroup &group, ItemTypes dialogKind)
{
    // Holding the locked pointer keeps the building alive through the call; an expired owner opens
    // nothing.
    const std::shared_ptr<Building> building = group.owner.lock();
    if (AccountServices *services = building ? building->services() : nullptr)
        services->openGroupDialog(group, dialogKind);
}
