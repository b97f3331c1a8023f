#pragma once
// The console line printed on every change of the application's lifecycle
// state. The desktop's states map onto the four the client reports.

#include <QString>
#include <QtCore/qnamespace.h>

namespace lifecycle {

// "app in resumed" (active), "app in inactive", "app in paused" (suspended);
// "" for hidden, which prints nothing.
QString stateText(Qt::ApplicationState state);
// Printed once when the application is about to end.
inline QString detachedText() { return QStringLiteral("app in detached"); }

} // namespace lifecycle
