/*
 * Maps appliance pictures to their names, stored positions and asset paths.
 */
#include "models/item_views.h"

#include <array>

namespace {
// Indexed by enum position, so the names must stay in the order of ItemViews.
const std::array<const char *, kItemViewsCount> _names = {
    "chandelier1", "chandelier2", "tableLamp", "deskLamp", "blender",
    "faucet",      "toaster",     "tv",        "iron",     "espresso"};
}

QString itemViewsName(ItemViews view)
{
    const int index = itemViewsIndex(view);
    if (index < 0 || index >= kItemViewsCount)
        return QString();
    return QString::fromLatin1(_names[size_t(index)]);
}

std::optional<ItemViews> itemViewsFromIndex(int index)
{
    if (index < 0 || index >= kItemViewsCount)
        return std::nullopt;
    return static_cast<ItemViews>(index);
}

QString ItemViewExtension::image(ItemViews view, bool on)
{
    // The value tv unlit gives assets/images/ItemViews/tvOff.png, so each asset's file name must
    // match its entry in _names.
    return QStringLiteral("assets/images/ItemViews/") + itemViewsName(view)
        + (on ? QStringLiteral("On") : QStringLiteral("Off")) + QStringLiteral(".png");
}
