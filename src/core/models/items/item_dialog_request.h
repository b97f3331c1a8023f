#pragma once
// How a kind asks for its own dialog from a long press, and a group for the
// dialog of its members' kind. The kinds and groups sit below the views, so
// the request goes to the account's session (AccountServices), whose dialog
// hub the views listen to; a thing of no account asks nobody.

#include "models/item_type.h"

class Item;
class ItemGroup;

namespace ItemDialogRequest {

// Asks for the dialog of the item's kind, for this item.
void open(const Item &item);
// Asks for the dialog of kind `dialogKind` for the whole group.
void openGroup(const ItemGroup &group, ItemTypes dialogKind);

} // namespace ItemDialogRequest
