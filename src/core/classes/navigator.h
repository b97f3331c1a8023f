#pragma once
// The page stack of the client, by route name, reachable from any code
// (services, timers, reply handlers) without a view. The views mirror it.
//
// Navigation replaces the whole stack (the new route becomes the only one)
// everywhere but when a building is opened from the building list: "/building"
// is then pushed over "/dashboard" so going back returns to the list.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class Navigator : public QObject
{
    Q_OBJECT
public:
    struct Entry
    {
        QString route;
        QVariantMap arguments; // route parameters, e.g. {"guest": linkId} for "/"
    };

    explicit Navigator(QObject *parent = nullptr);

    // The usual way to go somewhere: applies the rule above.
    bool navigate(const QString &route, const QVariantMap &arguments = {});
    // The new route becomes the only one.
    bool replaceAll(const QString &route, const QVariantMap &arguments = {});
    // The new route goes on top of the current one.
    bool push(const QString &route, const QVariantMap &arguments = {});
    // Back to the route below; false (nothing changes) when there is none.
    bool pop();

    QString current() const { return m_stack.last().route; }
    QVariantMap arguments() const { return m_stack.last().arguments; }
    QStringList stack() const;
    int depth() const { return int(m_stack.size()); }

    // Back to the single initial route "/" without telling anyone (tests).
    void resetForTesting();

signals:
    // What the views do to follow: replace everything, push one, pop one.
    void replacedAll(const QString &route, const QVariantMap &arguments);
    void pushed(const QString &route, const QVariantMap &arguments);
    void popped(const QString &route);
    // After any change.
    void stackChanged();

private:
    bool known(const QString &route) const;
    QList<Entry> m_stack;
};
