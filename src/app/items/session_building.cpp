/*
 * Scans the signed-in user's buildings from the start on each call and hands back shared ownership
 * of the first match, passing over null entries in the list.
 */
#include "session_building.h"
#include "toolkit/view_session.h"

#include "models/building.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"

std::shared_ptr<Building> sessionBuilding(int buildingId)
{
    return sessionBuilding(viewSession(), buildingId);
}

std::shared_ptr<Building> sessionBuilding(Session &session, int buildingId)
{
    const std::shared_ptr<User> &user = session.auth().user();
    if (!user)
        return nullptr;
    for (const std::shared_ptr<Building> &b : user->buildings)
        if (b && b->id == buildingId)
            return b;
    return nullptr;
}
