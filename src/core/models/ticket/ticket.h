#pragma once
// A building's support conversation with the vendor, kept on the second REST
// server: the ticket, its messages and their attachments, and the calls that
// read and write them. A record whose required key is missing or of another
// type cannot be read (JsonReadError); the caller fails the whole reply.

#include "constants/json.h"
#include "models/user_catalogues.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class AccountServices;
class Building;

class TicketConversationFile
{
public:
    qint64 id = 0;
    qint64 ticket_conversation_id = 0;
    QString title;   // the name shown to the user
    QString address; // the server's name of the stored file
    bool downloading = false;

    static TicketConversationFile fromJson(const Json &j);
    Json toJson() const; // "id", "ticket_conversation_id", "title", "address"

    // Where the attachment is saved in `folder`: the base name of the title
    // (of the address when the title has none), checked to stay inside the
    // folder. Empty when no safe name remains.
    QString localPath(const QString &folder) const;
    // Fetches the file for the account and writes it to localPath(folder);
    // `done` gets the path written, or nullopt. The record must outlive the
    // call (the conversation page keeps its messages while a download runs).
    void download(AccountServices &account, const QString &folder,
                  std::function<void(const std::optional<QString> &path)> done);
};

class TicketConversation
{
public:
    qint64 id = 0;
    qint64 ticket_id = 0;
    qint64 user_id = 0; // the author
    QString user_name;
    QString message;
    QDateTime created_at;
    std::vector<std::optional<TicketConversationFile>> files; // a null entry stays null

    static TicketConversation fromJson(const Json &j);
    // "id", "ticket_id", "user_id", "message", "user_name", "date_time", "ticketConversationFiles".
    Json toJson() const;
};

// One page of messages: page 1 holds the newest, newest first.
struct TicketConversationPage
{
    int current_page = 0;
    int last_page = 0;
    std::vector<TicketConversation> data;
};

class Ticket
{
public:
    // Attachments of this size or more are never sent.
    static constexpr qint64 kMaxAttachmentBytes = 8388608;

    qint64 id = 0; // 0: the building has no ticket yet
    qint64 user_id = 0;
    qint64 building_id = 0;
    QString building_name;
    QString user_name;
    QString mobile;
    QString title;
    QString status;  // the CRM name of "enum_status"; "" when unknown
    QString section; // likewise for "enum_section"
    std::optional<QDateTime> updated_at;
    bool can_send_sms = false;
    std::vector<TicketConversation> conversations;
    bool loading = false;

    // `crm` names the status and section (the server's enumerations).
    static Ticket fromJson(const Json &j, const std::vector<CrmInfo> &crm);
    // Throws JsonReadError for a ticket without update time.
    Json toJson() const;

    // Whether a file may be attached (exists and is smaller than the limit).
    static bool attachable(const QString &path);

    // ----- Calls -----
    // The building's ticket (a new one with id 0 when it has none). `authUserId`
    // is the user's id in the support system when the reply names it.
    using TicketDone = std::function<void(const std::optional<Ticket> &ticket,
                                          std::optional<qint64> authUserId)>;
    // The status and section are named by the session's enumerations as they
    // are when the reply comes.
    static void fetch(AccountServices &session, int buildingId, TicketDone done);
    // One page of messages of this ticket, asked for the account.
    void getConversation(AccountServices &account, int page,
                         std::function<void(const std::optional<TicketConversationPage> &page)> done) const;
    // Sends an answer for the building's account with the attachable files
    // among `paths` (the others are listed in `refused`); `done` gets the
    // stored message, or nullopt (at once when the building has no account).
    void answer(const Building &building, const QString &message, const QStringList &paths,
                std::function<void(const std::optional<TicketConversation> &sent,
                                   const QStringList &refused)> done) const;
};
