/*
 * Gives the drawer its rows and account details and runs its actions on the session. Only the row
 * names are stored, as refresh() last computed them; the account details are read live from the
 * signed-in user. Each profile action goes to the server first and calls refresh() when its answer
 * comes, which emits changed and makes the views read everything again.
 */
#include "shell/side_menu_model.h"
#include "toolkit/view_session.h"

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "classes/statics.h"
#include "classes/desktop.h"
#include "classes/url_opener.h"
#include "constants/app_config.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "services/profile_service.h"
#include "widgets/side_menu_rules.h"

#include <QPointer>
#include <QUrl>

SideMenuModel::SideMenuModel(QObject *parent) : QObject(parent), m_session(viewSession()) { refresh(); }

// Null while nobody is signed in, so callers check it. The pointer is borrowed from the session's
// auth: fetch it anew for each use and don't keep it across a call that may replace the user.
const User *SideMenuModel::me() const { return m_session.auth().user().get(); }

bool SideMenuModel::touchPanel() const { return m_session.auth().isTP; }
bool SideMenuModel::guest() const { return me() && me()->guest; }
QString SideMenuModel::name() const { return me() ? me()->name : QString(); }
QString SideMenuModel::email() const { return me() ? me()->email : QString(); }
QString SideMenuModel::mobile() const { return me() ? me()->mobile : QString(); }

int SideMenuModel::emailState() const
{
    // No user counts as an empty address that is not verified.
    const User *user = me();
    return int(SideMenuRules::emailState(user ? user->email : QString(), user ? user->email_verified : 0));
}

QString SideMenuModel::appVersion() const { return Statics::appVersion().version; }
QString SideMenuModel::serverVersion() const { return m_session.statics().serverVersion().version; }

QStringList SideMenuModel::headerRows() const
{
    QStringList out;
    for (const QString &r : m_rows)
        if (r == QLatin1String("name") || r == QLatin1String("email"))
            out << r;
    return out;
}

// The rest after the header rows and logout are taken out. A row name the model doesn't know lands
// here, in the order the rules gave.
QStringList SideMenuModel::listRows() const
{
    QStringList out;
    for (const QString &r : m_rows)
        if (r != QLatin1String("name") && r != QLatin1String("email") && r != QLatin1String("logout"))
            out << r;
    return out;
}

void SideMenuModel::refresh()
{
    QStringList rows;
    for (const SideMenuRules::Row r : SideMenuRules::rows(SideMenuRules::factsOfSession(m_session.auth(), m_session.statics(), m_session.store())))
        rows << SideMenuRules::rowName(r);
    m_rows = rows;
    // Emitted even when the rows are the same, because name, e-mail and the other details hang on
    // this signal too.
    emit changed();
}

void SideMenuModel::synchronize()
{
    m_session.snackbar().show(m_session.text("pleaseWait"),
                              m_session.text("deviceDownloadingFromServer"));
    Auth &auth = m_session.auth();
    // The callbacks hold the session and its auth, not this model, so the outcome is still told if
    // the drawer is gone by then.
    Session *session = &m_session;
    // The end is told too, whichever way it went (a run already going counts
    // as not done: that one tells its own end).
    auth.synchronize(
        [&auth, session] {
            session->snackbar().show(session->text("sideMenuSynchronize"), session->text("sideMenuSynchronized"));
            auth.navigateToDashboard();
        },
        [session](bool ok) {
            if (!ok)
                session->snackbar().show(session->text("sideMenuSynchronize"), session->text("sideMenuSyncFailed"));
        });
}

void SideMenuModel::logout() { m_session.auth().logout(); }

void SideMenuModel::rename(const QString &name)
{
    // The answer may come after the drawer has been destroyed; the QPointer is null then and the
    // callback does nothing.
    QPointer<SideMenuModel> self(this);
    ProfileService::editName(m_session, name, [self](bool) {
        if (self)
            self->refresh();
    });
}

void SideMenuModel::registerEmail(const QString &email)
{
    QPointer<SideMenuModel> self(this);
    ProfileService::registerEmail(m_session, email, [self](bool ok) {
        if (!self)
            return;
        // Refreshed before emailRegistered, so a handler of that signal already reads the updated
        // rows and e-mail state. A failed request refreshes too but sends no signal.
        self->refresh();
        if (ok)
            emit self->emailRegistered();
    });
}

void SideMenuModel::verifyEmail(const QString &code)
{
    QPointer<SideMenuModel> self(this);
    ProfileService::verifyEmail(m_session, code, [self](bool) {
        if (self)
            self->refresh();
    });
}

bool SideMenuModel::openDownloadPage()
{
    return UrlOpener::open(m_session.desktop(), QUrl(m_session.settings().downloadPage));
}
