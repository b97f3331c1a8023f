/*
 * Takes a building from its ticket to a chat list: setBuilding resets the state, getTicket finds
 * the ticket, getTicketConversations reads pages, and parseConversationData turns each message
 * into bubbles and badges in `entries`. The view sees none of this until notify copies `entries`
 * into the row model and emits changed, so a change to the state needs a notify after it. Replies
 * arrive later through callbacks that capture m_generation and give up when it has moved on.
 * `loading` lets one page request run at a time, and groupDate carries the open day group from one
 * page to the next.
 */
#include "views/ticket/ticket_conversation_page_controller.h"

#include "classes/app_localizations.h"
#include "classes/desktop.h"
#include "classes/file_manager/file_manager.h"
#include "classes/public_function.h"
#include "classes/snackbar.h"
#include "constants/json.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"

#include <QDebug>
#include <QFileInfo>

#include <exception>

TicketConversationPageController::TicketConversationPageController(Session &session)
    : QObject(&session), m_session(session)
{
}

TicketConversationPageController &TicketConversationPageController::of(Session &session)
{
    // The constructor parents the new controller to the session, so the next call finds it here
    // and the session deletes it; callers must not.
    auto *controller = session.findChild<TicketConversationPageController *>(QString(), Qt::FindDirectChildrenOnly);
    return controller ? *controller : *new TicketConversationPageController(session);
}

qint64 TicketConversationPageController::crmId() const
{
    // With no signed-in user the id is -1; parseConversationData compares the result with a
    // message's user_id to tell own messages from others.
    const auto &me = m_session.auth().user();
    return me ? me->crmId : -1;
}

void TicketConversationPageController::notify()
{
    // The rows are replaced before the signal, so a slot of changed() that reads entryList()
    // already sees the new state.
    m_entryList.setRows(entryRows(entries));
    emit changed();
}

// Keys come from message ids and not from positions, so they survive a reload. Bubble 7, a badge
// and bubble 5 get the keys "m7", "dm7" and "m5": the badge borrows the key of the row before it,
// which is the message just below it on screen.
KeyedListModel::Rows TicketConversationPageController::entryRows(const std::vector<TicketEntry> &list)
{
    KeyedListModel::Rows rows;
    rows.reserve(qsizetype(list.size()));
    for (const TicketEntry &e : list) {
        QVariantList files;
        for (const TicketEntryFile &f : e.files)
            files.append(QVariantMap{{QStringLiteral("id"), f.id},
                                     {QStringLiteral("conversationId"), f.conversationId},
                                     {QStringLiteral("title"), f.title},
                                     {QStringLiteral("downloading"), f.downloading}});
        const bool bubble = e.kind == TicketEntry::Kind::Bubble;
        // A badge always sits above the bubble of its group's oldest message.
        const QString key = bubble ? QStringLiteral("m") + QString::number(e.messageId)
                                   : QStringLiteral("d") + (rows.isEmpty() ? QString() : rows.constLast().key);
        rows.append({key,
                     {bubble ? QStringLiteral("bubble") : QStringLiteral("badge"), e.text, e.time, e.own, e.name,
                      files}});
    }
    // A message the server lists twice (its pages shifted under a new
    // message) is still shown twice, as before, each under its own key.
    KeyedListModel::makeKeysUnique(rows);
    return rows;
}

QDateTime TicketConversationPageController::now() const
{
    return m_session.clock().now();
}

bool TicketConversationPageController::showsConversation() const
{
    // A ticket with a positive id and no entries yet still counts as loading; id 0 after the check
    // means there is nothing to wait for.
    return !entries.empty() || (ticketChecked && ticket && ticket->id == 0);
}

