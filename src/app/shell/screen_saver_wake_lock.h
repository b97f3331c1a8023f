#pragma once
// The desktop's wake lock: the session bus's screen saver is asked to hold
// off (org.freedesktop.ScreenSaver Inhibit / UnInhibit). Without a session
// bus, or without a screen saver on it, nothing is kept awake and nothing is
// said beyond one warning.

#include "classes/wake_lock.h"

#include <QDBusConnection>
#include <QObject>

class ScreenSaverWakeLock final : public QObject, public WakeLock
{
    Q_OBJECT
public:
    explicit ScreenSaverWakeLock(const QDBusConnection &bus = QDBusConnection::sessionBus());

protected:
    void inhibit() override;
    void uninhibit() override;

private:
    QDBusConnection m_bus;
    // The screen saver's cookie for the hold; 0 while none is held.
    uint m_cookie = 0;
    // Inhibit was asked and has not answered yet.
    bool m_asking = false;
    // The lock was let go while Inhibit was still being asked.
    bool m_releaseOnAnswer = false;
    bool m_warned = false;
};
