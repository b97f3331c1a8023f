#include "constants/app_config.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
Json defaults()
{
    Json d = Json::object();
    // Folder of the settings store; empty means the per-user data folder.
    d["dataDir"] = "";
    // The largest settings file taken (bytes). The biggest values are the
    // enciphered account (about 60 KB for a two-building home; Base64 adds a
    // third) and the buildings' remote libraries, so 8 MiB leaves room for a
    // hundredfold larger installation while a file rewritten after every write
    // stays quick to save. A file over it is set aside as a damaged one, and a
    // write that would pass it is refused.
    d["settingsMaxBytes"] = 8 * 1024 * 1024;
    // The maker's web site (board registration pages); ends in "/".
    d["makerSite"] = "https://quorvel.example/";
    // Appended to a board's uid to make its message key when the board has no
    // 16-character key of its own; the boards derive the same key.
    d["boardKeySuffix"] = "7A3C9E1F";
    // The local board link (UDP). The client listens on boardListenPort of
    // boardBindAddress ("any": every IPv4 interface) and sends to boardPort.
    // A board whose address is not known yet is reached through the
    // multicast group, the board's own access point and the broadcast
    // address; the demo and the tests point all of them at loopback.
    d["boardPort"] = 50123;
    d["boardListenPort"] = 50123;
    d["boardBindAddress"] = "any";
    d["boardMulticastAddress"] = "232.15.11.12";
    d["boardAccessPointAddress"] = "192.168.4.1";
    d["boardBroadcastAddress"] = "255.255.255.255";
    // When true the board link refuses to send anywhere outside 127.0.0.0/8
    // (the tests and the demo set it as a safety net; QUORVEL_LOOPBACK_ONLY=1
    // in the environment turns it on for every process of a test run).
    d["boardLinkLoopbackOnly"] = qEnvironmentVariableIntValue("QUORVEL_LOOPBACK_ONLY") == 1;
    // The maker's two REST servers as "https://host[:port]" (no trailing "/"):
    // the main server (account, buildings, catalogues, remotes, music, stored
    // files) and the second one (tickets, CRM data, help pages). The defaults
    // resolve nowhere; an installation's profile names the real hosts.
    d["mainServer"] = "https://api.quorvel.invalid";
    d["secondServer"] = "https://kq.quorvel.invalid";
    // The maker's main web server, whose "/images/messages/" folder holds the
    // pictures of the server messages ("https://host[:port]"). Empty: the
    // main server's address.
    d["mainWebServer"] = "";
    // Placeholder mobile number of guest sessions; the server enciphers guest
    // tokens under the key built from it, so both sides must agree on it.
    d["guestMobile"] = "09000000000";
    // The two built-in broker entries, used until the server's broker
    // settings have been loaded. Kept here so they can be replaced without a
    // new build; the hosts resolve nowhere by default.
    d["brokers"] = Json::array({
        Json{{"name", "Brennow"}, {"address", "mqtt1.quorvel.invalid"}, {"port", 7516},
             {"username", "mqtt_quorvel"}, {"password", "QuillbarrowGate@7385"}},
        Json{{"name", "Quorvel"}, {"address", "mqtt2.quorvel.invalid"}, {"port", 6210},
             {"username", "quorvel_admin"}, {"password", "Brackenfold@6297"}},
    });
    // The only authorities the brokers' TLS certificates are checked against
    // (a PEM file); a relative path is taken from the application's folder.
    d["mqttTrustStore"] = "assets/key.pem";
    // Longest pause between two automatic broker reconnection attempts (s).
    d["mqttMaxRetrySeconds"] = 60;
    // The vendor's web site (the page of all support tickets); ends in "/".
    d["vendorWebSite"] = "https://www.quorvel.invalid/";
    // The user's folders the client keeps its files in: the application
    // folder under the documents (cached floor plans) and the downloads
    // (ticket attachments). Empty: the user's standard folders.
    d["documentsDir"] = "";
    d["downloadsDir"] = "";
    // The maker's help pages; a page is this address + its uuid +
    // "?limitationTag=" + the help tag. Ends in "/helps/".
    d["helpPagesUrl"] = "https://kq.quorvel.invalid/helps/";
    // The forced-update page's two links: the maker's download page and its
    // web application.
    d["downloadPage"] = "https://www.quorvel.invalid/download";
    d["webApplication"] = "https://app.quorvel.invalid/";
    // A PEM file of further authorities that HTTPS server certificates may be
    // signed by, besides the system's (the demo's throwaway cloud authority).
    // Empty: the system's alone. Certificates are always verified.
    d["extraTrustedAuthorities"] = "";
    // The largest reply body taken from the cloud (bytes); a larger one fails
    // the call while it arrives. Whole accounts and floor plans are far smaller.
    d["cloudReplyMaxBytes"] = 32 * 1024 * 1024;
    // Wall touch panels. A panel announces itself to tpBroadcastAddress (on
    // boardPort); an administrator's client serves each panel's database on
    // its own TCP port, counting up from tpFirstPort (0: each takes any free
    // port, as parallel test runs need), bound to
    // tpServerBindAddress ("any": every IPv4 interface). tpMachineSerial
    // replaces the machine's id as the panel's serial when not empty (two
    // panels on one test machine).
    d["tpBroadcastAddress"] = "255.255.255.255";
    // A test run (QUORVEL_LOOPBACK_ONLY=1) starts many clients on one machine
    // at once: there every panel's server takes any free port.
    d["tpFirstPort"] = qEnvironmentVariableIntValue("QUORVEL_LOOPBACK_ONLY") == 1 ? 0 : 2714;
    d["tpServerBindAddress"] = "any";
    d["tpMachineSerial"] = "";
    // A fixed pairing code for the panel's registration page; taken only
    // while boardLinkLoopbackOnly is on (the tests and the demo).
    d["tpPairingCode"] = "";
    return d;
}
// Names what makes a profile unusable: a key no setting has (a misspelt
// loopback guard would otherwise leave the guard off without a word) or a
// value of another kind than the setting's. Empty when every key is good.
QString profileFault(const Json &profile, const QString &path)
{
    const Json known = defaults();
    const auto kind = [](const Json &v) {
        if (v.is_number())
            return QStringLiteral("a number");
        if (v.is_boolean())
            return QStringLiteral("true or false");
        if (v.is_string())
            return QStringLiteral("a text");
        if (v.is_array())
            return QStringLiteral("a list");
        if (v.is_object())
            return QStringLiteral("an object");
        return QStringLiteral("null");
    };
    for (auto it = profile.begin(); it != profile.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        const auto def = known.find(it.key());
        if (def == known.end())
            return QStringLiteral("settings profile %1: no setting is called \"%2\"").arg(path, key);
        if (kind(*def) != kind(it.value()))
            return QStringLiteral("settings profile %1: \"%2\" must be %3").arg(path, key, kind(*def));
    }
    return {};
}
} // namespace

