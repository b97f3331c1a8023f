#pragma once
// The signed-in user's building of an id. Views hold a building id, not the
// building, so a re-read account (synchronisation) never leaves a view on a
// building the session no longer has.

#include <memory>

class Building;
class Session;

// Null when nobody is signed in or the user has no building of that id.
std::shared_ptr<Building> sessionBuilding(Session &session, int buildingId);
// ... of the newest session.
std::shared_ptr<Building> sessionBuilding(int buildingId);