void TicketConversationPageController::setBuilding(std::shared_ptr<Building> newBuilding)
{
    if (!newBuilding)
        return;
    // The same building handed over again, perhaps as a newer object, keeps its ticket, entries
    // and generation; only the newest page is read again.
    if (building && building->id == newBuilding->id) {
        building = std::move(newBuilding);
        getTicketConversations(1);
        return;
    }
    // Must change before anything else is reset: every reply still under way for the previous
    // building compares its captured number with this one and is dropped.
    ++m_generation;
    building = std::move(newBuilding);
    ticket.reset();
    ticketChecked = false;
    // The dropped page reply returns before it would clear this flag, so it is cleared here; left
    // true, it would make getTicketConversations turn away the new building's first page.
    loading = false;
    currentPage = 1;
    lastPage = 1;
    groupDate.clear();
    entries.clear();
    // Publishes the emptied list now, so the previous building's messages are gone while the new
    // ticket is being fetched.
    notify();
    // The push handler always belongs to the building passed last.
    if (auto *mqtt = dynamic_cast<MQTTServer *>(m_session.links().mqttServer()))
        connect(mqtt, &MQTTServer::ticketMessage, this, &TicketConversationPageController::onTicketMessage,
                Qt::UniqueConnection);
    initTicket();
}

void TicketConversationPageController::initTicket()
{
    const int generation = m_generation;
    // Messages are requested only once the ticket is known, because getTicketConversations returns
    // at once without a positive ticket id.
    getTicket([this, generation] {
        if (generation != m_generation)
            return;
        if (ticket && ticket->id > 0)
            getTicketConversations(1);
        notify();
    });
}

void TicketConversationPageController::getTicket(std::function<void()> done)
{
    // Without a building `done` still runs, synchronously and with `ticket` unchanged, so a caller
    // can't count on a fresh ticket inside it.
    if (!building) {
        if (done)
            done();
        return;
    }
    const int generation = m_generation;
    Ticket::fetch(m_session, building->id, [this, generation, done](const std::optional<Ticket> &fetched,
                                                          std::optional<qint64> authUserId) {
        if (generation != m_generation)
            return;
        // The user's crmId has to be stored before `done` starts loading messages, since
        // parseConversationData reads it to mark the user's own bubbles.
        if (authUserId)
            if (const auto &me = m_session.auth().user())
                me->crmId = int(*authUserId);
        // No ticket, or a reply that cannot be read: a new ticket (id 0).
        ticket = fetched ? *fetched : Ticket();
        ticketChecked = true;
        if (done)
            done();
    });
}

void TicketConversationPageController::getTicketConversations(std::optional<qint64> page)
{
    // Turns away a second request while one is running, and any request for a ticket that has not
    // been opened yet (id 0). The call is dropped, not queued.
    if (loading || !ticket || ticket->id <= 0)
        return;
    // Without an argument the current page is read again; page 1 is the newest one and makes the
    // reply replace the whole list.
    const qint64 requested = page ? *page : currentPage;
    ticket->loading = true;
    notify();
    loading = true;
    const int generation = m_generation;
    ticket->getConversation(m_session, int(requested), [this, generation, requested](
                                                 const std::optional<TicketConversationPage> &reply) {
        // Checked before any member is touched: after a switch of building, `loading` and `ticket`
        // belong to the new building's own request.
        if (generation != m_generation)
            return;
        loading = false;
        if (ticket)
            ticket->loading = false;
        notify();
        if (building)
            building->hasTicketBadge = false;
        // A failed read leaves the entries and page numbers as they were, so the messages already
        // shown stay and the same page can be asked for again.
        if (!reply) {
            notify();
            return;
        }
        currentPage = reply->current_page;
        lastPage = reply->last_page;
        // The old list is dropped only now that a reply is here, not when the request starts, so a
        // refresh doesn't blank the page. groupDate goes with it; otherwise the first message
        // would be compared with the oldest day of the former list.
        if (requested == 1) {
            entries.clear();
            groupDate.clear();
            // The conversation is read again from the newest page: the
            // messages kept so far are replaced, not repeated.
            if (ticket)
                ticket->conversations.clear();
        }
        parseConversationData(reply->data, false, reply->current_page == reply->last_page);
        // Needed although parseConversationData notifies too: it returns early on an empty page,
        // and a list just cleared would then stay on screen.
        notify();
        // `loading` is already false, so this call passes the guard. Pages follow one another
        // until the view reports that the list is no longer at an end or the last page is reached.
        if (listAtEnd && currentPage < lastPage)
            getTicketConversations(currentPage + 1);
    });
}

void TicketConversationPageController::loadOlder()
{
    if (currentPage < lastPage)
        getTicketConversations(currentPage + 1);
}

