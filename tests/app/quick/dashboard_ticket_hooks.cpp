// Stand-ins for the Qt Quick tests of the building list and the ticket page:
// `dashboardFixture` signs a sample account in (no network: no boards, no
// synchronisation, both servers on a closed loopback port) and prepares the
// ticket page of a building that has no ticket yet.

#include "quick_test_hooks.h"

#include "classes/navigator.h"
#include "classes/snackbar.h"
#include "constants/app_config.h"
#include "constants/json.h"
#include "constants/routes.h"
#include "models/building.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "views/ticket/ticket_conversation_page_controller.h"

#include <QFile>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>

#include <algorithm>
#include "support/test_session.h"

namespace {

class DashboardTicketFixture : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The sample account on "/dashboard"; without `withOffice` the account is
    // no user of building 2 (the access warning).
    Q_INVOKABLE bool signInSample(bool withOffice)
    {
        currentSession().settings().mainServer = QStringLiteral("https://127.0.0.1:1");
        currentSession().settings().secondServer = QStringLiteral("https://127.0.0.1:1");
        QFile f(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        auto j = json::parse(QString::fromUtf8(f.readAll()));
        if (!j)
            return false;
        auto user = User::fromJson(*j);
        for (const auto &b : user->buildings) {
            b->device_id = 0; // no board is reached from a test
            if (!withOffice && b->id == 2)
                b->users.erase(std::remove_if(b->users.begin(), b->users.end(),
                                              [&](const auto &u) { return u && u->id == user->id; }),
                               b->users.end());
        }
        currentSession().auth().reset();
        currentSession().auth().setUser(user);
        currentSession().auth().selectedBuildingId = 0;
        currentSession().navigator().resetForTesting();
        currentSession().navigator().replaceAll(routes::dashboard);
        return true;
    }

    // Changes the signed-in account as a synchronisation would: a building
    // renamed, or one gone.
    Q_INVOKABLE bool renameBuilding(int id, const QString &name)
    {
        const auto &me = currentSession().auth().user();
        if (!me)
            return false;
        for (const auto &b : me->buildings)
            if (b && b->id == id) {
                b->name = name;
                return true;
            }
        return false;
    }
    Q_INVOKABLE bool dropBuilding(int id)
    {
        const auto &me = currentSession().auth().user();
        if (!me)
            return false;
        const auto gone = std::remove_if(me->buildings.begin(), me->buildings.end(),
                                         [id](const auto &b) { return b && b->id == id; });
        const bool found = gone != me->buildings.end();
        me->buildings.erase(gone, me->buildings.end());
        return found;
    }

    Q_INVOKABLE int selectedBuildingId() const { return currentSession().auth().selectedBuildingId; }

    // The ticket page as it stands once the first fetch found no ticket.
    Q_INVOKABLE bool prepareWithoutTicket()
    {
        if (!signInSample(true))
            return false;
        auto &ctl = TicketConversationPageController::of(currentSession());
        ctl.answerText.clear();
        ctl.pickedFiles.clear();
        ctl.sending = false;
        ctl.building = currentSession().auth().user()->buildings.front();
        ctl.ticket = Ticket();
        ctl.ticketChecked = true;
        emit ctl.changed();
        currentSession().snackbar().clearShown();
        return true;
    }

    Q_INVOKABLE QString lastSnackbarMessage() const
    {
        const auto &shown = currentSession().snackbar().shown();
        return shown.isEmpty() ? QString() : shown.last().message;
    }
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("dashboardFixture"), new DashboardTicketFixture(engine));
});

} // namespace

#include "dashboard_ticket_hooks.moc"
