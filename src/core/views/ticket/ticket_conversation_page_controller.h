#pragma once
// The support conversation of one building as a chat: the building's ticket,
// its messages page by page (newest first from the server, shown bottom-up),
// grouped under day badges, attachment downloads into the downloads folder,
// and the answer with picked files. One controller per session (a child of
// it, so it goes with the session's transports and no late reply reaches a
// controller that is gone); it keeps its state between openings of the page.
//
// A building without a ticket shows the empty conversation with its answer
// row, so the first message can open the ticket.

#include "models/ticket/ticket.h"
#include "widgets/keyed_list_model.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Building;
class Session;

struct TicketEntryFile
{
    qint64 id = 0;             // the attachment's id
    qint64 conversationId = 0; // the message that carries it
    QString title;
    bool downloading = false;
};

struct TicketEntry
{
    enum class Kind { Bubble, DateBadge };
    Kind kind = Kind::Bubble;
    qint64 messageId = 0; // the message a bubble shows
    QString text;  // the message, or the badge's day text
    QString time;  // "HH:mm:ss" (bubbles)
    bool own = false;
    QString name;  // the author
    std::vector<TicketEntryFile> files;
};

struct TicketPickedFile
{
    QString path;
    QString name;
    qint64 size = 0;
};

class TicketConversationPageController : public QObject
{
    Q_OBJECT
public:
    // The session's controller, made on first ask.
    static TicketConversationPageController &of(Session &session);

    std::shared_ptr<Building> building;
    std::optional<Ticket> ticket;
    bool loading = false;
    qint64 currentPage = 1;
    qint64 lastPage = 1;
    // Index 0 is the bottom of the list (the newest).
    std::vector<TicketEntry> entries;
    // The entries as the page lists them, brought up to `entries` whenever
    // the controller notifies. A row is keyed by its message (a badge by the
    // message under it), so a reload that shows the same messages changes
    // nothing on screen and a new message is one inserted row.
    enum EntryColumn { EntryKind, EntryText, EntryTime, EntryOwn, EntryName, EntryFiles };
    KeyedListModel &entryList() { return m_entryList; }
    // The rows of `list` in its order: kind "bubble" or "badge", text, time,
    // own, name, files [{id, conversationId, title, downloading}].
    static KeyedListModel::Rows entryRows(const std::vector<TicketEntry> &list);
    QString groupDate;
    QString answerText;
    std::vector<TicketPickedFile> pickedFiles;
    bool sending = false;
    // The first ticket fetch for this building has ended.
    bool ticketChecked = false;

    // Whether the message list is scrolled to one of its ends (the view keeps
    // it current); a short screen is then filled with the next page.
    bool listAtEnd = false;

    // The page shows its conversation (else only a progress indicator): there
    // are entries, or the building turned out to have no ticket yet.
    bool showsConversation() const;

    void setBuilding(std::shared_ptr<Building> newBuilding);
    void initTicket();
    void getTicket(std::function<void()> done = {});
    void getTicketConversations(std::optional<qint64> page = std::nullopt);
    // The page after the current one, when there is one (the list reached its oldest end).
    void loadOlder();
    void parseConversationData(const std::vector<TicketConversation> &messages, bool insertFirst = false,
                               bool isLast = false);
    void addPageOfConversation(const TicketConversation &message, bool own, bool insertFirst, bool isLast);
    void refresh();
    // The push of a new ticket message (installed on the broker transport).
    void onTicketMessage(const QString &topic, const QString &value);

    // Attachments.
    void downloadFile(qint64 conversationId, qint64 fileId);
    void pickFiles(const QStringList &paths);
    void removePickedFile(int index);
    void ticketAnswer();

signals:
    void changed();
    void refreshStarted();      // the refresh icon turns once
    void pickedFilesAdded();    // the row of picked files scrolls to its end

private:
    explicit TicketConversationPageController(Session &session);
    QDateTime now() const;
    qint64 crmId() const;
    TicketEntry bubble(const TicketConversation &message, bool own) const;
    TicketConversationFile *findFile(qint64 conversationId, qint64 fileId);
    void updateFileFlags();
    void notify();
    Session &m_session;
    int m_generation = 0; // replies for an earlier building are dropped
    KeyedListModel m_entryList{{"kind", "text", "time", "own", "name", "files"}};
};
