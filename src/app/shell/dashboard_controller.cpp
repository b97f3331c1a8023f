/*
 * Turns the session's buildings into rows of a keyed list model and passes the account's values
 * and the page's choices through to the session. The constructor fills the list and ties it to the
 * boards' change signal, so refresh runs on each such change as well as from start. Every getter
 * reads the session afresh; the controller itself keeps only the rows and the started flag.
 */
#include "shell/dashboard_controller.h"
#include "toolkit/view_session.h"

#include "models/knx_device_controller.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "views/dashboard/user_dashboard_model.h"
#include "widgets/message_dialog_state.h"

#include <QPointer>

#include <algorithm>

DashboardController::DashboardController(QObject *parent)
    : QObject(parent), m_session(viewSession()),
      m_buildings({"buildingId", "name", "hasDevice", "hasTicketBadge", "manager", "serial", "showStatus",
                   "statusText", "statusTone", "canOpen", "unusableKeys"})
{
    refresh();
    connect(&viewSession().boards(), &KnxDeviceController::boardsChanged, this,
            &DashboardController::refresh);
}

DashboardController::~DashboardController() = default;

int DashboardController::unreadMessages() const
{
    const auto &me = m_session.auth().user();
    int n = 0;
    // Hidden messages add nothing: three messages with one hidden give 2, and no user gives 0.
    if (me)
        for (const auto &m : me->messages)
            n += m.hide ? 0 : 1;
    return n;
}

bool DashboardController::isTP() const { return m_session.auth().isTP; }
bool DashboardController::tpSynced() const { return m_session.auth().tpSynced; }

QString DashboardController::userName() const
{
    const auto &me = m_session.auth().user();
    return me ? me->name : QString();
}

int DashboardController::columnsFor(qreal width) const { return UserDashboardModel::widthCalculator(width); }
bool DashboardController::usesList(qreal width) const { return UserDashboardModel::usesList(width); }

bool DashboardController::choose(int buildingId) { return UserDashboardModel::chooseBuilding(m_session, buildingId); }

void DashboardController::refresh()
{
    KeyedListModel::Rows rows;
    // The values stand in the order of the role names given in the constructor; a new role needs
    // its place in both lists.
    for (const DashboardBuildingRow &r : UserDashboardModel::getBuildings(m_session))
        rows.append({QString::number(r.id),
                     {r.id, r.name, r.hasDevice, r.hasTicketBadge, r.manager, r.serial, r.showStatus, r.statusText,
                      int(r.statusTone), r.canOpen, r.unusableKeys}});
    // Done before the comparison, so that keys are compared in the form in which the model was
    // given them.
    KeyedListModel::makeKeysUnique(rows);
    const KeyedListModel::Rows &shown = m_buildings.rows();
    const bool same = std::equal(rows.cbegin(), rows.cend(), shown.cbegin(), shown.cend(),
                                 [](const KeyedListModel::Row &a, const KeyedListModel::Row &b) {
                                     return a.key == b.key && a.values == b.values;
                                 });
    // An unchanged list leaves the model alone and emits nothing.
    if (same)
        return;
    m_buildings.setRows(std::move(rows));
    emit buildingsChanged();
}

void DashboardController::start()
{
    if (m_started)
        return;
    // Set before initState, so a call that comes back in during it returns at once.
    m_started = true;
    DashboardPageController::initState(m_session, this, [this] { emit openMessages(); });
    refresh();
}

void DashboardController::messagesClosed() { MessageDialogMemory::of(m_session).closedOnce = true; }
