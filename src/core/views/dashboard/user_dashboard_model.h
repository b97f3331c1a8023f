#pragma once
// The building list's logic without its views: the rows the tiles show, the
// number of grid columns for a window width, whether the signed-in user may
// open a building, and the background work that runs each time the list
// opens (board logins, the server-message check, the first synchronisation,
// the support-staff access time).

#include "constants/status_tone.h"

#include <QString>

#include <functional>
#include <vector>

enum class Language;

class Building;
class QObject;
class Session;
class User;

struct DashboardBuildingRow
{
    int id = 0;
    QString name;
    bool hasDevice = false;   // the building has a main board
    int connectionMode = 3;   // ConnectionMode of the main board (NotConnected without one)
    int connType = 0;         // the main board's connection type (3: mobile network)
    bool hasTicketBadge = false;
    QString manager;          // first administrator's name, or the "unknown" text
    QString serial;           // the main board's uid; "" without one
    bool showStatus = false;  // the status is other than "active"
    QString statusText;
    StatusTone statusTone = StatusTone::Stopped;
    bool canOpen = false;
    int unusableKeys = 0;     // boards of the building whose key cannot be built
};

class UserDashboardModel
{
public:
    // Columns of the grid: 1 below 600 (then a plain list), 2 below 1000,
    // 3 up to 1400 inclusive, 4 above.
    static int widthCalculator(double width);
    static bool usesList(double width) { return width < 600; }

    // One row per building of the session's signed-in user, in the account's order.
    static std::vector<DashboardBuildingRow> getBuildings(Session &session);
    // `me`: the signed-in user (null: nobody, and the building cannot be opened).
    static DashboardBuildingRow row(const Building &building, const User *me, Language language);

    // The user is one of the building's users, or its support staff.
    static bool canOpen(const Building &building, const User &user);

    // A tap on a tile: false (the caller shows the access warning, nothing
    // changes) when the user may not open it; otherwise selects the building
    // and puts "/building" over the list.
    static bool chooseBuilding(Session &session, int buildingId);
};

class DashboardPageController
{
public:
    // The work of each opening of the list `page`. `openMessages` opens the
    // server messages dialog (2 s later, unless the page is gone by then,
    // when there is an unhidden message and no messages dialog of the session
    // has closed: MessageDialogMemory).
    static void initState(Session &session, const QObject *page, std::function<void()> openMessages);

    // The reply of the access-time query of one building.
    static void handleEmployeeAccessReply(Session &session, int buildingId, const QString &replyText);
};
