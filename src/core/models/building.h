#pragma once
// One installation of the account: its structure, items, boards, cameras,
// scenes and groups, its users, and the run-time state kept while it is open.

#include "constants/json.h"
#include "constants/status_tone.h"
#include "models/building_remotes.h"
#include "models/building_setting.h"
#include "models/item_factory.h"
#include "models/item_type.h"
#include "models/scenario/scenario.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum class Language;

class AccountServices;
class Camera;
class CameraRegion;
class Cipher;
class Employee;
class Floor;
class Item;
class ItemGroup;
class ItemGroupItem;
class KnxDevice;
class ReceivedCommand;
class Region;
class SmartScenario;
class User;

// The rights checkAccess answers, in index order.
enum class AccessTypes { Scenario, SmartScenario, Security, Camera, LandscapePlan, Guest, Log,
                         Internet, Sms, Settings };

struct GeoPosition
{
    double latitude = 0.0;
    double longitude = 0.0;
};

// The alarm panel kind implements this so that the Security right reads its
// user list after refreshing it from the options. Items that do not (a plain
// item of that kind) are read straight from their options' "users".
class AlarmUserSource
{
public:
    virtual ~AlarmUserSource() = default;
    virtual std::vector<int> alarmUserIds() = 0;
};

// The support-staff access minutes left in a building, as the server last
// reported them. Until the building list has asked the server in this run the
// value is unknown (read is false), and an unknown 0 must not end the access:
// giving it a value marks it read.
struct EmployeeMinutes
{
    int value = 0;
    bool read = false;

    EmployeeMinutes &operator=(int minutes)
    {
        value = minutes;
        read = true;
        return *this;
    }
    EmployeeMinutes &operator--()
    {
        --value;
        return *this;
    }
    operator int() const { return value; }
};

// Held by shared_ptr (the account's list), without a QObject parent.
class Building : public QObject, public std::enable_shared_from_this<Building>
{
    Q_OBJECT
public:
    explicit Building(const QString &name = {}, int id = 0);
    ~Building() override;

    // ----- Run-time state (not stored) -----
    // The scene being recorded or edited (a fresh one outside scene mode).
    Scenario currentScenario;
    bool scenarioMode = false;            // always written false, never read
    // The main board's scenes (its list, or the stored summaries until it sends one).
    std::vector<Scenario> scenarios;
    // The main board's program list as it last arrived; never stored.
    std::vector<std::shared_ptr<SmartScenario>> smartScenarios;
    std::shared_ptr<Item> musicPlayer;
    QString wifiSsid;
    QString wifiPassword;

    // ----- Stored fields -----
    int id = 0;
    int version = 1;
    QString name;
    QString description;
    int updateVersion = 0;
    QString updateName;
    QString updateDescription;
    int uv = -1;
    int guest = 0;
    std::vector<std::shared_ptr<User>> users; // a null row stays a null entry
    std::shared_ptr<User> user;
    int user_id = 0;
    int device_id = 0; // the main board; 0: none
    std::vector<std::shared_ptr<Item>> items;
    std::vector<std::shared_ptr<KnxDevice>> devices;
    std::vector<std::shared_ptr<Camera>> cameras;
    std::vector<std::shared_ptr<CameraRegion>> cameraRegions;
    std::vector<std::shared_ptr<Floor>> floors;
    std::vector<std::shared_ptr<ItemGroup>> itemGroups;
    std::vector<std::shared_ptr<ItemGroupItem>> itemGroupItems;
    std::shared_ptr<Floor> selectedFloor;
    std::vector<std::shared_ptr<Region>> regions;
    bool isAdmin = false; // computed by the user reader; the socket dialog reads it
    bool shouldUpload = false;
    bool isSelected = false;
    bool hasTicketBadge = false;
    int users_version = 0;
    bool debugMode = false;
    QString status; // "preparing", "active" or "deactive"
    std::optional<GeoPosition> location;
    bool hasLocation = false;
    BuildingSetting setting;
    BuildingRemotes remotes;
    EmployeeMinutes employeeMinutes;
    bool firstOpen = true;
    bool logsReceived = false;

