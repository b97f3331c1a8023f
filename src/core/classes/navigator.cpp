/*
 * Keeps the route stack and reports each change by signal. navigate() picks push() or
 * replaceAll(); these two refuse unknown routes before touching the stack, and pop() refuses to
 * empty it.
 */
#include "classes/navigator.h"

#include "constants/routes.h"

#include <QDebug>

Navigator::Navigator(QObject *parent) : QObject(parent)
{
    // The stack must never be empty, because current() and arguments() read its last entry
    // unchecked.
    m_stack.append({routes::initial, {}});
}

bool Navigator::known(const QString &route) const
{
    if (routes::all().contains(route))
        return true;
    qWarning().noquote() << "navigator: no route named" << route;
    return false;
}

bool Navigator::navigate(const QString &route, const QVariantMap &arguments)
{
    if (route == routes::building && current() == routes::dashboard)
        return push(route, arguments);
    return replaceAll(route, arguments);
}

bool Navigator::replaceAll(const QString &route, const QVariantMap &arguments)
{
    if (!known(route))
        return false;
    // The stack changes before the signals go out, so a slot that calls current() already sees the
    // new route.
    m_stack = {{route, arguments}};
    emit replacedAll(route, arguments);
    emit stackChanged();
    return true;
}

bool Navigator::push(const QString &route, const QVariantMap &arguments)
{
    if (!known(route))
        return false;
    m_stack.append({route, arguments});
    emit pushed(route, arguments);
    emit stackChanged();
    return true;
}

bool Navigator::pop()
{
    if (m_stack.size() < 2)
        return false;
    m_stack.removeLast();
    emit popped(current());
    emit stackChanged();
    return true;
}

QStringList Navigator::stack() const
{
    QStringList names;
    for (const Entry &e : m_stack)
        names.append(e.route);
    return names;
}

// No signal is emitted, so a connected view would keep showing the old stack.
void Navigator::resetForTesting() { m_stack = {{routes::initial, {}}}; }
