/*
 * Reads support tickets, messages and attachments from server replies and runs the calls that
 * fetch, list, answer and download them. Each call goes through ApiManager and reports to its done
 * callback, if one was given, with nullopt for a failure. Ticket::fetch yields a ticket with id 0
 * when the reply lists none, and Ticket::answer uses that id to choose between naming the ticket
 * and naming the building. File names from the server pass through baseName before they become a
 * local path or a request segment.
 */
#include "models/ticket/ticket.h"

#include "models/account_services.h"
#include "models/api/api_manager.h"
#include "models/building.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>

namespace {
// The layout toJson writes and the first one lenientDateTime tries; it carries no time zone.
const QString kDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Tries the plain layouts in turn, each of which must match the whole text, and takes them as
// local time. "2024-05-01T10:00:00Z" matches none of them, so it is parsed as ISO and converted
// from UTC to local time. Text that fits nothing, including empty text, gives nullopt.
std::optional<QDateTime> lenientDateTime(const QString &text)
{
    QString t = text.trimmed();
    for (const QString &format : {kDateTime, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
                                  QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime at = QDateTime::fromString(t, format);
        if (at.isValid())
            return at;
    }
    QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (iso.isValid())
        return iso.toLocalTime();
    return std::nullopt;
}

// Looks up the display name for an enumeration id. A missing or null key and an id without a row
// all give an empty name, while a value of another type throws.
QString crmName(const Json &j, const char *key, const std::vector<CrmInfo> &crm)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return {};
    if (!it->is_number_integer())
        throw JsonReadError(std::string("\"") + key + "\" is not an integer");
    const int id = it->get<int>();
    for (const CrmInfo &row : crm)
        if (row.id == id)
            return row.name;
    return {};
}

// The last path component of a name the server gave, with anything that could
// lead elsewhere (folders, drive letters, control characters) removed.
QString baseName(const QString &name)
{
    QString base = name;
    // Backslashes become slashes first, so the split below cuts Windows paths too:
    // "..\docs\a:b.pdf" yields "a:b.pdf" here and "ab.pdf" after the filter.
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1);
    QString clean;
    for (const QChar c : base)
        if (c.unicode() >= 0x20 && c != QLatin1Char(':') && c.unicode() != 0x7f)
            clean += c;
    clean = clean.trimmed();
    // Tested after the filter and the trim, because "..:" turns into ".." only there.
    if (clean == QLatin1String(".") || clean == QLatin1String(".."))
        return {};
    return clean;
}
} // namespace

// ----- TicketConversationFile -----

TicketConversationFile TicketConversationFile::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("attachment is not an object");
    TicketConversationFile f;
    f.id = json::reqInt64(j, "id");
    f.ticket_conversation_id = json::reqInt64(j, "ticket_conversation_id");
    f.title = json::reqString(j, "title");
    f.address = json::reqString(j, "address");
    return f;
}

Json TicketConversationFile::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["ticket_conversation_id"] = ticket_conversation_id;
    j["title"] = title.toStdString();
    j["address"] = address.toStdString();
    return j;
}

QString TicketConversationFile::localPath(const QString &folder) const
{
    QString name = baseName(title);
    // A title such as "photos/" has nothing after its last slash, so the address supplies the name
    // instead.
    if (name.isEmpty())
        name = baseName(address);
    if (name.isEmpty() || folder.isEmpty())
        return {};
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + name);
    // The slash after root matters: without it "/data/files2/a" would count as lying inside
    // "/data/files". The second test requires the file to sit directly in root, not in a
    // subfolder.
    if (!path.startsWith(root + QLatin1Char('/')) || QFileInfo(path).dir().absolutePath() != root)
        return {};
    return path;
}

void TicketConversationFile::download(AccountServices &account, const QString &folder,
                                      std::function<void(const std::optional<QString> &path)> done)
{
    // Worked out before the request, so an attachment that cannot be saved costs no network call.
    const QString path = localPath(folder);
    if (path.isEmpty()) {
        qWarning().noquote() << "attachment" << id << "has no name that can be saved";
        if (done)
            done(std::nullopt);
        return;
    }
    downloading = true;
    auto api = ApiManager::create(account, nullptr, Urls::ticketDownload, true);
    // The address is one path segment: a name with "/" cannot reach another call.
    const QString segment = baseName(address);
    // The path may have come from the title alone, so the address can still be empty here; the
    // flag is reset because no reply will do it.
    if (segment.isEmpty()) {
        downloading = false;
        if (done)
            done(std::nullopt);
        return;
    }
    api->download(
        [this, path, done](const std::optional<QByteArray> &bytes) {
            // Cleared before any callback, so done already sees the record as idle, whether the
            // download worked or not.
            downloading = false;
            if (!bytes) {
                if (done)
                    done(std::nullopt);
                return;
            }
            QSaveFile file(path);
            // QSaveFile writes to a temporary file and replaces the target on commit, so a failed
            // or short write leaves an earlier file at this path as it was.
            if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
                qWarning().noquote() << "attachment cannot be written:" << file.errorString();
                if (done)
                    done(std::nullopt);
                return;
            }
            if (done)
                done(path);
        },
        segment, QString::number(ticket_conversation_id));
}

