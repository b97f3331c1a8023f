#include "services/auth.h"

#include "models/user.h"
#include "services/signed_in_user.h"

#include <QDebug>

Auth &Auth::instance()
{
    static Auth auth;
    return auth;
}

void Auth::setUser(std::shared_ptr<User> user)
{
    m_user = std::move(user);
    if (m_user)
        SignedInUser::set(m_user->id);
    else
        SignedInUser::clear();
}

void Auth::synchronize(std::function<void()> onDone)
{
    if (synchronizeHandler)
        synchronizeHandler(std::move(onDone));
    else
        qInfo() << "account synchronisation is not available";
}

void Auth::logout()
{
    if (logoutHandler)
        logoutHandler();
    else
        qInfo() << "sign-out requested";
}

void Auth::replaceRoute(const QString &route)
{
    if (routeHandler)
        routeHandler(route);
    else
        qInfo().noquote() << "route requested:" << route;
}

void Auth::reset()
{
    setUser(nullptr);
    isTP = false;
    synchronizeHandler = {};
    logoutHandler = {};
    routeHandler = {};
}