// Messages must come in the order they are to be added: newest first when appending. With
// insertFirst each one goes to index 0, the bottom of the list.
void TicketConversationPageController::parseConversationData(const std::vector<TicketConversation> &messages,
                                                             bool insertFirst, bool isLast)
{
    if (messages.empty())
        return;
    if (!ticket)
        ticket = Ticket();
    const qint64 me = crmId();
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const TicketConversation &m = messages[i];
        // A ticket that began with id 0 gets its real id here from the first message sent, and
        // from then on paging and the push check accept it.
        ticket->id = m.ticket_id;
        const bool own = me == m.user_id;
        // Only the final message of the final page is the oldest of the conversation; the last one
        // of an earlier page leaves its day group open for the next page.
        const bool last = isLast && i + 1 == messages.size();
        addPageOfConversation(m, own, insertFirst, last);
        if (insertFirst)
            ticket->conversations.insert(ticket->conversations.begin(), m);
        else
            ticket->conversations.push_back(m);
    }
    // The list model follows at once: a page read from anywhere shows.
    notify();
}

TicketEntry TicketConversationPageController::bubble(const TicketConversation &message, bool own) const
{
    TicketEntry e;
    e.kind = TicketEntry::Kind::Bubble;
    e.messageId = message.id;
    e.text = message.message;
    e.time = message.created_at.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
    e.own = own;
    e.name = message.user_name;
    // Entries in the message's file list may be null and are skipped. The two ids copied here are
    // what findFile later uses to get back to the stored file.
    for (const auto &f : message.files)
        if (f)
            e.files.push_back({f->id, f->ticket_conversation_id, f->title, f->downloading});
    return e;
}

void TicketConversationPageController::addPageOfConversation(const TicketConversation &message, bool own,
                                                             bool insertFirst, bool isLast)
{
    // Groups are told apart by this display text, not by the date itself, so messages whose texts
    // are equal share a badge.
    const QString day = PublicFunction::jalaliDateHandller(message.created_at, now(), m_session.language());
    auto badge = [](const QString &text) {
        TicketEntry e;
        e.kind = TicketEntry::Kind::DateBadge;
        e.text = text;
        return e;
    };
    if (insertFirst) {
        if (day != groupDate) {
            entries.insert(entries.begin(), badge(m_session.text("ticketNew")));
            groupDate = day;
        }
        // The bubble goes in after the badge, both at index 0, so it ends up below the badge on
        // screen.
        entries.insert(entries.begin(), bubble(message, own));
    } else if (isLast) {
        // The oldest message closes the conversation with the badge of its
        // own day; when it starts a new day, the group above the newer
        // messages gets its badge first.
        const bool hadGroup = !groupDate.isEmpty();
        if (hadGroup && day != groupDate)
            entries.push_back(badge(groupDate));
        entries.push_back(bubble(message, own));
        if (hadGroup)
            entries.push_back(badge(day));
        groupDate = day;
    } else {
        // A badge is pushed when the day changes, after the last bubble of the finished group,
        // because later indexes are higher on screen. Messages A (Tuesday), B (Monday) and C
        // (Monday, the oldest) give A, badge Tuesday, B, C, badge Monday.
        if (day != groupDate) {
            if (!groupDate.isEmpty())
                entries.push_back(badge(groupDate));
            groupDate = day;
        }
        entries.push_back(bubble(message, own));
    }
}

void TicketConversationPageController::refresh()
{
    emit refreshStarted();
    getTicketConversations(1);
}

void TicketConversationPageController::onTicketMessage(const QString &, const QString &value)
{
    // While an answer is on its way its own reply will insert the message; a reload now could
    // already contain it, and it would then be listed twice.
    if (sending || !ticket)
        return;
    std::optional<Json> data = json::parse(value);
    if (!data || data->is_null() || !data->is_object())
        return;
    auto id = data->find("ticket_id");
    // The id must be a JSON integer: a push with "12" as text is ignored even when the ticket's id
    // is 12.
    if (id == data->end() || !id->is_number_integer() || id->get<qint64>() != ticket->id)
        return;
    refresh();
}