// ----- TicketConversation -----

TicketConversation TicketConversation::fromJson(const Json &j)
{
    if (!j.is_object())
        throw JsonReadError("message is not an object");
    TicketConversation c;
    c.id = json::reqInt64(j, "id");
    c.ticket_id = json::reqInt64(j, "ticket_id");
    c.user_id = json::reqInt64(j, "user_id");
    c.user_name = json::optString(j, "user_name");
    c.message = json::reqString(j, "message");
    const QString created = json::reqString(j, "created_at");
    std::optional<QDateTime> at = lenientDateTime(created);
    // A message must have a readable time, unlike a ticket, whose unreadable update time is stored
    // as nullopt.
    if (!at)
        throw JsonReadError("\"created_at\" is not a date-time: " + created.toStdString());
    c.created_at = *at;
    // Null entries are kept, so the positions in files match those in the server's list.
    for (const Json &f : json::reqArray(j, "files"))
        c.files.push_back(f.is_null() ? std::nullopt
                                      : std::optional<TicketConversationFile>(TicketConversationFile::fromJson(f)));
    return c;
}

// Writes "date_time" and "ticketConversationFiles" where fromJson reads "created_at" and "files",
// so the result cannot be passed back to fromJson.
Json TicketConversation::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["ticket_id"] = ticket_id;
    j["user_id"] = user_id;
    j["message"] = message.toStdString();
    j["user_name"] = user_name.toStdString();
    // A message without a valid time is written with the current one.
    j["date_time"] = (created_at.isValid() ? created_at : QDateTime::currentDateTime())
                         .toString(kDateTime)
                         .toStdString();
    Json list = Json::array();
    for (const auto &f : files)
        list.push_back(f ? f->toJson() : Json(nullptr));
    j["ticketConversationFiles"] = std::move(list);
    return j;
}

// ----- Ticket -----

Ticket Ticket::fromJson(const Json &j, const std::vector<CrmInfo> &names)
{
    if (!j.is_object())
        throw JsonReadError("ticket is not an object");
    Ticket t;
    t.id = json::reqInt64(j, "id");
    t.user_id = json::reqInt64(j, "user_id");
    t.building_id = json::optInt64(j, "qv_building_id");
    t.building_name = json::optString(j, "building_name");
    t.user_name = json::optString(j, "user_name");
    t.mobile = json::optString(j, "mobile");
    t.title = json::optString(j, "title");
    // The reply carries ids for status and section; the names are resolved once here and stay as
    // they are if the list changes later.
    t.status = crmName(j, "enum_status", names);
    t.section = crmName(j, "enum_section", names);
    // The key must hold a string, but text that is no date leaves updated_at empty, and toJson
    // then throws.
    t.updated_at = lenientDateTime(json::reqString(j, "updated_at"));
    // The server sends a number: 1 means true, any other integer false.
    t.can_send_sms = json::reqInt(j, "can_send_sms") == 1;
    return t;
}

Json Ticket::toJson() const
{
    // Comes first because updated_at is dereferenced below.
    if (!updated_at)
        throw JsonReadError("a ticket without update time cannot be written");
    Json j = Json::object();
    j["id"] = id;
    j["user_id"] = user_id;
    j["building_id"] = building_id;
    j["building_name"] = building_name.toStdString();
    j["user_name"] = user_name.toStdString();
    j["mobile"] = mobile.toStdString();
    j["title"] = title.toStdString();
    j["status"] = status.toStdString();
    j["section"] = section.toStdString();
    j["date_time"] = updated_at->toString(kDateTime).toStdString();
    j["can_send_sms"] = can_send_sms;
    return j;
}

bool Ticket::attachable(const QString &path)
{
    const QFileInfo info(path);
    // Folders and missing paths fail isFile; a file of 8388607 bytes passes and one of 8388608
    // does not.
    return info.isFile() && info.size() < kMaxAttachmentBytes;
}

