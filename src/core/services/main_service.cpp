/*
 * Asks the cloud for the session's status, broker settings and CRM data, and keeps the answers in
 * memory or in the store. Each request ends in a lambda that fetches the user again, since the
 * session may have changed while the answer was under way. Broker settings pass through
 * takeConfigText whether they come from the store or the server; a stored copy that cannot be
 * read, or that is older than the user's mqttVersion, leads to a download. The status answer sets
 * that version, so loadServerSettings compares against the last status taken. brokerEntries serves
 * the result and fills gaps from the built-in brokers.
 */
#include "services/main_service.h"

#include "classes/cipher.h"
#include "classes/statics.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "constants/routes.h"
#include "models/api/api_manager.h"
#include "models/app_version.h"
#include "models/building.h"
#include "models/user.h"
#include "services/auth.h"

#include <QDebug>

#include <exception>

namespace {
const QString kServerConfigs = QStringLiteral("ServerConfigs");
const QString kHiddenMessages = QStringLiteral("hiddenMessages");

// The settings text as a JSON object. The text is read as it is; only when
// that fails is it read the way older servers needed (backslashes doubled,
// line feeds escaped), so a well-formed text with escapes is never broken.
std::optional<Json> parseConfig(const QString &text)
{
    std::optional<Json> j = json::parse(text);
    if (!j || !j->is_object()) {
        QString relaxed = text;
        // Backslashes go first. Were the line feeds escaped before them, the backslash of each new
        // \n would be doubled as well, and the parsed string would hold a backslash and an n
        // instead of a line feed.
        relaxed.replace(QLatin1String("\\"), QLatin1String("\\\\"));
        relaxed.replace(QLatin1String("\n"), QLatin1String("\\n"));
        j = json::parse(relaxed);
    }
    // A list or a bare number is valid JSON but has no settings to look up, so it counts as a
    // failure just like unreadable text.
    if (j && j->is_object())
        return j;
    return std::nullopt;
}

void call(const std::function<void()> &done)
{
    // Callers may leave `done` out; calling an empty std::function throws std::bad_function_call.
    if (done)
        done();
}
} // namespace

MainService::MainService(Auth &auth, AppConfig &settings, StorageManager &store, AccountServices &account)
    : m_auth(auth), m_settings(settings), m_store(store), m_account(account)
{
}

void MainService::reset()
{
    // Clears the memory only. The enciphered copy in the store stays, so a later
    // loadServerSettings can start from it.
    hiddenMessageIds.clear();
    serverConfigs.reset();
    serverConfigText.reset();
    crmInfoList.clear();
}

// ----- Status -----

