#pragma once
// Desktop notifications through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus), where the desktop has
// one: each notification goes to the service with a "default" action, and
// the service's ActionInvoked for it runs the notification's click action.
// Without a session bus or without the service at set-up, and for any
// notification the service refuses, the fallback shows it (the client gives
// the in-window one).

#include "classes/notifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>

#include <memory>

class AccountServices;

class DesktopNotifier : public QObject, public Notifier
{
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
    // Clicks are kept for the notifications still on screen, at most this many.
    static constexpr int kMaxPending = 64;

    // The action's label is in `texts`' language; `bus` is the session bus
    // unless a test gives its own; without a fallback the notifications the
    // service does not take are only recorded.
    explicit DesktopNotifier(const AccountServices &texts,
                             const QDBusConnection &bus = QDBusConnection::sessionBus(),
                             std::unique_ptr<Notifier> fallback = {});
    ~DesktopNotifier() override;

    void setUp(const QString &appName, const QString &shortcutPolicy) override;
    void show(const QString &title, const QString &body, Action onClick = {}) override;

    // Whether set-up found the service (then notifications go there first).
    bool usesService() const { return m_service; }
    // Whether bodies are sent as markup (escaped): until the service has
    // said otherwise, yes; a body never carries markup of its own.
    bool bodyIsMarkup() const { return m_bodyMarkup; }
    Notifier &fallback() { return *m_fallback; }
    // Notifications whose click is still awaited (tests).
    int pendingClicks() const { return int(m_actions.size()); }

signals:
    // A notification the service accepted (its id) or refused (for tests and logs).
    void delivered(uint id);
    void refused(const QString &error);
    void capabilitiesRead();

private slots:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    bool serviceAvailable();
    void showInFallback(const QString &title, const QString &body, Action onClick);
    void remember(uint id, Action onClick);

    const AccountServices &m_texts;
    QDBusConnection m_bus;
    std::unique_ptr<Notifier> m_fallback;
    bool m_service = false;
    bool m_fallbackSetUp = false;
    bool m_bodyMarkup = true;
    QHash<uint, Action> m_actions;
    QList<uint> m_order; // oldest first
};
