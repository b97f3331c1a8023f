/*
 * Links QML to the session's snackbar: its signals are re-emitted unchanged, and show() goes
 * through that snackbar, so a view's own message also returns as `shown`.
 */
#include "toolkit/snackbars.h"
#include "toolkit/view_session.h"

#include "classes/snackbar.h"
#include "services/session.h"

Snackbars::Snackbars(Session &session) : m_session(session)
{
    connect(&session.snackbar(), &Snackbar::messageShown, this, &Snackbars::shown);
    connect(&session.snackbar(), &Snackbar::waitStarted, this, &Snackbars::waiting);
    connect(&session.snackbar(), &Snackbar::waitEnded, this, &Snackbars::ended);
}

// The engine takes ownership of the new object.
Snackbars *Snackbars::create(QQmlEngine *, QJSEngine *) { return new Snackbars(viewSession()); }

void Snackbars::show(const QString &title, const QString &message) { m_session.snackbar().show(title, message); }
