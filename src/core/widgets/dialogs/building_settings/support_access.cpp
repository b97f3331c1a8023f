/*
 * Carries one building's requests to the server and its main board, and writes confirmed results
 * onto the shared Building object. The building is looked up by id for each use, in reply handlers
 * too, since the signed-in user or the list may have changed while a call was under way. The
 * server requests act once their reply reads ok, while restart only sends. The cancellation chains
 * a board answer to a server call and is the one flow that can finish after this object is gone.
 */
#include "widgets/dialogs/building_settings/support_access.h"

#include "classes/snackbar.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/communications/communication_manager.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"

#include <QDebug>
#include <QPointer>

namespace {
// Unparsable text, a reply that is no object, and a missing or non-text "msg" all count as not ok.
// The match is exact unless lowerCase is set: "OK" passes only then.
bool msgOk(const QString &text, bool lowerCase = false)
{
    std::optional<Json> reply = json::parse(text);
    if (!reply || !reply->is_object())
        return false;
    auto msg = reply->find("msg");
    if (msg == reply->end() || !msg->is_string())
        return false;
    QString m = QString::fromStdString(msg->get<std::string>());
    if (lowerCase)
        m = m.toLower();
    return m == QLatin1String("ok");
}

std::string idText(int id) { return std::to_string(id); }
} // namespace

SupportAccess::SupportAccess(Session &session, int buildingId, QObject *parent)
    : QObject(parent), m_session(session), m_buildingId(buildingId)
{
}

// Null when nobody is signed in or the user's list no longer holds the id, so callers must check
// it each time.
std::shared_ptr<Building> SupportAccess::building() const
{
    const std::shared_ptr<User> &user = m_session.auth().user();
    if (!user)
        return nullptr;
    for (const auto &b : user->buildings)
        if (b && b->id == m_buildingId)
            return b;
    return nullptr;
}

void SupportAccess::refresh()
{
    auto api = ApiManager::create(m_session, this, Urls::getEmployeeAccessTime, true,
                                  Json{{"building_id", idText(m_buildingId)}});
    api->connect([this](const QString &text) {
        // Parsed again because msgOk returns only its verdict; that verdict also guarantees an
        // object, which the lookup of "minutes" relies on.
        std::optional<Json> reply = json::parse(text);
        if (!msgOk(text) || !reply)
            return;
        const std::shared_ptr<Building> b = building();
        if (!b)
            return;
        auto minutes = reply->find("minutes");
        // An ok reply without a whole number here means 0 minutes, replacing the earlier value
        // instead of keeping it.
        b->employeeMinutes = minutes != reply->end() && minutes->is_number_integer() ? minutes->get<int>() : 0;
        emit changed();
    });
}

void SupportAccess::request(int minutes, const QString &code)
{
    Json params{{"min", std::to_string(minutes)}, {"building_id", idText(m_buildingId)}};
    if (!code.isEmpty())
        params["code"] = code.toStdString();
    auto api = ApiManager::create(m_session, this, Urls::enableEmployeeAccess, true, std::move(params));
    // Both steps use the same call and get the same "ok", so the handler has to remember which one
    // it was: without a code the ok leads to codeAsked and leaves the building's minutes alone.
    const bool withCode = !code.isEmpty();
    api->connect(
        [this, minutes, withCode](const QString &text) {
            if (!msgOk(text))
                return;
            if (!withCode) {
                emit codeAsked(minutes);
                return;
            }
            if (const std::shared_ptr<Building> b = building()) {
                b->employeeMinutes = minutes;
                emit changed();
            }
        },
        true);
}

bool SupportAccess::cancel()
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<KnxDevice> board = b ? b->getDevice() : nullptr;
    if (!board)
        return false;
    // The continuation belongs to the board, not to this tab: a board that
    // answers after the dialog closed still has the server told. It runs for
    // one answer only, so a replayed answer changes nothing.
    if (m_pending)
        QObject::disconnect(*m_pending);
    // The handle exists only once connect has returned, yet the handler needs it to disconnect
    // itself. The shared pointer is captured first and filled by the assignment.
    auto link = std::make_shared<QMetaObject::Connection>();
    m_pending = link;
    // Becomes null when the tab is destroyed, so the handlers test it before each emit. The
    // session is held as a plain pointer and has to outlive the board's connection.
    QPointer<SupportAccess> self(this);
    Session *session = &m_session;
    const int buildingId = m_buildingId;
    *link = connect(board.get(), &KnxDevice::supportCancelled, board.get(),
                    [link, self, session, buildingId](int result) {
                        // Cut before the result is read, so a refusal uses up the connection just
                        // as a confirmation does.
                        QObject::disconnect(*link);
                        if (result != 0) {
                            qInfo().noquote() << "support access: the main board refused the cancellation";
                            if (self)
                                emit self->cancelRefused();
                            return;
                        }
                        // The session stands where the other calls pass this object, so the server
                        // call does not hang on the tab.
                        auto api = ApiManager::create(*session, session, Urls::cancelEmployeeAccess, true,
                                                      Json{{"building_id", idText(buildingId)}});
                        api->connect([self, session, buildingId](const QString &text) {
                            if (!msgOk(text))
                                return;
                            // Searches the list directly instead of calling building(), because
                            // the tab may no longer exist when the server answers.
                            const std::shared_ptr<User> &user = session->auth().user();
                            if (user)
                                for (const auto &b : user->buildings)
                                    if (b && b->id == buildingId)
                                        b->employeeMinutes = 0;
                            if (self)
                                emit self->changed();
                        });
                    });
    // Sent only after the handler is connected, so even an immediate answer finds it.
    COMM_SYS_CANCEL_SUPPORT command;
    command.uv = b->uv;
    m_session.links().send(command, board.get());
    return true;
}

bool SupportAccess::restart()
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<KnxDevice> board = b ? b->getDevice() : nullptr;
    if (!board)
        return false;
    COMM_SYS_RESTART command;
    command.resetAll = true;
    command.id = 0;
    m_session.links().send(command, board.get());
    return true;
}

bool SupportAccess::rename(const QString &name)
{
    // Trimming serves this test only: a name of blanks is refused, but " Home " is sent and stored
    // with its spaces.
    if (name.trimmed().isEmpty())
        return false;
    auto api = ApiManager::create(m_session, this, Urls::editBuilding, true,
                                  Json{{"name", name.toStdString()}, {"building_id", idText(m_buildingId)}});
    api->connect([this, name](const QString &text) {
        // Case is ignored for this call, so "OK" or "Ok" also confirms the rename.
        if (!msgOk(text, true))
            return;
        if (const std::shared_ptr<Building> b = building()) {
            b->name = name;
            emit renamed(name);
            emit changed();
        }
    });
    return true;
}
