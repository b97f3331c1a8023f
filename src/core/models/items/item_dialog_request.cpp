#include "models/items/item_dialog_request.h"

namespace {
ItemDialogRequest::Opener &opener()
{
    static ItemDialogRequest::Opener o;
    return o;
}
} // namespace

void ItemDialogRequest::setOpener(Opener o) { opener() = std::move(o); }

void ItemDialogRequest::open(const Item &item)
{
    if (opener())
        opener()(item);
}
