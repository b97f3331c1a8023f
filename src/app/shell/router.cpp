/*
 * Serves the views as their window onto the session's Navigator and maps each route to its QML
 * page. Calls and property reads pass straight through to the navigator, so the router keeps no
 * route state of its own. The answers come back as signals: the three page moves arrive queued,
 * while the stack change is passed on directly. The page lookups share one static table, and a
 * route missing from it gives an empty string.
 */
#include "shell/router.h"
#include "toolkit/view_parts.h"
#include "toolkit/view_session.h"

#include "classes/navigator.h"
#include "constants/routes.h"
#include "services/session.h"

#include <QHash>
#include <QQmlEngine>

namespace {
struct Page
{
    const char *name;
    const char *file;
};

// The table is built on the first call and shared by every router. It holds plain literals, so the
// pointers in a Page stay valid for the whole run.
const QHash<QString, Page> &pages()
{
    static const QHash<QString, Page> table = {
        {routes::splash, {"SplashPage", "views/splash_page/SplashPage.qml"}},
        {routes::dashboard, {"DashboardPage", "views/dashboard_page/DashboardPage.qml"}},
        {routes::building, {"BuildingPage", "building/BuildingPage.qml"}},
        {routes::update, {"UpdatePage", "views/update_page/UpdatePage.qml"}},
        {routes::checkPhone, {"CheckPhonePage", "views/check_phone_page/CheckPhonePage.qml"}},
        {routes::guestWaiting, {"GuestWaitingPage", "views/guest/GuestWaitingPage.qml"}},
        {routes::guestExpired, {"GuestExpirePage", "views/guest/GuestExpirePage.qml"}},
        {routes::tpRegistration,
         {"TouchPanelRegistrationPage", "views/touch_panel/TouchPanelRegistrationPage.qml"}},
        {routes::buildingManager,
         {"BuildingManagerPage", "building/building_management/BuildingManagerPage.qml"}},
        {routes::musicPlayer,
         {"MusicPlayerPage", "items/music_player/music_player_page/MusicPlayerPage.qml"}},
    };
    return table;
}
} // namespace

Router::Router(Navigator &nav) : m_navigator(nav)
{
    // The page stack follows a navigation on the next turn of the event loop,
    // never inside the call that navigated: a sign-in navigates first and then
    // finishes its own work (the splash starts the board link after the
    // restore), and the new page's first requests must find that work done.
    connect(&nav, &Navigator::replacedAll, this, &Router::replacedAll, Qt::QueuedConnection);
    connect(&nav, &Navigator::pushed, this, &Router::pushed, Qt::QueuedConnection);
    connect(&nav, &Navigator::popped, this, &Router::popped, Qt::QueuedConnection);
    // Not queued, unlike the three above: bindings on current, arguments, stack and depth re-read
    // the navigator as it changes. They can therefore show the new route before the page signal
    // has been delivered.
    connect(&nav, &Navigator::stackChanged, this, &Router::stackChanged);
}

Router *Router::create(QQmlEngine *, QJSEngine *)
{
    Router *router = &ViewParts::of(viewSession()).router();
    // The router belongs to the session's ViewParts. Without this mark the engine would take
    // ownership of the object its singleton factory returns and delete it along with itself.
    QQmlEngine::setObjectOwnership(router, QQmlEngine::CppOwnership);
    return router;
}

QStringList Router::routes() const { return routes::all(); }
QString Router::initialRoute() const { return routes::initial; }
QString Router::current() const { return navigator().current(); }
QVariantMap Router::arguments() const { return navigator().arguments(); }
QStringList Router::stack() const { return navigator().stack(); }
int Router::depth() const { return navigator().depth(); }

bool Router::navigate(const QString &route, const QVariantMap &arguments)
{
    return navigator().navigate(route, arguments);
}

bool Router::replaceAll(const QString &route, const QVariantMap &arguments)
{
    return navigator().replaceAll(route, arguments);
}

bool Router::push(const QString &route, const QVariantMap &arguments)
{
    return navigator().push(route, arguments);
}

bool Router::pop() { return navigator().pop(); }

QString Router::pageName(const QString &route) const
{
    const auto it = pages().constFind(route);
    return it == pages().constEnd() ? QString() : QString::fromLatin1(it->name);
}

QString Router::pageFile(const QString &route) const
{
    const auto it = pages().constFind(route);
    return it == pages().constEnd() ? QString() : QString::fromLatin1(it->file);
}

QString Router::pageUrl(const QString &route) const
{
    const QString file = pageFile(route);
    // The empty check keeps an unknown route from becoming the bare prefix, which a caller testing
    // for "" would take for a page.
    return file.isEmpty() ? QString() : QStringLiteral("qrc:/Quorvel/") + file;
}

Router &ViewParts::router()
{
    return upper<Router>([this] { return new Router(m_session.navigator()); });
}