    // ----- Record -----
    // Throws JsonReadError when a value has the wrong type or a required list
    // ("users", "items", "floors", "regions", "devices", "cameras",
    // "cameraRegions") is missing. Items stay plain until castItems.
    static std::shared_ptr<Building> fromJson(const Json &j);
    Json toJson() const;

    // ----- Lookups -----
    std::shared_ptr<KnxDevice> getDevice() const; // the main board or null
    std::vector<std::shared_ptr<Item>> getSensors() const;
    std::vector<std::shared_ptr<Item>> getSecurities() const;
    std::vector<std::shared_ptr<Item>> getMusicPlayers() const;
    std::vector<std::shared_ptr<Item>> getInputs() const;
    std::vector<std::shared_ptr<Item>> getKeys(bool withInputs = false) const;
    std::shared_ptr<Item> findItem(int itemId) const;
    std::shared_ptr<Region> findRegion(int regionId) const;

    // Support-staff rows of this building in the given user's catalogue (the
    // account's when none is given).
    std::vector<Employee> employees(const User *user = nullptr) const;
    bool isEmployee(const User *user = nullptr) const;

    // The right of the account (or of this touch panel) here. Sms is
    // the messaging right: administrators, a member whose row holds "sms" 1
    // (never a guest), or a wall panel configured for it; the GSM module's
    // USSD codes and Internet switch ask it.
    bool checkAccess(AccessTypes type) const;
    // The signed-in account administers the building: its owner or active
    // support staff, never a guest session.
    bool administers() const;
    // A sensor's calibration changes what every automation here reads:
    // administrators only, and a wall panel only with its settings right.
    bool mayCalibrate() const;

    // Main-board replies that concern the whole building (remotes, alarm,
    // GSM): false, with nothing done, when the message is of another kind,
    // its text is no JSON, or the building has no main board (no alarm
    // panel) to take it.
    bool classifiedMessage(const ReceivedCommand &command, const std::string &jsonText);

    // Asks the main board for a fresh picture of the building.
    void refreshAction();
    // Takes over a row of the server status list: "status" (required text).
    // True when the row's "version" is newer than the building's: the
    // caller then synchronises the account. Throws JsonReadError.
    bool updateFromServer(const Json &row);

    // The status as the building list shows it, in the current language.
    QString getStatusString(Language language) const;
    // What the status means (preparing: pending, active: good, anything
    // else: stopped); the views colour it.
    StatusTone statusTone() const;

    // The building key (AES-128 from the building id); never stored.
    Cipher cipher() const;

    // The plan picture of the floor (or of the first floor): the cached plan's
    // path, or the NoPlan picture when the floor has no plan or there is none.
    QString getImage(const Floor *floor = nullptr) const;

    // Replaces the plain items by objects of their kinds, built by `factories`
    // (the kind table's unless given). Each learns its catalogue row and, when
    // this building is held by a shared_ptr, its building (Item::getBuilding).
    // An item whose kind builds nothing, or whose constructor throws, is dropped.
    void castItems(const std::vector<ItemType> &itemTypes);
    void castItems(const std::vector<ItemType> &itemTypes, const ItemFactoryTable &factories);

    // The account this building belongs to (set when the account is read);
    // null for a building read on its own.
    std::shared_ptr<User> account() const { return m_account.lock(); }
    void setAccount(std::weak_ptr<User> account) { m_account = std::move(account); }
    // The session holding that account; null without one.
    AccountServices *services() const;
    // This installation is a wall panel (false without a session).
    bool runsAsPanel() const;

signals:
    // The remote library changed (read, downloaded or uploaded).
    void changed();

private:
    std::weak_ptr<User> m_account;
    std::vector<std::shared_ptr<Item>> itemsOfKind(ItemTypes kind) const;
};
