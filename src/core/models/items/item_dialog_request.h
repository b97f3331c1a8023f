#pragma once
// How a kind asks for its own dialog from a long press. The kinds sit below
// the views' request hub (DialogRequests), so the hub makes itself the opener
// here when it is first made; until then a request goes nowhere.

#include <functional>

class Item;

namespace ItemDialogRequest {

using Opener = std::function<void(const Item &)>;

void setOpener(Opener opener);
// Asks for the dialog of the item's kind, for this item.
void open(const Item &item);

} // namespace ItemDialogRequest
