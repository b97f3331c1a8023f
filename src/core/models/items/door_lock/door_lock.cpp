#include "models/items/door_lock/door_lock.h"

#include "classes/clock.h"
#include "models/account_services.h"
#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"
#include "models/items/item_dialog_request.h"


void DoorLock::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const Json &m = report::map(data);
    const auto it = m.find("st");
    if (it == m.end() || !it->is_number_integer())
        return;
    DoorLockState::st = it->get<int>();
    emit stateChanged();
    if (DoorLockState::st != 1)
        return;
    // The board's pulse lasts 500 ms; the open picture is the client's and
    // stays 5 s, whether or not a view shows it.
    AccountServices *session = services();
    if (!session)
        return;
    session->clock().after(openDisplayMs, this, [this] {
        DoorLockState::st = 0;
        emit stateChanged();
    });
}

void DoorLock::onClick() { ItemDialogRequest::open(*this); }

void DoorLock::sendOnOffCommand() const { sendTelegram(*this, WAC_UPDATE_OUTPUT_WITH_TIMER::doorLockOpen(id)); }
