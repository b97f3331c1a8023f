/*
 * Builds the building list's rows from the signed-in user's account, opens a chosen building and
 * runs the background work of each list opening. Rows are filled from the buildings at the time of
 * the call, so a later change shows only in rows built again. The opening work starts several
 * independent steps, and the later callbacks ask the session for its user again instead of keeping
 * the one they started with. An access-time reply can take a building out of the account, which is
 * then saved before the list's route is replaced.
 */
#include "views/dashboard/user_dashboard_model.h"

#include "classes/app_localizations.h"
#include "classes/navigator.h"
#include "classes/clock.h"
#include "constants/json.h"
#include "constants/routes.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/communications/command.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "widgets/message_dialog_state.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

#include <exception>

namespace {
// Counts direct membership only. Support staff are tested apart through isEmployee, because
// canOpen accepts either while the access-time steps must tell the two apart.
bool isBuildingUser(const Building &building, int userId)
{
    for (const auto &u : building.users)
        if (u && u->id == userId)
            return true;
    return false;
}

// Hands back a shared pointer of its own, so the caller's building stays alive even after it is
// erased from the user's list. Null when no entry has the id.
std::shared_ptr<Building> buildingById(const User &user, int id)
{
    for (const auto &b : user.buildings)
        if (b && b->id == id)
            return b;
    return nullptr;
}
} // namespace

int UserDashboardModel::widthCalculator(double width)
{
    if (width < 600)
        return 1;
    // The limits belong to the wider layout here but to the narrower one at 1400: a width of 1000
    // gives 3 columns, and so does 1400.
    if (width < 1000)
        return 2;
    if (width <= 1400)
        return 3;
    return 4;
}

bool UserDashboardModel::canOpen(const Building &building, const User &user)
{
    return isBuildingUser(building, user.id) || building.isEmployee(&user);
}

DashboardBuildingRow UserDashboardModel::row(const Building &building, const User *me, Language language)
{
    DashboardBuildingRow r;
    r.id = building.id;
    r.name = building.name;
    r.hasTicketBadge = building.hasTicketBadge;
    r.manager = AppLocalizations::text("unknown", language);
    // The first administrator in the building's order wins; without one the "unknown" text set
    // above stays.
    for (const auto &u : building.users)
        if (u && u->isAdmin) {
            r.manager = u->name;
            break;
        }
    if (auto device = building.getDevice()) {
        r.hasDevice = true;
        r.connectionMode = int(device->connectionMode());
        r.connType = device->connType;
        r.serial = device->uid;
    } else {
        r.connectionMode = int(ConnectionMode::NotConnected);
    }
    // Counts over all boards, not just the main board read above, so a row can report unusable
    // keys there too.
    for (const auto &device : building.devices)
        if (device && !device->keyUsable())
            ++r.unusableKeys;
    // For an active building the status text and tone keep the row's defaults, so they mean
    // something only when showStatus is set.
    r.showStatus = building.status != QLatin1String("active");
    if (r.showStatus) {
        r.statusText = building.getStatusString(language);
        r.statusTone = building.statusTone();
    }
    // The null test must come first, since canOpen takes the user by reference.
    r.canOpen = me && canOpen(building, *me);
    return r;
}

std::vector<DashboardBuildingRow> UserDashboardModel::getBuildings(Session &session)
{
    std::vector<DashboardBuildingRow> rows;
    const auto &me = session.auth().user();
    if (!me)
        return rows;
    for (const auto &b : me->buildings)
        if (b)
            rows.push_back(row(*b, me.get(), session.language()));
    return rows;
}

bool UserDashboardModel::chooseBuilding(Session &session, int buildingId)
{
    const auto &me = session.auth().user();
    if (!me)
        return false;
    // Looked up and checked again rather than trusting the tile's row, which may be older than the
    // account.
    auto building = buildingById(*me, buildingId);
    if (!building || !canOpen(*building, *me))
        return false;
    // Set before navigating, so the selection is already in place when the building route opens.
    session.auth().selectedBuildingId = buildingId;
    session.navigator().navigate(routes::building);
    return true;
}

void DashboardPageController::initState(Session &session, const QObject *page, std::function<void()> openMessages)
{
    Auth &auth = session.auth();
    // Copies the pointer, which keeps this user alive through all the steps below even if one of
    // them replaces the session's user.
    const auto me = auth.user();
    if (!me)
        return;
    // 2. The local login to each building's main board (throttled by the board).
    for (const auto &b : me->buildings) {
        // The try sits inside the loop, so one board's failure skips that board and the others
        // still get their login.
        try {
            if (auto device = b ? b->getDevice() : nullptr)
                device->sendLogin();
        } catch (const std::exception &e) {
            qWarning().noquote() << "board login skipped:" << e.what();
        }
    }
    // 3. The server messages, 2 s later, unless the page has gone by then.
    // (A page of the session goes before its session does.)
    if (page)
        session.clock().after(2000, page, [&session, openMessages] {
            // Tested when the delay ends, not when it starts, so a messages dialog closed during
            // those two seconds counts as well.
            if (MessageDialogMemory::of(session).closedOnce)
                return;
            const auto user = session.auth().user();
            if (!user)
                return;
            for (const auto &m : user->messages)
                if (!m.hide) {
                    if (openMessages)
                        openMessages();
                    // The first unhidden message ends the search: three of them still open one
                    // dialog.
                    return;
                }
        });
    // 4. The first synchronisation after installation.
    if (auth.forceSync())
        auth.synchronize([session = QPointer<Session>(&session)] {
            if (session)
                session->auth().replaceRoute(routes::dashboard);
        });
    // 5. The remaining access time of buildings the user reaches only as support staff.
    for (const auto &b : me->buildings) {
        if (!b || !b->isEmployee(me.get()) || isBuildingUser(*b, me->id))
            continue;
        // The reply handler gets the id, not the building, and looks it up in the account as it
        // stands when the reply arrives.
        const int id = b->id;
        // The reply may come after the session has gone; then it has no one to tell.
        auto api = ApiManager::create(session, &session, Urls::getEmployeeAccessTime, true,
                                      Json{{"building_id", std::to_string(id)}});
        api->connect([id, &session](const QString &text) { handleEmployeeAccessReply(session, id, text); });
    }
}

void DashboardPageController::handleEmployeeAccessReply(Session &session, int buildingId, const QString &replyText)
{
    try {
        std::optional<Json> reply = json::parse(replyText);
        // Anything but an "ok" object leaves the account untouched, so a failed query never
        // removes a building.
        if (!reply || !reply->is_object() || json::optString(*reply, "msg") != QLatin1String("ok"))
            return;
        const auto me = session.auth().user();
        if (!me)
            return;
        auto building = buildingById(*me, buildingId);
        if (!building)
            return;
        building->employeeMinutes = json::optInt(*reply, "minutes");
        // Membership is tested again because the account may have changed since the query. With 0
        // minutes a support-only user loses the building, while one of its users keeps it; with 1
        // minute it stays for both.
        if (building->employeeMinutes < 1 && !isBuildingUser(*building, me->id)) {
            auto &list = me->buildings;
            // Safe to compare against while the entries shift, as `building` is a separate pointer
            // and not a reference into the list.
            list.erase(std::remove(list.begin(), list.end(), building), list.end());
            session.auth().save();
            session.auth().replaceRoute(routes::dashboard);
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "access time reply ignored:" << e.what();
    }
}