// Asks for the first page of the building's tickets and takes the first entry. An unreadable reply
// gives nullopt for both results, whereas a readable one without tickets gives a default Ticket
// with id 0.
void Ticket::fetch(AccountServices &session, int buildingId, TicketDone done)
{
    auto api = ApiManager::create(session, nullptr, Urls::tickets, true, Json{{"qv_building_id", buildingId}, {"page", 1}});
    // The session is captured by address and used when the reply arrives, so it must outlive the
    // request.
    api->connect(
        [done, services = &session](const QString &text) {
            std::optional<Json> reply = json::parse(text);
            if (!reply || !reply->is_object()) {
                if (done)
                    done(std::nullopt, std::nullopt);
                return;
            }
            try {
                std::optional<qint64> authUserId;
                auto auth = reply->find("authUserId");
                // A missing or non-integer id is passed on as nullopt and does not fail the
                // ticket.
                if (auth != reply->end() && auth->is_number_integer())
                    authUserId = auth->get<qint64>();
                Ticket ticket;
                auto tickets = reply->find("tickets");
                if (tickets != reply->end() && tickets->is_object()) {
                    auto data = tickets->find("data");
                    if (data != tickets->end() && data->is_array() && !data->empty())
                        ticket = Ticket::fromJson(data->front(), services->crmInfo());
                }
                if (done)
                    done(ticket, authUserId);
            } catch (const std::exception &e) {
                qWarning().noquote() << "ticket reply not readable:" << e.what();
                if (done)
                    done(std::nullopt, std::nullopt);
            }
        },
        true);
}

// The reply handler captures done and nothing of the ticket, so this object need not live until
// the reply comes.
void Ticket::getConversation(AccountServices &account, int page,
                             std::function<void(const std::optional<TicketConversationPage> &)> done) const
{
    auto api = ApiManager::create(account, nullptr, Urls::getConversation, true,
                                  Json{{"ticket_id", std::to_string(id)}, {"page", std::to_string(page)}});
    api->connect(
        [done](const QString &text) {
            std::optional<TicketConversationPage> result;
            try {
                std::optional<Json> reply = json::parse(text);
                if (!reply || !reply->is_object())
                    throw JsonReadError("the reply is not an object");
                const Json &conversations = json::reqObject(*reply, "conversations");
                TicketConversationPage p;
                p.current_page = json::optInt(conversations, "current_page");
                p.last_page = json::optInt(conversations, "last_page");
                for (const Json &m : json::reqArray(conversations, "data"))
                    p.data.push_back(TicketConversation::fromJson(m));
                // Set after the last message has been read, so one unreadable message fails the
                // whole page instead of returning part of it.
                result = std::move(p);
            } catch (const std::exception &e) {
                qWarning().noquote() << "ticket messages not readable:" << e.what();
            }
            if (done)
                done(result);
        },
        false, QString::number(id));
}

// Checks the account, sorts the paths into sent and refused, then posts the message. A refused
// path does not hold back the text or the other files.
void Ticket::answer(const Building &building, const QString &message, const QStringList &paths,
                    std::function<void(const std::optional<TicketConversation> &, const QStringList &)> done) const
{
    Json params = Json::object();
    // Without a ticket id the building and a title identify the conversation: building 12 named
    // "Oak" gives the title "12_Oak".
    if (id != 0) {
        params["ticket_id"] = std::to_string(id);
    } else {
        params["qv_building_id"] = std::to_string(building.id);
        params["title"] = (QString::number(building.id) + QLatin1Char('_') + building.name).toStdString();
    }
    params["message"] = message.toStdString();
    AccountServices *account = building.services();
    if (!account) { // never sent for whichever account signed in last
        qWarning().noquote() << "ticket answer not sent: building" << building.id << "has no account";
        // Called before answer returns, with an empty refused list, since no path has been
        // examined yet.
        if (done)
            done(std::nullopt, {});
        return;
    }
    auto api = ApiManager::create(*account, nullptr, Urls::ticketAnswer, true, std::move(params));
    api->fileField = QStringLiteral("files");
    QStringList refused;
    for (const QString &path : paths) {
        if (attachable(path))
            api->files.push_back({path, QFileInfo(path).fileName()});
        else
            refused << path;
    }
    // The handler copies refused, so the loop above must be complete before this point.
    api->connect(
        [done, refused](const QString &text) {
            std::optional<TicketConversation> sent;
            try {
                std::optional<Json> reply = json::parse(text);
                // A reply without "ticketConversation" leaves sent empty without a warning; a
                // malformed message throws and is logged. Either way done receives nullopt with
                // the refused paths.
                if (reply && reply->is_object() && reply->contains("ticketConversation"))
                    sent = TicketConversation::fromJson((*reply)["ticketConversation"]);
            } catch (const std::exception &e) {
                qWarning().noquote() << "ticket answer reply not readable:" << e.what();
            }
            if (done)
                done(sent, refused);
        },
        false, id != 0 ? QString::number(id) : QString());
}
