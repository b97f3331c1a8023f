/*
 * Holds the screen saver off through asynchronous D-Bus calls, with at most one hold or open
 * request at a time. The cookie from Inhibit's answer is what UnInhibit must hand back, so a
 * release that comes before the answer is remembered and carried out when it arrives.
 */
#include "shell/screen_saver_wake_lock.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

namespace {
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
// A screen saver that does not answer in this time holds nothing.
constexpr int kScreenSaverTimeoutMs = 5000;

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService, method);
}
} // namespace

ScreenSaverWakeLock::ScreenSaverWakeLock(const QDBusConnection &bus) : m_bus(bus) {}

void ScreenSaverWakeLock::inhibit()
{
    // Cleared before the early return: after inhibit, uninhibit, inhibit within one open request,
    // the last call wins and the answer's hold is kept.
    m_releaseOnAnswer = false;
    if (m_asking || m_cookie != 0)
        return;
    if (!m_bus.isConnected()) {
        if (!m_warned)
            qWarning().noquote() << "wake lock: no session bus; the machine may sleep while a song streams";
        m_warned = true;
        return;
    }
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("Quorvel") << QStringLiteral("A song is streaming to a music player");
    m_asking = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kScreenSaverTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_asking = false;
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            if (!m_warned)
                qWarning().noquote() << "wake lock: the screen saver refused:" << reply.error().message();
            m_warned = true;
            // The cookie is still 0 and nothing is being asked, so the next inhibit() tries again,
            // without a second warning.
            return;
        }
        m_cookie = reply.value();
        if (m_releaseOnAnswer)
            uninhibit();
    });
}

void ScreenSaverWakeLock::uninhibit()
{
    if (m_asking) {
        m_releaseOnAnswer = true;
        return;
    }
    if (m_cookie == 0)
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << m_cookie;
    // Forgotten at once, without waiting for an answer, so a following inhibit() asks for a new
    // hold.
    m_cookie = 0;
    m_bus.asyncCall(call, kScreenSaverTimeoutMs);
}
