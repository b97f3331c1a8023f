/*
 * The shorter constructors delegate down to the last one, with id 0 as the starting value, and
 * nothing here caches a building.
 */
#include "items/building_bound.h"
#include "items/session_building.h"
#include "toolkit/view_session.h"

BuildingBound::BuildingBound(QObject *parent) : BuildingBound(viewSession(), parent) {}

BuildingBound::BuildingBound(Session &session, QObject *parent) : BuildingBound(session, 0, parent) {}

BuildingBound::BuildingBound(Session &session, int buildingId, QObject *parent)
    : QObject(parent), m_session(session), m_buildingId(buildingId)
{
}

void BuildingBound::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    m_buildingId = id;
    // The hook runs before the signal, so its handlers find the derived view already reloaded.
    buildingIdSet();
    emit buildingIdChanged();
}

std::shared_ptr<Building> BuildingBound::building() const { return sessionBuilding(m_session, m_buildingId); }
