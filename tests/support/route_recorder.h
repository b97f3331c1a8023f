#pragma once
// Every route the account service asks the page stack to become, recorded
// while this lives (the navigator still follows them).

#include "services/auth.h"

#include <QObject>
#include <QStringList>
#include "services/session.h"
#include "support/test_session.h"

class RouteRecorder : public QObject
{
public:
    explicit RouteRecorder(QStringList &into, Auth &auth = currentSession().auth())
    {
        connect(&auth, &Auth::routeWanted, this, [&into](const QString &route) { into << route; });
    }
};
