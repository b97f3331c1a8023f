#include "models/items/door_lock/door_lock.h"

#include "models/items/item_report.h"

void DoorLock::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const Json &m = report::map(data);
    const auto it = m.find("st");
    if (it == m.end() || !it->is_number_integer())
        return;
    DoorLockState::st = it->get<int>();
    updateViews();
}
