#pragma once
// Board commands of group 1: login, keep-alive and identity, clock and
// location, Wi-Fi, network devices, restart, support end, logs and GSM.
// Every body writes its keys in the order the board reads them. Fields the
// caller gives after construction are plain public members.

#include "models/communications/command.h"
#include "models/communications/commands/system/system_records.h"

#include <QDateTime>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <optional>

using NetDeviceList = QList<std::optional<NetDevice>>;   // a null entry stays null
using WifiItemList = QList<std::optional<WifiItem>>;

// The board's identity, sent by a board on the local network.
class COMM_SYS_GET_INFO : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_GET_INFO; }
    Json toJson() const override;
    // Requires "uid", "hv", "name", "ip", "boardId" (text) and "sv", "version",
    // "dv", "uv", "id", "com" (integers); com is then set to 1 whatever came.
    static COMM_SYS_GET_INFO fromJson(const Json &body);

    QString hv;
    int sv = 0;
    QString name;
    QString ip;
    int version = 0;
    int dv = 0;
    int uv = 0;
    QString uid;
    int id = 0;
    QString boardId;
    int com = 1;
};

// The local login of this user at a board, and the board's answer.
class COMM_SYS_LOGIN : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    COMM_SYS_LOGIN(int uv, const QString &uid, int id, bool isAdmin, const QString &mobile,
                   int buildingId, std::optional<int> r = std::nullopt,
                   std::optional<int> tick = std::nullopt);
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_LOGIN; }
    Json toJson() const override;
    // Every key optional (see the field comments for defaults); a present key
    // of another type throws JsonReadError.
    static COMM_SYS_LOGIN fromJson(const Json &body);

    // Parses text into `ip`; text that is no address leaves it absent.
    void setIp(const QString &text);

    int uv = 0;
    QString uid;              // reply: "uid", else "boardId"
    int id = 0;
    bool isAdmin = false;
    bool firstLogin = false;
    QString mobile;
    bool forceLogin = false;
    int buildingId = 0;
    QString hv;
    int sv = 0;
    QString name;
    int version = 0;
    int dv = 0;
    QString boardId;          // reply: "boardId", else "uid"
    std::optional<LoginTime> time;         // reply without it: year 19, all else 0
    std::optional<LoginLocation> location; // reply without it: valid 0, 0.0, 0.0
    std::optional<QHostAddress> ip;        // null in every login the client sends
    bool ota = false;
};

// The board's confirmation that the local link stays open.
class COMM_SYS_EXTEND_CONNECTION : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_EXTEND_CONNECTION; }
    Json toJson() const override;
    // "boardId", else "id"; the one taken must be text.
    static COMM_SYS_EXTEND_CONNECTION fromJson(const Json &body);

    QString id;
};

// Sets the board clock from one local date and time.
class COMM_SYS_SET_TIME : public COM_SYS
{
public:
    // year counted from 2000; day = Monday 2 ... Sunday 8.
    explicit COMM_SYS_SET_TIME(const QDateTime &local);
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_SET_TIME; }
    Json toJson() const override;

    int year = 0, month = 0, date = 0, day = 0, hour = 0, minutes = 0, seconds = 0;
};

// Sets the board's position (degrees).
class COMM_SYS_SET_LOCATION : public COM_SYS
{
public:
    COMM_SYS_SET_LOCATION(double latitude, double longitude);
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_SET_LOCATION; }
    Json toJson() const override;

    double latitude = 0.0;
    double longitude = 0.0;
};

// Switches key-fob learning of the alarm panel (learn 0 ends it).
class COMM_SYS_SET_REMOTE : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_SET_REMOTE; }
    Json toJson() const override;

    int learn = 0;
};

// Restarts one board (resetAll false, its id) or the whole installation (true, 0).
class COMM_SYS_RESTART : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_RESTART; }
    Json toJson() const override;

    bool resetAll = false;
    int id = 0;
};

// Asks the main board for its clock and position.
class COMM_SYS_GET_TIME : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_GET_TIME; }
    Json toJson() const override;
};

// The network devices the main board sees; the request carries both lists null.
class COMM_SYS_NET_DEVICES : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_NET_DEVICES; }
    Json toJson() const override;
    // Each list absent or a list of NetDevice maps.
    static COMM_SYS_NET_DEVICES fromJson(const Json &body);

    std::optional<NetDeviceList> netItems;   // items with a network address
    std::optional<NetDeviceList> netDevices; // boards
};

// The board's keep-alive on the local network.
class COMM_SYS_PING : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_PING; }
    Json toJson() const override;
    // Requires "dv", "uv", "id", "sv", "r" (integers) and "boardId" (text).
    static COMM_SYS_PING fromJson(const Json &body);

    int dv = 0;
    int uv = 0;
    int id = 0;
    QString boardId;
    int sv = 0;
};

// The GSM module's status, sent by the main board.
class COMM_SYS_GET_GSM_INFO : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_GET_GSM_INFO; }
    Json toJson() const override;
    // Requires every key but "r" and "tick".
    static COMM_SYS_GET_GSM_INFO fromJson(const Json &body);

    int signal = 0;
    bool isOk = false;
    bool registered = false;
    bool mqtt = false;
    QString operatorName;   // body key "operator"
    int simState = 0;
};

// The Wi-Fi module of a board; also decodes COMM_SYS_WIFI_INFO_RESPONSE.
class COMM_SYS_WIFI_INFO : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_WIFI_INFO; }
    Json toJson() const override;
    // Requires "mac", "ssid", "pass", "connected", "list"; "append" (flag) and
    // "done" (integer, dropped) optional; a reply without "r" has r 0.
    static COMM_SYS_WIFI_INFO fromJson(const Json &body);

    QString mac;
    bool connected = false;
    QString ssid;
    QString pass;
    WifiItemList list;
    bool append = false;    // kept, never written
};

// Disconnects the Wi-Fi of the board with this uid.
class COMM_SYS_WIFI_DISCONNECT : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_WIFI_DISCONNECT; }
    Json toJson() const override;

    QString uid;
};

// Joins a board's Wi-Fi module to a network. Sent in clear on the local
// network: a board without a key yet must be able to read it.
class COMM_SYS_WIFI_CONNECT : public COM_SYS
{
public:
    COMM_SYS_WIFI_CONNECT(const QString &pass, const QString &ssid, const QString &uid,
                          int auth = 0, int sameAsMain = 0);
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_WIFI_CONNECT; }
    Json toJson() const override;
    bool encrypted() const override { return false; }

    QString ssid;
    QString pass;
    QString uid;
    int auth = 0;        // wifiSecurityCode()
    int sameAsMain = 0;  // 1: use the main board's settings
};

// Ends support-staff access; uv is the users version last reported by the main board.
class COMM_SYS_CANCEL_SUPPORT : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_CANCEL_SUPPORT; }
    Json toJson() const override;

    int uv = 0;
};

// Asks the main board for the state of all boards of the installation.
class COMM_SYS_DEVICES_INFO : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_DEVICES_INFO; }
    Json toJson() const override;
};

// Synchronises the board with this id (0: none chosen).
class COMM_SYS_SYNC_DEVICE : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_SYNC_DEVICE; }
    Json toJson() const override;

    int id = 0;
};

// Asks the main board for the item logs; every field stays zero in requests.
class COMM_SYS_GET_LOGS : public COM_SYS
{
public:
    using COM_SYS::COM_SYS;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_GET_LOGS; }
    Json toJson() const override;

    int id = 0;
    double temp = 0.0;
    double hum = 0.0;
    int t = 0;
};
