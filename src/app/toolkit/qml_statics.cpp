/*
 * Gives the views two version strings; the server's is read from the session's statics again on
 * every call.
 */
#include "toolkit/qml_statics.h"

#include "classes/statics.h"

#include "toolkit/view_session.h"
#include "services/session.h"

QmlStatics *QmlStatics::create(QQmlEngine *, QJSEngine *) { return new QmlStatics(viewSession()); }

QString QmlStatics::appVersion() const { return Statics::appVersion().version; }

QString QmlStatics::serverVersion() const { return m_session.statics().serverVersion().version; }
