#pragma once
// Renaming an item or an item group through the cloud. The local name changes
// only after the server's "msg" is "ok" (the model never runs ahead of the
// server); then the account is saved. Runs detached from any dialog: closing
// the dialog that started it does not cancel it.

#include <QString>

#include <functional>
#include <memory>

class Item;
class ItemGroup;

namespace ItemRename {

// The outcome handed to `done` (views redraw their title on Renamed).
enum class Result { Renamed, Refused, Failed };
using Done = std::function<void(Result result)>;

// Shows "please wait", POSTs "id", "name", "building_id" (decimal texts) in the
// query of the rename endpoint, then: a reply whose "msg" is "ok" renames,
// saves and shows "done successfully"; any other reply (another "msg", none,
// no JSON) is Refused: the name stays and an error says it was not renamed. A
// failed request (no reply) ends silently: the REST client has shown its error.
void renameItem(const std::shared_ptr<Item> &item, const QString &name, Done done = {});
void renameGroup(const std::shared_ptr<ItemGroup> &group, const QString &name, Done done = {});

} // namespace ItemRename
