/*
 * Decides whether this client has to open its update page, and separately holds back the
 * navigation of a forced synchronisation for a while. checkForUpdate() asks for reachability
 * first, then requests the version and passes the reply to handleVersionReply(). There each
 * condition that is not met ends the check with its own result, and only a reply that passes them
 * all reaches the navigator.
 */
#include "classes/statics.h"

#include "classes/navigator.h"
#include "classes/reachability.h"
#include "classes/clock.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "constants/json.h"
#include "models/api/api_manager.h"

#include <QDebug>
#include <QPointer>

namespace {
// The server writes times as ISO 8601, with "T" or a space between date and time.
QDateTime _parseTime(QString text, const QDateTime &now)
{
    text = text.trimmed();
    // Index 10 is the place just after a yyyy-MM-dd date, so only the separator is replaced; a
    // bare date is 10 characters long and stays as it is.
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    return t.isValid() ? t : now;
}
} // namespace

const AppVersion &Statics::appVersion()
{
    static const AppVersion version(QStringLiteral("9.6.8"));
    return version;
}

Statics::Statics(Navigator &navigator, AccountServices &account) : m_navigator(navigator), m_account(account) {}

Statics::UpdateCheck Statics::handleVersionReply(const QString &replyText, const QDateTime &now)
{
    if (replyText.isEmpty())
        return UpdateCheck::NoReply;
    try {
        std::optional<Json> reply = json::parse(replyText);
        if (!reply || !reply->is_object())
            return UpdateCheck::Malformed;
        const QString version = json::optString(*reply, "version");
        if (!reply->contains("version") || (*reply)["version"].is_null())
            return UpdateCheck::NoVersion;
        // Stored before any decision, so serverVersion() is up to date even when no update is
        // forced.
        setServerVersion(AppVersion(version));
        if (!serverVersion().biggerThan(appVersion()))
            return UpdateCheck::NotNewer;

        const Json info = reply->contains("updateInfo") && !(*reply)["updateInfo"].is_null()
                              ? json::reqObject(*reply, "updateInfo")
                              : Json::object();
        // Without a lastForceVersion the default "0.0.0" is not above this client's version, and
        // the check ends as NotForced.
        const AppVersion lastForce(json::optString(info, "lastForceVersion", QStringLiteral("0.0.0")));
        if (!lastForce.biggerThan(appVersion()))
            return UpdateCheck::NotForced;

        const QDateTime serverTime = _parseTime(json::reqString(*reply, "serverTime"), now);
        const QDateTime deadline = _parseTime(json::reqString(info, "deadline"), now);
        // A deadline equal to the server time counts as come. That is also the case when neither
        // text parses, since both then become now.
        if (deadline > serverTime)
            return UpdateCheck::DeadlineAhead;
        m_navigator.replaceAll(QStringLiteral("/update"));
        return UpdateCheck::UpdateOpened;
    } catch (const std::exception &e) {
        qWarning() << "update check: unreadable reply:" << e.what();
    }
    return UpdateCheck::Malformed;
}

void Statics::checkForUpdate(Reachability &reachability, std::function<void(UpdateCheck)> done)
{
    auto finish = [done](UpdateCheck result) {
        if (done)
            done(result);
    };
    // The answer may come after this object is gone; the check then ends silently and done is not
    // called.
    reachability.check([self = QPointer<Statics>(this), finish](bool reachable) {
        if (!self)
            return;
        if (!reachable) {
            finish(UpdateCheck::NoNetwork);
            return;
        }
        auto api = ApiManager::create(self->m_account, self, Urls::checkVersion, false, Json{{"app_mime", "exe"}});
        api->connect([self, finish](const QString &text) { finish(self->handleVersionReply(text)); });
    });
}

void Statics::disableForceSync(CommunicationManager &links, Clock &clock)
{
    // The broker transport is looked up again at the end: it may have been
    // replaced within the window.
    auto brokers = [&links] { return dynamic_cast<MQTTServer *>(links.mqttServer()); };
    // The cast yields null both for no transport and for one of another type; either way no window
    // is opened.
    MQTTServer *server = brokers();
    if (!server)
        return;
    // The synchronisation still runs, the navigation back to the building
    // list does not.
    server->setForcedSyncClaimed(true);
    // The callback holds links by reference, so links must still exist when it runs. It clears the
    // flag on whichever transport is current then.
    clock.after(forceSyncWindowMs, &links, [brokers] {
        if (MQTTServer *s = brokers())
            s->setForcedSyncClaimed(false);
    });
}