// The result points into the ticket's stored messages and is good only until they are reloaded or
// replaced, so look it up again by id instead of keeping it across a callback. If a message is
// stored twice, the first copy is the one found.
TicketConversationFile *TicketConversationPageController::findFile(qint64 conversationId, qint64 fileId)
{
    if (!ticket)
        return nullptr;
    for (auto &c : ticket->conversations)
        if (c.id == conversationId)
            for (auto &f : c.files)
                if (f && f->id == fileId)
                    return &*f;
    return nullptr;
}

// Bubbles hold copies of the flag, so a change on the stored file has to be carried over here, and
// then published by notify.
void TicketConversationPageController::updateFileFlags()
{
    // Only the buttons change: the list keeps its order and its badges.
    for (auto &e : entries)
        for (auto &f : e.files)
            if (TicketConversationFile *file = findFile(f.conversationId, f.id))
                f.downloading = file->downloading;
}

void TicketConversationPageController::downloadFile(qint64 conversationId, qint64 fileId)
{
    TicketConversationFile *file = findFile(conversationId, fileId);
    if (!file || file->downloading)
        return;
    QString folder;
    // The folder is settled before the file is marked as downloading; if this throws, no flag is
    // left set and the download can be started again.
    try {
        folder = FileManager::getDownloadsPath(m_session.settings());
    } catch (const std::exception &e) {
        qWarning().noquote() << "attachment not downloaded:" << e.what();
        return;
    }
    file->downloading = true;
    updateFileFlags();
    notify();
    const int generation = m_generation;
    FileManager::downloadAndSave(
        m_session, Urls::ticketDownload, file->address, QString::number(file->ticket_conversation_id),
        [this, generation, conversationId, fileId, folder](const std::optional<QString> &saved) {
            if (generation != m_generation)
                return;
            // Looked up afresh, because a refresh during the download may have replaced the file
            // object. The flag is cleared whether or not saving worked.
            if (TicketConversationFile *f = findFile(conversationId, fileId))
                f->downloading = false;
            updateFileFlags();
            notify();
            if (!saved)
                return;
            m_session.snackbar().show(m_session.text("download"), m_session.text("fileDownloaded"));
            m_session.desktop().openFolder(folder);
        },
        folder, false, file->title);
}

void TicketConversationPageController::pickFiles(const QStringList &paths)
{
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isFile())
            continue;
        // The limit itself is already too large: a file of exactly kMaxAttachmentBytes is refused.
        // The other picked files are still taken.
        if (info.size() >= Ticket::kMaxAttachmentBytes) {
            m_session.snackbar().show(info.fileName(), m_session.text("maxUploadSize"));
            continue;
        }
        pickedFiles.push_back({info.absoluteFilePath(), info.fileName(), info.size()});
    }
    emit pickedFilesAdded();
    notify();
}

void TicketConversationPageController::removePickedFile(int index)
{
    // The index comes from outside, and erasing past the end would be undefined behaviour.
    if (index < 0 || index >= int(pickedFiles.size()))
        return;
    pickedFiles.erase(pickedFiles.begin() + index);
    notify();
}

void TicketConversationPageController::ticketAnswer()
{
    // A line break or blank typed after the last word (the key that sent
    // it, say) is no part of the message.
    QString text = answerText;
    // Only the end is trimmed; blanks at the start stay, so "  hi" followed by a line break is
    // sent as "  hi".
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    if (text.trimmed().isEmpty()) {
        m_session.snackbar().show(m_session.text("attention"), m_session.text("answerRequired"));
        return;
    }
    if (!building || sending)
        return;
    sending = true;
    notify();
    QStringList paths;
    for (const auto &f : pickedFiles)
        paths << f.path;
    // Without a ticket the answer goes out on a default one with id 0, which is how a first
    // message opens a ticket.
    const Ticket current = ticket ? *ticket : Ticket();
    const int generation = m_generation;
    current.answer(*building, text, paths,
                   [this, generation](const std::optional<TicketConversation> &sent, const QStringList &) {
                       if (generation != m_generation)
                           return;
                       sending = false;
                       notify();
                       // On failure the text and the picked files stay in place, so the user can
                       // send them again.
                       if (!sent)
                           return;
                       answerText.clear();
                       pickedFiles.clear();
                       // Puts the sent message at the bottom without reloading the page, and takes
                       // over the ticket id it carries.
                       parseConversationData({*sent}, true);
                       notify();
                   });
}
