#pragma once
// How a kind asks for its own dialog from a long press, and a group for the
// dialog of its members' kind. The kinds and groups sit below the views'
// request hub (DialogRequests), so the hub makes itself the opener here when
// it is first made; until then a request goes nowhere.

#include "models/item_type.h"

#include <functional>

class Item;
class ItemGroup;

namespace ItemDialogRequest {

using Opener = std::function<void(const Item &)>;

void setOpener(Opener opener);
// Asks for the dialog of the item's kind, for this item.
void open(const Item &item);

using GroupOpener = std::function<void(const ItemGroup &, ItemTypes dialogKind)>;

void setGroupOpener(GroupOpener opener);
// Asks for the dialog of kind `dialogKind` for the whole group.
void openGroup(const ItemGroup &group, ItemTypes dialogKind);

} // namespace ItemDialogRequest