void MainService::getStatus(std::function<void()> done)
{
    const std::shared_ptr<User> &user = m_auth.user();
    if (!user || user->guest)
        return call(done);
    // Comes before the request, because the handler of the answer sets `hide` on each message from
    // this list.
    readHiddenMessages();
    auto ask = [this, done]() {
        auto api = ApiManager::create(m_account, this, Urls::getStatus, true);
        api->connect([this, done](const QString &text) {
            const std::shared_ptr<User> &user = m_auth.user();
            try {
                std::optional<Json> reply = json::parse(text);
                // Nothing of the user has been written up to here, so a refused or unreadable
                // answer leaves the old status whole.
                if (!user || !reply || !reply->is_object() || json::optString(*reply, "msg") != "ok")
                    return call(done);
                user->mqttVersion = json::optInt(*reply, "mqVersion");
                const QString at = json::optString(*reply, "dateTime");
                // Two spellings are accepted: "2024-01-31 08:15:00" fits the first pattern,
                // "2024-01-31T08:15:00.250" needs the ISO one. A time that fits neither is
                // replaced by the local clock, so user->dateTime is valid in every case.
                QDateTime when = QDateTime::fromString(at, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                if (!when.isValid())
                    when = QDateTime::fromString(at, Qt::ISODateWithMs);
                user->dateTime = when.isValid() ? when : QDateTime::currentDateTime();
                // Buildings are handled before messages. A row that ends the handling or throws
                // therefore keeps the old announcements, while mqttVersion and dateTime are
                // already the new ones.
                auto rows = reply->find("buildings");
                if (rows != reply->end() && rows->is_array()) {
                    for (const Json &row : *rows) {
                        const int id = json::reqInt(row, "id");
                        std::shared_ptr<Building> building;
                        for (const auto &b : user->buildings)
                            if (b && b->id == id)
                                building = b;
                        if (!building)
                            return call(done); // a building we do not have ends the handling
                        if (building->updateFromServer(row))
                            m_auth.synchronize([this] { m_auth.replaceRoute(routes::dashboard); });
                    }
                }
                auto messages = reply->find("messages");
                // Cleared even when the answer has no "messages" list: a missing list means that
                // there are no announcements now, not that the old ones still hold.
                user->messages.clear();
                if (messages != reply->end() && messages->is_array()) {
                    for (const Json &m : *messages)
                        if (!m.is_null())
                            user->messages.push_back(ServerMessage::fromJson(m));
                }
                // With hiddenMessageIds holding 4 and 9, message 9 gets hide = true and message 5
                // gets false. The messages were just rebuilt, so the flag has to be worked out
                // again after each status.
                for (ServerMessage &m : user->messages)
                    m.hide = std::find(hiddenMessageIds.begin(), hiddenMessageIds.end(), m.id)
                             != hiddenMessageIds.end();
            } catch (const std::exception &e) {
                qWarning().noquote() << "server status not readable:" << e.what();
            }
            call(done);
        });
    };
    ask();
}

void MainService::readHiddenMessages()
{
    // Emptied first, so that a missing key, unreadable text and JSON that is no list all end as
    // "nothing hidden".
    hiddenMessageIds.clear();
    StorageManager &store = m_store;
    if (!store.containsKey(kHiddenMessages))
        return;
    std::optional<Json> list = json::parse(store.readString(kHiddenMessages));
    if (!list || !list->is_array())
        return;
    for (const Json &v : *list) {
        // All or nothing: a stored [3, "x", 7] gives an empty list, not the 3 read before the bad
        // value.
        if (!v.is_number_integer()) {
            hiddenMessageIds.clear();
            return;
        }
        hiddenMessageIds.push_back(v.get<int>());
    }
}

bool MainService::writeHiddenMessages()
{
    // Writes a JSON list of whole numbers, the form readHiddenMessages accepts. An id added to
    // hiddenMessageIds has to be written before the next getStatus, which reads the store again
    // and drops whatever is not there.
    return m_store.writeString(kHiddenMessages, QString::fromStdString(json::dump(Json(hiddenMessageIds))));
}

// ----- Broker settings -----

bool MainService::takeConfigText(const QString &text)
{
    // Parsed into a local first, so a bad text leaves the last good serverConfigs in place.
    std::optional<Json> parsed = parseConfig(text);
    if (!parsed)
        return false;
    serverConfigs = std::move(parsed);
    return true;
}

void MainService::loadServerSettings(std::function<void()> done)
{
    StorageManager &store = m_store;
    if (!store.containsKey(kServerConfigs))
        return downloadServerSettings(done);
    try {
        // The key comes from the stored "mobile" entry, while downloadServerSettings enciphers
        // with user->mobile. Both must give the same key text, or the stored copy is unreadable
        // and a download follows.
        QString text = Cipher(Auth::keyText(store.readString(QStringLiteral("mobile"))))
                           .decryptBase64(store.readString(kServerConfigs))
                           .trimmed();
        text.remove(QChar(8));
        // The text was enciphered with zero padding, and null characters left over from it would
        // make the JSON parse fail.
        text.remove(QChar(0));
        serverConfigText = text;
        // Thrown so that a text which is not JSON takes the same way out as a failed decipherment:
        // the catch below, then a download.
        if (!takeConfigText(text))
            throw JsonReadError("the stored broker settings are not JSON");
        m_auth.prepareMqtt();
    } catch (const std::exception &e) {
        qWarning().noquote() << "stored broker settings not readable:" << e.what();
        // This download gets no `done`: the caller is told at once and does not wait for the
        // server. When no copy is stored at all, `done` is handed to the download instead and runs
        // after its answer.
        downloadServerSettings();
        return call(done);
    }
    const std::shared_ptr<User> &user = m_auth.user();
    // With a stored version of 3 and mqttVersion 4 a new copy is fetched, while the stored one
    // stays in use until it arrives. An equal version, or one that is missing or not a number,
    // fetches nothing. The comparison is made in double, so 3.5 is not cut to 3.
    auto version = serverConfigs->find("version");
    if (user && version != serverConfigs->end() && version->is_number()
        && user->mqttVersion > version->get<double>()) {
        downloadServerSettings();
    }
    call(done);
}

void MainService::downloadServerSettings(std::function<void()> done)
{
    auto api = ApiManager::create(m_account, this, Urls::downloadConfig, true, Json::object());
    api->connect([this, done](const QString &text) {
        const std::shared_ptr<User> &user = m_auth.user();
        if (text.isEmpty() || !user)
            return call(done);
        serverConfigText = text;
        if (!takeConfigText(text)) {
            qWarning().noquote() << "downloaded broker settings are not JSON";
            return call(done);
        }
        // A mobile number that makes no usable key leaves the settings unsaved;
        // they are downloaded again at the next start.
        const QString stored = Cipher::keyProblem(Auth::keyText(user->mobile)).isEmpty()
                                   ? Cipher(Auth::keyText(user->mobile)).encryptStringWithZeroPadding(text)
                                   : QString();
        if (!stored.isEmpty())
            m_store.writeString(kServerConfigs, stored);
        // Runs even if nothing could be stored: the settings in memory are enough for this run. It
        // has to follow takeConfigText, since brokerEntries builds its entries from serverConfigs.
        m_auth.prepareMqtt();
        call(done);
    });
}

std::vector<Json> MainService::brokerEntries() const
{
    std::vector<Json> entries;
    const Json builtIn = m_settings.brokers;
    auto fromServer = [this](const char *mqtt, const char *wss) -> std::optional<Json> {
        if (!serverConfigs)
            return std::nullopt;
        auto m = serverConfigs->find(mqtt);
        if (m == serverConfigs->end() || !m->is_object())
            return std::nullopt;
        Json e = Json::object();
        e["name"] = mqtt;
        // A field missing from the block does not drop the entry; it becomes an empty text or port
        // 0.
        e["address"] = m->value("url", Json(""));
        e["port"] = m->value("port", Json(0));
        e["username"] = m->value("username", Json(""));
        e["password"] = m->value("password", Json(""));
        auto w = serverConfigs->find(wss);
        // Without its wss block the entry is still returned, but lacks "wssAddress" and "wssPort";
        // readers must allow for that.
        if (w != serverConfigs->end() && w->is_object()) {
            e["wssAddress"] = w->value("url", Json(""));
            e["wssPort"] = w->value("port", Json(0));
        }
        return e;
    };
    // The index ties a pair of server names to the built-in entry that replaces it. Each position
    // is decided on its own, so the server's "mqtt" can be followed by the built-in second entry.
    // If neither source has one, nothing is pushed, so the list may be shorter than two.
    const std::pair<const char *, const char *> names[] = {{"mqtt", "wss"}, {"mqtt_backup", "wss_backup"}};
    for (std::size_t i = 0; i < 2; ++i) {
        if (std::optional<Json> e = fromServer(names[i].first, names[i].second))
            entries.push_back(*e);
        else if (builtIn.is_array() && builtIn.size() > i)
            entries.push_back(builtIn[i]);
    }
    return entries;
}

// ----- CRM -----

void MainService::getCrmInfo(std::function<void()> done)
{
    const std::shared_ptr<User> &user = m_auth.user();
    if (!user || user->guest)
        return call(done);
    auto api = ApiManager::create(m_account, this, Urls::initDataCrm, true, Json::object());
    api->connect([this, done](const QString &text) {
        const std::shared_ptr<User> &user = m_auth.user();
        std::optional<Json> reply = json::parse(text);
        if (!user || !reply || !reply->is_object()) {
            qWarning().noquote() << "CRM data not readable";
            return call(done);
        }
        auto rows = reply->find("ticketBagdeCount");
        if (rows != reply->end() && rows->is_array()) {
            for (const Json &row : *rows) {
                try {
                    // A row such as {"c": 2, "qv_building_id": 7} sets the badge of building 7. A
                    // count of zero or less is passed over: this handler turns badges on but never
                    // off.
                    if (json::reqInt(row, "c") <= 0)
                        continue;
                    const int id = json::reqInt(row, "qv_building_id");
                    for (const auto &b : user->buildings)
                        if (b && b->id == id)
                            b->hasTicketBadge = true;
                } catch (const std::exception &) {
                    // an unreadable row is skipped
                }
            }
        }
        call(done);
    });
}

void MainService::checkIfAppUpdated()
{
    StorageManager &store = m_store;
    const QString last = store.readString(QStringLiteral("AppVersion"));
    const AppVersion running = Statics::appVersion();
    // No stored version means a first run, which is treated like an update.
    if (last.isEmpty() || running.biggerThan(AppVersion(last))) {
        getCrmInfo();
        // Written without waiting for the CRM answer, so the next start with this version takes
        // the stored-data path below.
        store.writeString(QStringLiteral("AppVersion"), running.version);
        return;
    }
    if (!store.containsKey(QStringLiteral("CrmInfo")))
        return getCrmInfo();
    try {
        std::optional<Json> list = json::parse(store.readString(QStringLiteral("CrmInfo")));
        if (!list || !list->is_array())
            throw JsonReadError("\"CrmInfo\" is not a list");
        // Collected aside, so that a row that throws leaves crmInfoList as it was rather than half
        // filled.
        std::vector<CrmInfo> rows;
        for (const Json &row : *list)
            rows.push_back(CrmInfo::fromJson(row));
        crmInfoList = std::move(rows);
    } catch (const std::exception &e) {
        qWarning().noquote() << "stored CRM data not readable:" << e.what();
        // Removed so that the next start finds no entry and asks the server, instead of failing on
        // the same text again.
        store.remove(QStringLiteral("CrmInfo"));
        getCrmInfo();
    }
}
