#pragma once
// Desktop notifications. The client sets them up once at start; the actual
// delivery (the desktop's notification service) is the notifier the
// application gives its session. A session given none records the
// notifications, so the start-up and the tests can see what would have shown.

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class Notifier
{
public:
    // What a click on the notification does (nothing when empty).
    using Action = std::function<void()>;

    struct Shown
    {
        QString title;
        QString body;
        Action onClick;
    };

    virtual ~Notifier() = default;

    // Registers the application with the notification service. `shortcutPolicy`
    // is how the service may create a launcher entry for it ("requireCreate").
    virtual void setUp(const QString &appName, const QString &shortcutPolicy);
    virtual void show(const QString &title, const QString &body, Action onClick = {});

    bool isSetUp() const { return m_setUp; }
    QString appName() const { return m_appName; }
    QString shortcutPolicy() const { return m_shortcutPolicy; }
    const QList<Shown> &shown() const { return m_shown; }

protected:
    bool m_setUp = false;
    QString m_appName;
    QString m_shortcutPolicy;
    QList<Shown> m_shown;
};
