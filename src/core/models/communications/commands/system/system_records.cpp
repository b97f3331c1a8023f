/*
 * Converts the small records nested in the system and login bodies, and maps Wi-Fi security modes
 * to codes and labels. Location fields may be missing, while a network device must be complete.
 */
#include "models/communications/commands/system/system_records.h"

LoginLocation LoginLocation::fromJson(const Json &j)
{
    LoginLocation l;
    l.valid = json::optInt(j, "valid");
    l.latitude = json::optDouble(j, "latitude");
    l.longitude = json::optDouble(j, "longitude");
    return l;
}

Json LoginLocation::toJson() const
{
    Json j = Json::object();
    j["valid"] = valid;
    j["latitude"] = latitude;
    j["longitude"] = longitude;
    return j;
}

// A missing field throws, which also fails the list being decoded around it. ip stays plain text
// and is not checked as an address.
NetDevice NetDevice::fromJson(const Json &j)
{
    NetDevice d;
    d.id = json::reqInt(j, "id");
    d.ip = json::reqString(j, "ip");
    d.connected = json::reqBool(j, "connected");
    return d;
}

Json NetDevice::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["ip"] = ip.toStdString();
    j["connected"] = connected;
    return j;
}

namespace {
// Indexed by the enum's numeric value, so the order must match it: code 0 is "Auto", code 3
// "WPA/PSK".
constexpr const char *kWifiSecurityLabels[kWifiSecurityCount] = {
    "Auto",     "Open",         "WEP",           "WPA/PSK",  "WPA2/PSK", "WPA/WPA2/PSK",
    "WPA2 Enterprise", "WPA3/PSK", "WPA2/WPA3/PSK", "WAPI/PSK", "OWE",      "WPA3 ENT 192",
};
} // namespace

int wifiSecurityCode(WifiSecurity security) { return static_cast<int>(security); }

QString wifiSecurityLabel(WifiSecurity security)
{
    const int code = wifiSecurityCode(security);
    // A cast can put any int into the enum, so the index is checked before the table is read.
    if (code < 0 || code >= kWifiSecurityCount)
        return QString();
    return QString::fromLatin1(kWifiSecurityLabels[code]);
}

// Negative codes and kWifiSecurityCount itself give nullopt.
std::optional<WifiSecurity> wifiSecurityFromCode(int code)
{
    if (code < 0 || code >= kWifiSecurityCount)
        return std::nullopt;
    return static_cast<WifiSecurity>(code);
}
