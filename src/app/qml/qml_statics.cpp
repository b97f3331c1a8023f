/*
 * Passes the version strings held by Statics to QML through one process-wide object; serverVersion
 * is read afresh on each call, so bindings pick up a new one when notifyServerVersion() announces
 * it.
 */
#include "qml/qml_statics.h"

#include "classes/statics.h"

#include <QQmlEngine>

QmlStatics *QmlStatics::instance()
{
    static QmlStatics *statics = new QmlStatics(); // lives until the process ends
    return statics;
}

QmlStatics *QmlStatics::create(QQmlEngine *, QJSEngine *)
{
    QmlStatics *statics = instance();
    QQmlEngine::setObjectOwnership(statics, QQmlEngine::CppOwnership);
    return statics;
}

QString QmlStatics::appVersion() const { return Statics::appVersion().version; }

QString QmlStatics::serverVersion() const { return Statics::instance().serverVersion().version; }
