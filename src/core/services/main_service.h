#pragma once
// Talks to the cloud on behalf of the session: the server status after a
// restore (buildings changed on the server, announcements), the announcements
// the user hid, the server's broker settings (kept enciphered under
// "ServerConfigs"), the ticket badges of the buildings and the first run of a
// new client version. Every operation swallows its failures: the previous
// values stay in place.

#include "constants/json.h"
#include "models/user_catalogues.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class AccountServices;
class AppConfig;
class Auth;
class StorageManager;

// A QObject: the server's answers come to it, and are dropped once it has
// gone with its session.
class MainService : public QObject
{
public:
    MainService(Auth &auth, AppConfig &settings, StorageManager &store, AccountServices &account);

    std::vector<int> hiddenMessageIds;
    std::optional<Json> serverConfigs;
    // The settings text as the server sent it; what the boards receive.
    std::optional<QString> serverConfigText;
    // The CRM fields (ticket status and section names).
    std::vector<CrmInfo> crmInfoList;

    // Each `done` runs when the operation has ended, whatever its outcome.
    void getStatus(std::function<void()> done = {});
    void readHiddenMessages();
    // False (and printed by the store) when the store file could not be written.
    bool writeHiddenMessages();
    void loadServerSettings(std::function<void()> done = {});
    void downloadServerSettings(std::function<void()> done = {});
    void getCrmInfo(std::function<void()> done = {});
    void checkIfAppUpdated();

    // The two broker entries {"name", "address", "port", "username",
    // "password", "wssAddress", "wssPort"}: from the server's settings ("mqtt",
    // "mqtt_backup", "wss", "wss_backup") once they are loaded, else the
    // built-in entries of the settings ("brokers"). The one place the broker
    // transport reads them from.
    std::vector<Json> brokerEntries() const;

    void reset();

private:
    Auth &m_auth;
    AppConfig &m_settings;
    StorageManager &m_store;
    AccountServices &m_account;
    bool takeConfigText(const QString &text);
};
