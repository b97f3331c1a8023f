#pragma once
// The appliance pictures an item tile can show instead of its own symbol. A
// building's display settings keep the chosen one per item as its position in
// this order, so the order must never change.

#include <QString>

#include <optional>

enum class ItemViews { chandelier1, chandelier2, tableLamp, deskLamp, blender, faucet, toaster, tv,
                       iron, espresso };

inline constexpr int kItemViewsCount = 10;

// The value's name as written in code ("tableLamp").
QString itemViewsName(ItemViews view);
// The value at a stored position; nullopt for a position that names none.
std::optional<ItemViews> itemViewsFromIndex(int index);
inline int itemViewsIndex(ItemViews view) { return static_cast<int>(view); }

namespace ItemViewExtension {
// The picture asset of the value lit (on) or unlit:
// "assets/images/ItemViews/tableLampOn.png".
QString image(ItemViews view, bool on);
} // namespace ItemViewExtension
