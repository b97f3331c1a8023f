#pragma once
// Desktop notifications through the system tray: where the desktop has a tray
// that shows messages, each notification appears there; everywhere else (and
// headless) it is only recorded, as the core notifier does. A click on the
// message runs the action of the last one shown (the tray keeps one message).

#include "classes/notifier.h"

#include <QSystemTrayIcon>

#include <memory>

class TrayNotifier : public Notifier
{
public:
    void setUp(const QString &appName, const QString &shortcutPolicy) override;
    void show(const QString &title, const QString &body, Action onClick = {}) override;

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
    Action m_lastAction;
};
