#pragma once
// The signed-in account: who the user is, the buildings the user may operate
// and the catalogues the server sends with the account. The same record holds
// the user rows of a building (Building::users), whose rights fields matter.
// Held by shared_ptr without a parent; never copied: a second account is read
// from JSON.

#include "constants/json.h"
#include "models/camera/camera.h"
#include "models/item_type.h"
#include "models/items/touch_panel/touch_panel_config.h"
#include "models/user_catalogues.h"
#include "models/version.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class Building;
class KnxDevice;

class AccountServices;

class User : public QObject, public std::enable_shared_from_this<User>
{
    Q_OBJECT
public:
    User();
    ~User() override;

    QString token;    // bearer token, enciphered as the server gave it
    QString crmToken;
    QString name;
    QString username;
    QString mobile;
    QString email;
    QString password;
    QString role;     // "admin", "employee", "employee_devices", "agent", "guest"
    int id = 0;
    int email_verified = 0; // not written back
    std::vector<std::shared_ptr<Building>> buildings; // a null row stays a null entry
    std::vector<CameraType> cameraTypes;
    std::vector<ItemType> itemTypes;
    std::vector<TouchKeyType> touchKeyTypes;
    std::vector<Version> versions;
    std::vector<Employee> employees;
    bool isAdmin = false;
    int scene = 1;
    int sms = 1;
    int building_user_id = 0;

    QString uuid;
    bool guest = false;
    bool waiting = false;
    QString title;
    std::optional<TouchPanelConfig> tpConfig;
    int mqttVersion = 0;
    QDateTime dateTime;
    std::vector<VersionDefault> versionDefaults;
    std::optional<std::vector<int>> regions; // none: every region
    int crmId = 0;
    std::vector<ServerMessage> messages;
    std::vector<std::shared_ptr<KnxDevice>> extraDevices;
    int guestBuildingId = 0;

    // Reads the record and prepares every building (admin flag, region
    // rights, item kinds, board roles). Throws JsonReadError when a required
    // key of a catalogue row, a building or a board is missing or mistyped.
    static std::shared_ptr<User> fromJson(const Json &j);
    // Keys in the account's order. With `building` only that building is
    // written; with `tpConfig` that configuration instead of the user's own.
    Json toJson(const Building *building = nullptr, const TouchPanelConfig *tpConfig = nullptr) const;

    // The key text of an account (or of a guest link): Base64 of the UTF-8
    // text; see Auth::keyText for which texts make a usable key.
    static QString keyText(const QString &mobileOrLinkId);

    // The deciphered bearer token; "" when it cannot be deciphered (then, for
    // the main server, the session signs out).
    QString getToken(bool mainServer = true) const;

    bool isAdminRole() const { return role == QLatin1String("admin"); }
    bool isEmployee() const { return role == QLatin1String("employee"); }
    bool isEmployeeDevices() const { return role == QLatin1String("employee_devices"); }
    bool isAgent() const { return role == QLatin1String("agent"); }
    bool isGuest() const { return role == QLatin1String("guest"); }
    bool isAnyEmployeeType(bool agentToo) const;

    // The session holding this account (null for an account no session
    // signed in, as in a test of the record alone).
    AccountServices *services() const { return m_services; }
    // Also tells each building it is this account's (a list put together by
    // hand, not read, learns it here) and grants the regions again: what a
    // wall panel may show follows the session it runs in.
    void setServices(AccountServices *services);

    // The boards of every building in building order, then extraDevices.
    std::vector<std::shared_ptr<KnxDevice>> devices() const;

    // The administrator admitted this waiting guest.
    void admitAsGuest();
    // The wall panel's administrator handed over a renewed bearer token.
    void renewToken(const QString &token);

signals:
    void guestAdmitted();
    void tokenRenewed();

private:
    void prepareBuilding(const std::shared_ptr<Building> &building);
    void grantRegions(Building &building) const;
    AccountServices *m_services = nullptr;
};
