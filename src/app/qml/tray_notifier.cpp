/*
 * Adds a tray icon to the recording done by the base notifier, and keeps the latest action for a
 * click on its message.
 */
#include "qml/tray_notifier.h"

#include <QApplication>
#include <QIcon>

void TrayNotifier::setUp(const QString &appName, const QString &shortcutPolicy)
{
    Notifier::setUp(appName, shortcutPolicy);
    // A repeated setUp() keeps the first icon.
    if (m_icon || !QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages())
        return;
    m_icon = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
    m_icon->setToolTip(appName);
    QObject::connect(m_icon.get(), &QSystemTrayIcon::messageClicked, m_icon.get(), [this] {
        if (m_lastAction)
            m_lastAction();
    });
    m_icon->show();
}

void TrayNotifier::show(const QString &title, const QString &body, Action onClick)
{
    // The base goes first, because the next line moves onClick away.
    Notifier::show(title, body, onClick);
    m_lastAction = std::move(onClick);
    if (m_icon)
        m_icon->showMessage(title, body, QSystemTrayIcon::Information);
}
