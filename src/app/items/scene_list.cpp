/*
 * Keeps a list of one building's scenes in step with what the building holds, and passes the
 * user's actions on to the session's ScenarioService. The actions return at once with whether the
 * service took the request; the outcome comes later through the service's signals, which the
 * constructor connects. Rows are rebuilt whole from Building::scenarios, on a signal or on the
 * timer.
 */
#include "items/scene_list.h"
#include "toolkit/view_session.h"

#include "classes/navigator.h"
#include "models/building.h"
#include "models/items/touch_panel/touch_panel_config.h"
#include "models/scenario/scenario.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/managers/scenario_service.h"
#include "services/managers/service_manager.h"
#include "services/session.h"

namespace {
enum Column { SceneId, Name };
constexpr int kRedrawMs = 3000;
} // namespace

SceneList::SceneList(QObject *parent) : SceneList(viewSession(), parent) {}

// The service's signals carry the building they concern, so each handler compares ids first;
// without that, a list would react to another building's scenes.
SceneList::SceneList(Session &session, QObject *parent)
    : BuildingBound(session, parent), m_rows({"sceneId", "name"})
{
    // Only the interval is set here; setActive() starts the timer.
    m_timer.setInterval(kRedrawMs);
    connect(&m_timer, &QTimer::timeout, this, &SceneList::redraw);
    ScenarioService &scenes = *session.replies().scenarioService;
    connect(&scenes, &ScenarioService::listed, this, [this](int id) {
        if (id == buildingId())
            redraw();
    });
    // The board does not answer a deletion with the new list: ask for it.
    connect(&scenes, &ScenarioService::deleteRequested, this, [this](int id) {
        if (id == buildingId())
            refresh();
    });
    connect(&scenes, &ScenarioService::editingStarted, this, [this](int id) {
        if (id == buildingId())
            openBuildingPage();
    });
    connect(&scenes, &ScenarioService::loadFailed, this, [this](int id, const QString &sceneId) {
        if (id == buildingId())
            emit editFailed(sceneId);
    });
    connect(&scenes, &ScenarioService::saved, this, [this](int id, const QString &sceneId, const QString &name) {
        if (id != buildingId())
            return;
        // Cleared before saved() goes out, so a handler that saves again is not stopped by the
        // m_saving check in save().
        m_saving = false;
        emit changed();
        emit saved(sceneId, name);
    });
    connect(&scenes, &ScenarioService::saveFailed, this, [this](int id, const QString &sceneId) {
        if (id != buildingId())
            return;
        m_saving = false;
        emit changed();
        emit saveFailed(sceneId);
    });
}

void SceneList::buildingIdSet()
{
    redraw();
    emit changed();
}

bool SceneList::canEdit() const
{
    const std::shared_ptr<Building> b = building();
    if (!b)
        return false;
    if (!session().runsAsPanel())
        return true;
    // A panel with no signed-in account or no tpConfig counts as having no access.
    const std::shared_ptr<User> &me = session().signedInAccount();
    return me && me->tpConfig && me->tpConfig->scenario == TouchPanelScenarioAccess::Enable;
}

bool SceneList::refresh()
{
    const std::shared_ptr<Building> b = building();
    if (!b || !session().replies().scenarioService->requestList(*b))
        return false;
    // Counted only once the service has taken the request.
    ++m_requests;
    emit changed();
    return true;
}

bool SceneList::run(const QString &sceneId)
{
    const std::shared_ptr<Building> b = building();
    return b && session().replies().scenarioService->run(*b, sceneId);
}

bool SceneList::startRecording()
{
    const std::shared_ptr<Building> b = building();
    // canEdit() comes before the service call, so a refused session leaves scene mode untouched.
    if (!b || !canEdit() || !session().replies().scenarioService->startRecording(*b))
        return false;
    openBuildingPage();
    return true;
}

bool SceneList::edit(const QString &sceneId)
{
    // True means only that the read was requested; editingStarted opens the page, loadFailed leads
    // to editFailed().
    const std::shared_ptr<Building> b = building();
    return b && canEdit() && session().replies().scenarioService->editScene(*b, sceneId);
}

bool SceneList::remove(const QString &sceneId)
{
    const std::shared_ptr<Building> b = building();
    return b && canEdit() && session().replies().scenarioService->remove(*b, sceneId);
}

bool SceneList::save(const QString &name)
{
    if (m_saving)
        return true;
    const std::shared_ptr<Building> b = building();
    if (!b || !b->scenarioMode || !session().replies().scenarioService->save(*b, name))
        return false;
    m_saving = true;
    emit changed();
    return true;
}

// With no building the rows stay empty, which clears the list.
void SceneList::redraw()
{
    KeyedListModel::Rows rows;
    if (const std::shared_ptr<Building> b = building()) {
        rows.reserve(qsizetype(b->scenarios.size()));
        for (const Scenario &s : b->scenarios)
            rows.push_back({s.id, {s.id, s.name}});
    }
    // A list from the board may name one scene twice; each still shows.
    KeyedListModel::makeKeysUnique(rows);
    m_rows.setRows(std::move(rows));
}

void SceneList::setActive(bool active)
{
    if (active) {
        // The first tick comes a full 3 s after start(), so the rows are brought up to date now.
        redraw();
        m_timer.start();
    } else {
        m_timer.stop();
    }
}

void SceneList::openBuildingPage()
{
    // The route names no building, so the selection must be in place before the page is opened.
    session().auth().selectedBuildingId = buildingId();
    session().navigator().replaceAll(QStringLiteral("/building"));
}
