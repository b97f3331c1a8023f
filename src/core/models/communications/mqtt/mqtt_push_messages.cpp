// The cloud's push messages on the broker topics "server/user/<id>",
// "server/building/<id>" and "notifications", handled inside the broker transport.

#include "models/communications/mqtt/mqtt_server.h"

#include "classes/app_localizations.h"
#include "classes/clock.h"
#include "classes/log_throttle.h"
#include "classes/notifier.h"
#include "classes/snackbar.h"
#include "classes/url_opener.h"
#include "constants/app_config.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/account_services.h"
#include "models/user.h"

#include <QDebug>
#include <QMetaMethod>
#include <QPointer>
#include <QUrl>

#include <exception>
#include <stdexcept>

namespace {

// Finds the building by the third part of the topic: "server/building/12" gives 12. The result is
// null when that part is not a number, nobody is signed in, or the account has no such building,
// and callers then drop the message.
std::shared_ptr<Building> buildingOfTopic(const QString &topic, const std::shared_ptr<User> &user)
{
    bool ok = false;
    const int id = topic.section(QLatin1Char('/'), 2, 2).toInt(&ok);
    if (!ok || !user)
        return nullptr;
    for (const auto &b : user->buildings)
        if (b && b->id == id)
            return b;
    return nullptr;
}

} // namespace

QString MQTTServer::ticketsPageUrl(const AppConfig &settings)
{
    QString host = settings.vendorWebSite;
    // The setting may be written with or without its closing slash; either way the page address
    // gets exactly one at the join if the setting has no more than one.
    if (!host.endsWith(QLatin1Char('/')))
        host += QLatin1Char('/');
    return host + QStringLiteral("Identity/Tickets/all");
}

void MQTTServer::handleNotification(const QByteArray &payload)
{
    // Anybody holding the shared broker account can publish here: only the
    // cloud's form is shown, and no more than a few in a while, so that a
    // flood neither buries the desktop in notices nor fills the log.
    const QString source = QStringLiteral("broker topic notifications");
    try {
        QString why = QStringLiteral("not a JSON object");
        const auto data = json::parse(payload.toStdString(), why);
        if (!data || !data->is_object())
            throw std::runtime_error("notification: " + why.toStdString());
        // Reads one required text. It is trimmed before it is measured, so blanks alone count as
        // empty, and the limit counts UTF-16 units as QString does. A failure throws to the
        // handler at the end of this method, so no half-read notice is shown.
        const auto text = [&](const char *key, int limit) {
            const auto it = data->find(key);
            if (it == data->end() || !it->is_string())
                throw std::runtime_error(std::string("notification: \"") + key + "\" is not a text");
            const QString value = QString::fromStdString(it->get<std::string>()).trimmed();
            if (value.isEmpty() || value.size() > limit)
                throw std::runtime_error(std::string("notification: \"") + key + "\" is empty or too long");
            return value;
        };
        // Exactly three members, together with the three required names read below, leaves no room
        // for an unknown extra one.
        if (data->size() != 3)
            throw std::runtime_error("notification: not of the form {from, title, message}");
        const QString from = text("from", kNotificationFieldLimit);
        const QString heading = text("title", kNotificationFieldLimit);
        const QString message = text("message", kNotificationMessageLimit);
        const qint64 now = m_session.clock().monotonicMs();
        // Keeps only the times still inside the window. A time later than now is dropped as well:
        // it could otherwise count against new notices until the clock had caught up with it.
        std::erase_if(m_notificationTimes, [now](qint64 at) { return now - at >= kNotificationWindowMs || now < at; });
        // Only notices that were let through are counted. Refused ones add no time, so a
        // continuing flood does not prolong the pause.
        if (int(m_notificationTimes.size()) >= kNotificationsPerWindow) {
            m_session.throttle().refused(source, QStringLiteral("notification not shown: too many in a short time"));
            return;
        }
        m_notificationTimes.push_back(now);
        const QString title = QStringLiteral("پیام جدید از طرف ") + from;
        const QString body = heading + QLatin1Char('\n') + message;
        // A click opens the vendor's page of all tickets in the browser.
        // The notifier is the session's: the click cannot outlive it. The
        // desktop is read at the click (the session may have been given another).
        m_session.notifier().show(title, body, [settings = &m_settings, session = &m_session] {
            const QString page = ticketsPageUrl(*settings);
            if (!UrlOpener::open(session->desktop(), QUrl(page)))
                qWarning().noquote() << "tickets page not opened:" << page;
        });
    } catch (const std::exception &e) {
        // Every malformed notice ends here and goes through the throttle, so one bad payload costs
        // no more than a limited log entry.
        m_session.throttle().refused(source, QStringLiteral("notification not shown: ") + QString::fromUtf8(e.what()));
    }
}

