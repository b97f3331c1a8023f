/*
 * Maps Qt's application state to its console text; hidden, like a value outside the enumeration,
 * leaves the switch and gives an empty string.
 */
#include "classes/lifecycle_manager/io_life_cycle.h"

namespace lifecycle {

QString stateText(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return QStringLiteral("app in resumed");
    case Qt::ApplicationInactive:
        return QStringLiteral("app in inactive");
    case Qt::ApplicationSuspended:
        return QStringLiteral("app in paused");
    case Qt::ApplicationHidden:
        break;
    }
    return QString();
}

} // namespace lifecycle
