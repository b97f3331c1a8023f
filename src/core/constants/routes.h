#pragma once
// The named routes of the client, in the order of the route table.

#include <QString>
#include <QStringList>

namespace routes {

inline const QString splash = QStringLiteral("/");
inline const QString dashboard = QStringLiteral("/dashboard");
inline const QString building = QStringLiteral("/building");
inline const QString update = QStringLiteral("/update");
inline const QString checkPhone = QStringLiteral("/checkPhone");
inline const QString guestWaiting = QStringLiteral("/guestWaiting");
inline const QString guestExpired = QStringLiteral("/guestExpired");
inline const QString tpRegistration = QStringLiteral("/tpRegistration");
// The building-structure editor of Auth::selectedBuildingId, pushed over the building settings.
inline const QString buildingManager = QStringLiteral("/buildingManager");
// The music page of a building's zone, pushed over the building page
// (arguments "buildingId" and, for a tapped zone, "itemId").
inline const QString musicPlayer = QStringLiteral("/musicPlayer");

inline const QString initial = splash;

// Every route, in table order.
inline QStringList all()
{
    return {splash, dashboard, building, update, checkPhone, guestWaiting, guestExpired, tpRegistration, buildingManager,
            musicPlayer};
}

} // namespace routes
