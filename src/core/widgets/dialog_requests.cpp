#include "widgets/dialog_requests.h"

#include "models/item.h"

DialogRequests &DialogRequests::instance()
{
    static DialogRequests requests;
    return requests;
}

void DialogRequests::openItemDialog(const Item &item, const QString &dialog, const QVariantMap &arguments)
{
    emit dialogRequested(item.building_id, item.id, dialog, arguments);
}
