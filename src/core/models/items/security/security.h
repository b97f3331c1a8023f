#pragma once
// The building's alarm panel: its zones (presence sensors switched in or
// out), timing settings, alarm users with their enciphered alarm passwords
// (from the server) and learned radio key fobs. It has no tile.

#include "models/building.h"
#include "models/item.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class SecurityZone
{
public:
    int id = 0;         // the zone's PirSensor item id
    int status = 0;     // 1 switched in, 0 out
    bool fault = false; // the sensor's port is among the panel's faults; never written

    // Server options form: "sensor_id", "status" (0 when missing).
    static SecurityZone fromOptions(const Json &j);
    // Board report form: "id", "status".
    static SecurityZone fromJson(const Json &j);
    Json toJson() const; // {"id", "status"}
    // {"id", "port": the output number of the zone's sensor, 0 when not found}
    Json toDBJson(const Building &building) const;
    // The building's item with the zone's id when it is a PirSensor.
    std::shared_ptr<Item> getSensor(const Building &building) const;
};

class SecurityUser
{
public:
    int userId = 0;   // "user_id"
    int isAdmin = 0;  // "is_admin": 1 the panel's administrator
    QString password; // "password": enciphered by the server, Base64

    static SecurityUser fromJson(const Json &j); // all three keys required
    // The building member with this user id; null when absent.
    std::shared_ptr<User> getUser(const Building &building) const;
    // The 4-digit alarm password; none on any failure. The key is rebuilt
    // from the member's mobile number each time; the text is never stored.
    std::optional<QString> decryptedPassword(const Building &building) const;
};

class SecurityRemote
{
public:
    QString name;
    int code = 0;       // the fob's own code
    int enableKey = 0;  // key that arms
    int disableKey = 0; // key that disarms

    // Report form {"index", "code", "name" (text or null), "enableKey",
    // "disableKey"}; a missing name becomes "ریموت " and the index.
    static SecurityRemote fromJson(const Json &j);
};

struct SecurityState
{
    int status = -1;     // -1 not reported, 0 disarmed, 1 armed
    int enableDelay = 0; // s between an arm command and being armed
    int alarmOff = 0;    // s after which a sounding alarm stops; 0 never
    int guardTime = 0;   // board values, sent back unchanged
    bool alarm = false;
    int delayCounter = 0;
    std::vector<SecurityZone> zones;     // as last reported
    std::vector<int> faults;             // faulty ports as last reported
    std::vector<SecurityRemote> remotes; // learned key fobs as last reported
};

class Security : public Item, public SecurityState, public AlarmUserSource
{
    Q_OBJECT
public:
    explicit Security(const Item *plain) : Item(plain) {}

    // "status", "enableDelay", "alarmOff", "guardTime", "alarm",
    // "delayCounter", "zones", "faults" (sets the zones' fault flags),
    // "remotes"; then stateReported. Also fed the alarm replies of the main board.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // {"sensors": [{"id", "port"}], "users": [{"id", "mobile", "pass"}],
    // "admin": id of the first administrator}; "pass" is null when it cannot
    // be deciphered. Throws when an alarm user is not a member of the
    // building or no user is the administrator.
    std::optional<Json> generateOptions() const override;

    // Reads the options' "sensors" and "users" into sensors and users; a
    // malformed entry ends the reading silently (lists replaced so far stay).
    Security &fillOptions();
    std::vector<int> alarmUserIds() override;

    // ----- Telegrams (each the single packet of a COMM_BR_SEND_TELEGRAM) -----
    // SECURITY_SET with the current fields; status as given.
    void set() const;
    void sendSet(int status) const;
    // Arms (1) or disarms (0). Arming with no zone in (of `zones`, the
    // board's list) sends nothing and shows the warning; false then.
    // Disarming is always sent. `status` changes only when the board reports.
    bool setActivation(int status) const;
    // The zone (of `zones`, or of `sensors` while the board reported none)
    // takes the status, then the whole state is sent; nothing for an id
    // that is not a zone (false).
    bool setSecurityRegionState(int zoneId, int status);
    // A tap on a zone row: switching the last zone in out is refused with
    // the warning (false, nothing sent); otherwise the opposite state is sent.
    bool toggleZone(int zoneId);
    // The zones the views list: `zones`, or the configured ones while the
    // board has not reported any.
    std::vector<SecurityZone> shownZones();
    void stateRequest() const;               // FULL_STATE_REQUEST
    void enableLearn(int learn) const;        // SECURITY_ENABLE_LEARN
    void setRemote(const SecurityRemote &remote) const; // SAVE_REMOTE, then learning off
    void removeRemote(const SecurityRemote &remote) const; // DELETE_REMOTE
    void getRemotes() const;                  // GET_REMOTES

    std::vector<SecurityZone> sensors; // zones as configured on the server
    std::vector<SecurityUser> users;   // alarm users as configured on the server
    SecurityState &fields() { return *this; }
    const SecurityState &fields() const { return *this; }

signals:
    // After every state report taken over (the open panel dialog follows it).
    void stateReported();
};
