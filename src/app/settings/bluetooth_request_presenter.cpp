/*
 * Turns the session's Bluetooth key requests into dialogs. Listening starts once the QML item is
 * complete; from then on each request that arrives goes through show(), which opens its dialog or
 * dismisses it.
 */
#include "settings/bluetooth_request_presenter.h"
#include "toolkit/view_parts.h"
#include "toolkit/view_session.h"

#include "toolkit/dialog_host.h"
#include "services/managers/service_manager.h"
#include "services/session.h"

#include <QDebug>

BluetoothRequestPresenter::BluetoothRequestPresenter(QQuickItem *parent)
    : QQuickItem(parent), m_views(ViewParts::of(viewSession()))
{
}

void BluetoothRequestPresenter::componentComplete()
{
    QQuickItem::componentComplete();
    BluetoothRequests &requests = *m_views.session().replies().bluetoothRequests;
    requests.presenter.listen(&requests, &BluetoothRequests::requested, this,
                              [this](BluetoothKeyRequest *request) { show(request); });
}

void BluetoothRequestPresenter::show(BluetoothKeyRequest *request)
{
    // The property map holds QVariants, so the request travels as a plain QObject pointer, and
    // this item is passed along with it.
    QObject *dialog = m_views.dialogs().openWith(
        QStringLiteral("BluetoothRequestDialog"),
        {{QStringLiteral("request"), QVariant::fromValue<QObject *>(request)}}, this);
    if (!dialog) {
        // Nothing can be answered: the board may ask again after its pause.
        qWarning() << "Bluetooth request dialog could not open";
        // Without a dialog no button could ever end this request.
        request->dismiss();
    }
    emit shown(dialog);
}
