/*
 * Puts the session's ticket conversation controller before the views. State is read from the
 * controller at each call and actions are handed to it, so the page and C++ code of the session
 * work on the same conversation. The controller's signals are forwarded as the page's own, and
 * changed makes the bindings read again.
 */
#include "shell/ticket_page.h"
#include "toolkit/view_session.h"
#include "items/session_building.h"

#include "classes/desktop.h"
#include "widgets/link_rules.h"
#include "models/building.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "views/ticket/ticket_conversation_page_controller.h"

#include <QUrl>
#include <QVariantMap>

TicketPage::TicketPage(Session &session)
    : m_session(session), m_controller(TicketConversationPageController::of(session))
{
    connect(&ctl(), &TicketConversationPageController::changed, this, &TicketPage::changed);
    connect(&ctl(), &TicketConversationPageController::refreshStarted, this, &TicketPage::refreshStarted);
    connect(&ctl(), &TicketConversationPageController::pickedFilesAdded, this, &TicketPage::pickedFilesAdded);
}

TicketPage *TicketPage::create(QQmlEngine *, QJSEngine *) { return new TicketPage(viewSession()); }

QString TicketPage::buildingName() const { return ctl().building ? ctl().building->name : QString(); }

KeyedListModel *TicketPage::entries() const { return &ctl().entryList(); }

bool TicketPage::showsConversation() const { return ctl().showsConversation(); }
// Id 0 means no ticket only once the check has finished; until then this stays false.
bool TicketPage::noTicketYet() const { return ctl().ticketChecked && ctl().ticket && ctl().ticket->id == 0; }
// A ticket not yet there counts as loading.
bool TicketPage::loading() const { return !ctl().ticket || ctl().ticket->loading; }
bool TicketPage::sending() const { return ctl().sending; }
QString TicketPage::answerText() const { return ctl().answerText; }

void TicketPage::setAnswerText(const QString &text)
{
    // Stops the loop when a text field is bound both ways to this property. The controller's field
    // is assigned directly, so the signal has to be sent from here.
    if (ctl().answerText == text)
        return;
    ctl().answerText = text;
    emit changed();
}

QStringList TicketPage::pickedFiles() const
{
    QStringList names;
    for (const auto &f : ctl().pickedFiles)
        names << f.name;
    return names;
}

bool TicketPage::openFor(int buildingId) { return openIn(m_session, buildingId); }

bool TicketPage::openIn(Session &session, int buildingId)
{
    const auto b = sessionBuilding(session, buildingId);
    // An unknown building leaves the controller on the one it had.
    if (!b)
        return false;
    TicketConversationPageController::of(session).setBuilding(b);
    return true;
}

void TicketPage::refresh() { ctl().refresh(); }
void TicketPage::loadOlder() { ctl().loadOlder(); }
void TicketPage::download(qint64 conversationId, qint64 fileId) { ctl().downloadFile(conversationId, fileId); }

void TicketPage::pickFiles(const QVariantList &files)
{
    QStringList paths;
    for (const QVariant &v : files) {
        const QUrl url = v.toUrl();
        paths << (url.isLocalFile() ? url.toLocalFile() : v.toString());
    }
    ctl().pickFiles(paths);
}

void TicketPage::removePickedFile(int index) { ctl().removePickedFile(index); }
void TicketPage::send() { ctl().ticketAnswer(); }

bool TicketPage::openLink(const QString &url) { return LinkRules::open(m_session.desktop(), url); }
