#include "qml/tray_notifier.h"

#include <QApplication>
#include <QIcon>

void TrayNotifier::setUp(const QString &appName, const QString &shortcutPolicy)
{
    Notifier::setUp(appName, shortcutPolicy);
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages())
        return;
    m_icon = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
    m_icon->setToolTip(appName);
    m_icon->show();
}

void TrayNotifier::show(const QString &title, const QString &body)
{
    Notifier::show(title, body);
    if (m_icon)
        m_icon->showMessage(title, body, QSystemTrayIcon::Information);
}
