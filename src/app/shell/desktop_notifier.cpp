/*
 * Sends notifications to the desktop's service over D-Bus and runs their click actions when the
 * service reports a click. Set-up decides between the service and the fallback, so it has to come
 * before the first show; until then everything goes to the fallback. A notification is sent
 * without waiting, and the id in the reply is the key under which its action is kept until a
 * click, a close or the limit removes it.
 */
#include "shell/desktop_notifier.h"

#include "models/account_services.h"

#include "classes/app_localizations.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QVariantMap>

namespace {
// The bus daemon answers at once; a hung bus must not hold the start.
constexpr int kBusTimeoutMs = 2000;
// A notification service that does not answer in this time gets none.
constexpr int kNotifyTimeoutMs = 10000;
// Sent with the notification and compared again when a click comes back, so both places must use
// this one key.
const QString kDefaultAction = QStringLiteral("default");

QDBusMessage busCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                          QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
}
} // namespace

// A plain Notifier stands in for a null fallback, so m_fallback can be dereferenced without a
// check.
DesktopNotifier::DesktopNotifier(const AccountServices &texts, const QDBusConnection &bus,
                                 std::unique_ptr<Notifier> fallback)
    : m_texts(texts), m_bus(bus), m_fallback(fallback ? std::move(fallback) : std::make_unique<Notifier>())
{
}

DesktopNotifier::~DesktopNotifier() = default;

// Blocks for at most two calls of kBusTimeoutMs each, about 4 seconds on a hung bus. An error or
// an empty reply counts as no.
bool DesktopNotifier::serviceAvailable()
{
    if (!m_bus.isConnected())
        return false;
    QDBusMessage hasOwner = busCall(QStringLiteral("NameHasOwner"));
    hasOwner << kService;
    const QDBusMessage owner = m_bus.call(hasOwner, QDBus::Block, kBusTimeoutMs);
    if (owner.type() == QDBusMessage::ReplyMessage && owner.arguments().value(0).toBool())
        return true;
    // A service the bus starts on the first call counts as well.
    const QDBusMessage names = m_bus.call(busCall(QStringLiteral("ListActivatableNames")), QDBus::Block,
                                          kBusTimeoutMs);
    return names.type() == QDBusMessage::ReplyMessage
           && names.arguments().value(0).toStringList().contains(kService);
}

void DesktopNotifier::setUp(const QString &appName, const QString &shortcutPolicy)
{
    Notifier::setUp(appName, shortcutPolicy);
    // Once the service is found, a repeated set-up stops here and connects no signal twice; while
    // it is not found, each set-up looks again.
    if (m_service)
        return;
    m_service = serviceAvailable();
    if (!m_service) {
        m_fallback->setUp(appName, shortcutPolicy);
        m_fallbackSetUp = true;
        return;
    }
    const bool clicks = m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                                      SLOT(onActionInvoked(uint, QString)));
    const bool closes = m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                                      SLOT(onNotificationClosed(uint, uint)));
    // Not fatal: notifications still go to the service.
    if (!clicks || !closes)
        qWarning().noquote() << "notification service: clicks on notifications will not be seen";
    auto *caps = new QDBusPendingCallWatcher(
        m_bus.asyncCall(QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("GetCapabilities")),
                        kNotifyTimeoutMs),
        this);
    connect(caps, &QDBusPendingCallWatcher::finished, this, [this, caps] {
        caps->deleteLater();
        const QDBusPendingReply<QStringList> reply = *caps;
        // On an error m_bodyMarkup stays true, so bodies go on being escaped.
        if (!reply.isError())
            m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
        emit capabilitiesRead();
    });
}

void DesktopNotifier::show(const QString &title, const QString &body, Action onClick)
{
    // onClick is passed without a move because it is still needed below.
    Notifier::show(title, body, onClick);
    if (!m_service) {
        showInFallback(title, body, std::move(onClick));
        return;
    }
    QStringList actions;
    // Actions are pairs of key and label. Without a click action the list stays empty.
    if (onClick)
        actions << kDefaultAction << m_texts.text("notificationOpen");
    // The arguments must match the service's signature in order and type, hence the uint and int
    // casts. The 0 replaces no earlier notification, and the -1 leaves the display time to the
    // service. With markup on, a body "a < b" is sent as "a &lt; b".
    QDBusMessage notify = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The texts come from the network: a service that reads markup gets them
    // escaped, so they cannot add links or pictures of their own.
    notify << m_appName << uint(0) << QString() << title
           << (m_bodyMarkup ? body.toHtmlEscaped() : body) << actions << QVariantMap() << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(notify, kNotifyTimeoutMs), this);
    // Title, body and action are captured by value, since the reply arrives after show has
    // returned.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, title, body, onClick] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        // A timeout ends here too. m_service stays true, so the next notification tries the
        // service again.
        if (reply.isError()) {
            const QString error = reply.error().name() + QStringLiteral(": ") + reply.error().message();
            qWarning().noquote() << "notification service refused, shown by the fallback:" << error;
            emit refused(error);
            showInFallback(title, body, onClick);
            return;
        }
        const uint id = reply.value();
        if (onClick)
            remember(id, onClick);
        // Comes after remember, so a listener already finds the click counted in pendingClicks.
        emit delivered(id);
    });
}

void DesktopNotifier::showInFallback(const QString &title, const QString &body, Action onClick)
{
    // Set-up skips the fallback when it finds the service, so the first refused notification sets
    // it up here.
    if (!m_fallbackSetUp) {
        m_fallback->setUp(m_appName, m_shortcutPolicy);
        m_fallbackSetUp = true;
    }
    m_fallback->show(title, body, std::move(onClick));
}

void DesktopNotifier::remember(uint id, Action onClick)
{
    // The service may hand out an id again. Its old place goes first, so that m_order holds each
    // id once and no other entry is dropped for a mere replacement.
    if (m_actions.contains(id))
        m_order.removeOne(id);
    // With 64 kept, a 65th id drops the oldest, whose click then does nothing.
    while (m_order.size() >= kMaxPending)
        m_actions.remove(m_order.takeFirst());
    m_actions.insert(id, std::move(onClick));
    m_order.append(id);
}

void DesktopNotifier::onActionInvoked(uint id, const QString &actionKey)
{
    // Other programs' notifications share the signal; only ours have an entry.
    if (actionKey != kDefaultAction)
        return;
    const auto it = m_actions.find(id);
    if (it == m_actions.end())
        return;
    // Taken out of both containers before it runs: the action may show another notification and
    // change them, and a second signal for the same id finds nothing.
    const Action action = std::move(it.value());
    m_actions.erase(it);
    m_order.removeOne(id);
    if (action)
        action();
}

void DesktopNotifier::onNotificationClosed(uint id, uint)
{
    // After a click the entry is already gone, so the close that follows changes nothing.
    if (m_actions.remove(id))
        m_order.removeOne(id);
}
