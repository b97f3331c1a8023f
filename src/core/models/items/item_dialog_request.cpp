#include "models/items/item_dialog_request.h"

namespace {
ItemDialogRequest::Opener &opener()
{
    static ItemDialogRequest::Opener o;
    return o;
}

ItemDialogRequest::GroupOpener &groupOpener()
{
    static ItemDialogRequest::GroupOpener o;
    return o;
}
} // namespace

void ItemDialogRequest::setOpener(Opener o) { opener() = std::move(o); }

void ItemDialogRequest::open(const Item &item)
{
    if (opener())
        opener()(item);
}

void ItemDialogRequest::setGroupOpener(GroupOpener o) { groupOpener() = std::move(o); }

void ItemDialogRequest::openGroup(const ItemGroup &group, ItemTypes dialogKind)
{
    if (groupOpener())
        groupOpener()(group, dialogKind);
}