AppConfig::AppConfig() : m_values(defaults()) {}

void AppConfig::reset() { m_values = defaults(); }

bool AppConfig::loadProfile(const QString &path, QString *error)
{
    QFile file(path);
    QString why;
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot open settings profile %1: %2").arg(path, file.errorString());
    } else {
        auto parsed = json::parse(file.readAll().toStdString());
        if (!parsed || !parsed->is_object())
            why = QStringLiteral("settings profile %1 is not a JSON object").arg(path);
        else
            why = profileFault(*parsed, path);
        if (why.isEmpty())
            for (auto it = parsed->begin(); it != parsed->end(); ++it)
                m_values[it.key()] = it.value();
    }
    if (why.isEmpty())
        return true;
    qWarning().noquote() << why;
    if (error)
        *error = why;
    return false;
}

void AppConfig::set(const std::string &key, const Json &value) { m_values[key] = value; }

Json AppConfig::value(const std::string &key) const
{
    auto it = m_values.find(key);
    return it == m_values.end() ? Json() : *it;
}

QString AppConfig::string(const std::string &key) const
{
    Json v = value(key);
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

int AppConfig::integer(const std::string &key) const
{
    Json v = value(key);
    return v.is_number() ? v.get<int>() : 0;
}

bool AppConfig::boolean(const std::string &key) const
{
    Json v = value(key);
    return v.is_boolean() && v.get<bool>();
}

QString AppConfig::dataDir() const
{
    QString dir = string("dataDir");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
              + QStringLiteral("/Quorvel");
    return QDir::cleanPath(dir);
}