// Unpacks the cloud's envelope and acts on its command. The envelope is an object with a numeric
// "command" and a "value" that is itself JSON written as text, such as "{\"version\": 3}", hence
// the two parsing steps. Handlers get the inner data, and exceptions thrown on the way are logged
// at the end.
void MQTTServer::handlePushMessage(const QString &topic, const QByteArray &payload)
{
    QString why;
    const auto message = json::parse(payload.toStdString(), why);
    if (!message || !message->is_object()) {
        // Dropped; printed only when it could not be read at all (anybody
        // with the broker account can publish here).
        if (!message)
            m_session.throttle().refused(QStringLiteral("broker topic ") + topic,
                                         QStringLiteral("push message on %1 dropped: %2").arg(topic, why));
        return;
    }
    try {
        const auto parsed = json::parse(json::reqString(*message, "value").toStdString(), why);
        if (!parsed)
            throw std::runtime_error("\"value\": " + why.toStdString());
        const Json data = *parsed;
        // A code that maps to no known kind is dropped without a word. The value has been parsed
        // by then, so an unreadable one is reported even for such a code.
        const auto kind = serverCommandFromCode(json::reqInt(*message, "command"));
        if (!kind)
            return;
        // May be null when nobody is signed in; the cases below test it themselves or pass it to
        // buildingOfTopic(), which does.
        const auto &user = m_session.signedInAccount();

        switch (*kind) {
        case ServerCommandTypes::Tickets: {
            if (!data.is_null()) {
                // Without a "user_id" the writer stays 0 and is treated as somebody else, so the
                // notice appears. The user's own message brings no notice, nor does a null value.
                const int writer = data.is_object() ? json::optInt(data, "user_id", 0) : 0;
                if (!user || writer != user->id) {
                    m_session.snackbar().show(QStringLiteral("توجه"), QStringLiteral("شما یک پیام جدید دارید"));
                }
            }
            // Sent in each of these cases, including null data and the user's own message, so that
            // listeners can follow the ticket even when no notice was shown.
            emit ticketMessage(topic, QString::fromStdString(json::dump(data)));
            break;
        }
        // Nothing is done for this command here; notices are shown from the "notifications" topic
        // by handleNotification().
        case ServerCommandTypes::Notifications:
            break;
        case ServerCommandTypes::GuestLoginConfirmation:
            handleGuestLoginRequest(topic, data);
            break;
        case ServerCommandTypes::NewQrCode:
            emit newQrCode(json::reqInt(data, "building_user_id"), json::reqString(data, "uuid"));
            break;
        case ServerCommandTypes::AdminConfirmation: {
            // Only an account still waiting can be admitted, and the id must be its own uuid: a
            // confirmation meant for another guest is passed over.
            if (!user || !user->waiting)
                break;
            const QString linkId = json::reqString(data, "id");
            if (linkId != user->uuid)
                break;
            emit guestAdmissionConfirmed(linkId);
            break;
        }
        case ServerCommandTypes::AppSyncRequest: {
            const auto building = buildingOfTopic(topic, user);
            if (!building)
                break;
            // Any difference asks for a sync, a lower version as well as a higher one. With
            // version 5 held, both 4 and 6 lead to syncRequested(), and 5 does nothing.
            if (json::reqInt(data, "version") == building->version)
                break;
            emit syncRequested();
            break;
        }
        }
    } catch (const std::exception &e) {
        m_session.throttle().refused(QStringLiteral("broker topic ") + topic,
                                     QStringLiteral("push message on %1 not handled: %2")
                                         .arg(topic, QString::fromUtf8(e.what())));
    }
}

// Turns a guest's request into a question for the user and passes on the answer. The question goes
// out by signal together with a callback, which the dialog calls with the chosen name, perhaps
// much later. Exceptions from missing fields are left to handlePushMessage().
void MQTTServer::handleGuestLoginRequest(const QString &topic, const Json &data)
{
    const auto building = buildingOfTopic(topic, m_session.signedInAccount());
    if (!building)
        return;
    const QString title = m_session.text("guestAccessQuestion").arg(json::reqString(data, "name"));
    const QString text = json::reqString(data, "guestName");
    // The request's id as the server wrote it (text or number).
    const Json &idValue = data.at("id");
    // The number 7 and the text "7" both end up as 7 without quotes, so the answer names the
    // request the same way in either form.
    const QString id = idValue.is_string() ? QString::fromStdString(idValue.get<std::string>())
                                           : QString::fromStdString(json::dump(idValue));
    // Only the id is kept for the callback; the building itself may be gone from the account by
    // the time the answer comes.
    const QString buildingId = QString::number(building->id);
    // With no listener the signal would vanish and the callback would never be called, so the
    // request is logged instead.
    if (!isSignalConnected(QMetaMethod::fromSignal(&MQTTServer::guestRequested))) {
        qInfo().noquote() << "guest request for building" << buildingId << "not shown: no dialog";
        return;
    }
    // The dialog can outlive this object. The guarded pointer turns null when that happens, where
    // a captured this would dangle.
    QPointer<MQTTServer> self(this);
    emit guestRequested(text, title, [self, buildingId, id](const QString &name) {
        if (!self)
            return; // the session has ended: no account to answer for
        // A listener for this signal takes the answer over completely; the request below is sent
        // only when there is none, so the answer does not go out twice.
        if (self->isSignalConnected(QMetaMethod::fromSignal(&MQTTServer::guestAdmissionAnswered))) {
            emit self->guestAdmissionAnswered(buildingId, id, name);
            return;
        }
        Json params = Json::object();
        params["building_id"] = buildingId.toStdString();
        params["id"] = id.toStdString();
        params["name"] = name.toStdString();
        // The reply is not read; failures are ignored.
        ApiManager::create(self->m_session, self, Urls::guestAdminConfirmation, true, params)
            ->connect([](const QString &) {});
    });
}
