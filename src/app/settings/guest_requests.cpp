#include "settings/guest_requests.h"

#include "toolkit/dialog_host.h"
#include "toolkit/view_parts.h"

#include "models/communications/mqtt/mqtt_server.h"

#include <QDebug>
#include <QObject>
#include <QVariantMap>

#include <functional>

namespace {

// Lives as long as its dialog: the dialog's `result` reaches the transport's
// callback once; a dialog closed without it takes the callback with it.
class Reply : public QObject
{
    Q_OBJECT
public:
    Reply(std::function<void(const QString &)> onConfirm, QObject *dialog)
        : QObject(dialog), m_onConfirm(std::move(onConfirm))
    {
    }

public slots:
    void confirmed(const QString &name)
    {
        auto onConfirm = std::move(m_onConfirm);
        m_onConfirm = nullptr;
        if (onConfirm)
            onConfirm(name);
    }

private:
    std::function<void(const QString &)> m_onConfirm;
};

} // namespace

namespace GuestRequests {

void install(MQTTServer &server, ViewParts &views)
{
    // Ends with the session's views or the transport, whichever goes first.
    QObject::connect(&server, &MQTTServer::guestRequested, &views,
                     [&views](const QString &text, const QString &title,
                              std::function<void(const QString &)> onConfirm) {
        QObject *dialog = views.dialogs().openWith(
            QStringLiteral("RenameDialog"),
            {{QStringLiteral("text"), text}, {QStringLiteral("title"), title}, {QStringLiteral("minLength"), 0}});
        if (!dialog) {
            qWarning().noquote() << "guest request not shown: no window to ask in";
            return;
        }
        auto *reply = new Reply(std::move(onConfirm), dialog);
        if (!QObject::connect(dialog, SIGNAL(result(QString)), reply, SLOT(confirmed(QString))))
            qWarning().noquote() << "guest request: the dialog gives no result";
    });
}

} // namespace GuestRequests

#include "guest_requests.moc"
