#pragma once
// Records and codes carried by the board's system replies.

#include "constants/json.h"

#include <QString>

#include <optional>

// The board's geographic position (login and clock replies).
struct LoginLocation
{
    int valid = 0;          // 1 when the board holds a position
    double latitude = 0.0;  // degrees
    double longitude = 0.0;

    // "valid" an integer, the coordinates any JSON number; missing or null gives 0.
    static LoginLocation fromJson(const Json &j);
    Json toJson() const;
};

// One entry of the network devices the main board sees; every key is required.
struct NetDevice
{
    int id = 0;
    QString ip;
    bool connected = false;

    static NetDevice fromJson(const Json &j);
    Json toJson() const;
};

// Security modes offered when a network is entered by hand; "auth" carries the
// code, which is the value's position.
enum class WifiSecurity {
    WIFI_AUTH_AUTO,
    WIFI_AUTH_OPEN,
    WIFI_AUTH_WEP,
    WIFI_AUTH_WPA_PSK,
    WIFI_AUTH_WPA2_PSK,
    WIFI_AUTH_WPA_WPA2_PSK,
    WIFI_AUTH_WPA2_ENTERPRISE,
    WIFI_AUTH_WPA3_PSK,
    WIFI_AUTH_WPA2_WPA3_PSK,
    WIFI_AUTH_WAPI_PSK,
    WIFI_AUTH_OWE,
    WIFI_AUTH_WPA3_ENT_192,
};
inline constexpr int kWifiSecurityCount = 12;

int wifiSecurityCode(WifiSecurity security);
QString wifiSecurityLabel(WifiSecurity security);   // "Auto", "WPA2/PSK", ...
std::optional<WifiSecurity> wifiSecurityFromCode(int code);
