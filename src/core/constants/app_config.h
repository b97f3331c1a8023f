#pragma once
// Every address, port, host name and folder the client uses is a setting:
// built-in defaults here, overridden by a JSON profile (the demo and the tests
// point everything at loopback through one). Not to be confused with the
// persisted user store (StorageManager), which the user's actions change.
//
// One member per setting, named as the profile's key, so a misspelt setting
// does not compile. The table in app_config.cpp ties each key to its member;
// it alone decides what a profile may name and of which kind.

#include "constants/json.h"

#include <QString>

#include <string>

namespace app_config_defaults {
// A test run (QUORVEL_LOOPBACK_ONLY=1 in the environment) keeps every board
// link on loopback and starts many clients on one machine at once.
bool loopbackOnlyRun();
Json brokers();
} // namespace app_config_defaults

class AppConfig
{
public:

    // Folder of the settings store; empty means the per-user data folder.
    QString dataDir;
    // The largest settings file taken (bytes). The biggest values are the
    // enciphered account (about 60 KB for a two-building home; Base64 adds a
    // third) and the buildings' remote libraries, so 8 MiB leaves room for a
    // hundredfold larger installation while a file rewritten after every write
    // stays quick to save. A file over it is set aside as a damaged one, and a
    // write that would pass it is refused.
    qint64 settingsMaxBytes = qint64(8) * 1024 * 1024;
    // The maker's web site (board registration pages); ends in "/".
    QString makerSite = QStringLiteral("https://quorvel.example/");
    // Appended to a board's uid to make its message key when the board has no
    // 16-character key of its own; the boards derive the same key.
    QString boardKeySuffix = QStringLiteral("7A3C9E1F");
    // The local board link (UDP). The client listens on boardListenPort of
    // boardBindAddress ("any": every IPv4 interface) and sends to boardPort.
    // A board whose address is not known yet is reached through the
    // multicast group, the board's own access point and the broadcast
    // address; the demo and the tests point all of them at loopback.
    // A test run (QUORVEL_LOOPBACK_ONLY=1) listens on loopback at a free port
    // unless its profile says otherwise: tools such as the gallery run beside
    // the demo's board emulator, which holds the board port there.
    int boardPort = 50123;
    int boardListenPort = app_config_defaults::loopbackOnlyRun() ? 0 : 50123;
    QString boardBindAddress = app_config_defaults::loopbackOnlyRun() ? QStringLiteral("127.0.0.1")
                                                                      : QStringLiteral("any");
    QString boardMulticastAddress = QStringLiteral("232.15.11.12");
    QString boardAccessPointAddress = QStringLiteral("192.168.4.1");
    QString boardBroadcastAddress = QStringLiteral("255.255.255.255");
    // When true the board link refuses to send anywhere outside 127.0.0.0/8
    // (the tests and the demo set it as a safety net; QUORVEL_LOOPBACK_ONLY=1
    // in the environment turns it on for every process of a test run).
    bool boardLinkLoopbackOnly = app_config_defaults::loopbackOnlyRun();
    // The maker's two REST servers as "https://host[:port]" (no trailing "/"):
    // the main server (account, buildings, catalogues, remotes, music, stored
    // files) and the second one (tickets, CRM data, help pages). The defaults
    // resolve nowhere; an installation's profile names the real hosts.
    QString mainServer = QStringLiteral("https://api.quorvel.invalid");
    QString secondServer = QStringLiteral("https://kq.quorvel.invalid");
    // The maker's main web server, whose "/images/messages/" folder holds the
    // pictures of the server messages ("https://host[:port]"). Empty: the
    // main server's address.
    QString mainWebServer;
    // The folder address of the music catalogue's files and pictures
    // ("https://host[:port]/folder/"). Empty: the main server's "/musicFiles/".
    QString musicFileBase;
    // Placeholder mobile number of guest sessions; the server enciphers guest
    // tokens under the key built from it, so both sides must agree on it.
    QString guestMobile = QStringLiteral("09000000000");
    // The two built-in broker entries (a list of {name, address, port,
    // username, password}), used until the server's broker settings have been
    // loaded. Kept here so they can be replaced without a new build; the hosts
    // resolve nowhere by default.
    Json brokers = app_config_defaults::brokers();
    // The only authorities the brokers' TLS certificates are checked against
    // (a PEM file); a relative path is taken from the application's folder.
    QString mqttTrustStore = QStringLiteral("assets/key.pem");
    // Longest pause between two automatic broker reconnection attempts (s).
    int mqttMaxRetrySeconds = 60;
    // The vendor's web site (the page of all support tickets); ends in "/".
    QString vendorWebSite = QStringLiteral("https://www.quorvel.invalid/");
    // The user's folders the client keeps its files in: the application
    // folder under the documents (cached floor plans) and the downloads
    // (ticket attachments). Empty: the user's standard folders.
    QString documentsDir;
    QString downloadsDir;
    // The user's music folder: the first of the folders the music of this
    // computer is searched in until the person chooses folders (the demo's
    // own songs). Empty: the platform's music folder.
    QString musicDir;
    // The maker's help pages; a page is this address + its uuid +
    // "?limitationTag=" + the help tag. Ends in "/helps/".
    QString helpPagesUrl = QStringLiteral("https://kq.quorvel.invalid/helps/");
    // The forced-update page's two links: the maker's download page and its
    // web application.
    QString downloadPage = QStringLiteral("https://www.quorvel.invalid/download");
    QString webApplication = QStringLiteral("https://app.quorvel.invalid/");
    // A PEM file of further authorities that HTTPS server certificates may be
    // signed by, besides the system's (the demo's throwaway cloud authority).
    // Empty: the system's alone. Certificates are always verified.
    QString extraTrustedAuthorities;
    // The largest reply body taken from the cloud (bytes); a larger one fails
    // the call while it arrives. Whole accounts and floor plans are far smaller.
    qint64 cloudReplyMaxBytes = qint64(32) * 1024 * 1024;
    // Where the location map takes its 256-pixel Web-Mercator tiles: an
    // address with "{z}", "{x}" and "{y}" in it. Empty: no tiles are fetched
    // and the map draws its grid alone (the tests; the demo serves its own).
    QString mapTileUrl;
    // Wall touch panels. A panel announces itself to tpBroadcastAddress (on
    // boardPort); an administrator's client serves each panel's database on
    // its own TCP port, counting up from tpFirstPort (0: each takes any free
    // port, as parallel test runs need), bound to
    // tpServerBindAddress ("any": every IPv4 interface). tpMachineSerial
    // replaces the machine's id as the panel's serial when not empty (two
    // panels on one test machine).
    QString tpBroadcastAddress = QStringLiteral("255.255.255.255");
    // A test run starts many clients on one machine at once: there every
    // panel's server takes any free port.
    int tpFirstPort = app_config_defaults::loopbackOnlyRun() ? 0 : 2714;
    QString tpServerBindAddress = QStringLiteral("any");
    QString tpMachineSerial;
    // A fixed pairing code for the panel's registration page; taken only
    // while boardLinkLoopbackOnly is on (the tests and the demo).
    QString tpPairingCode;

    // Reads a JSON object from the file and lays its keys over the settings.
    // A file that cannot be read or parsed, or that names a key no setting
    // has or gives a value of another kind, is reported and changes nothing.
    bool loadProfile(const QString &path, QString *error = nullptr);
    // Lays one value, named by its profile key, over the settings; refused
    // (and reported) like a profile's key.
    bool set(const std::string &key, const Json &value, QString *error = nullptr);
    // Back to the built-in defaults alone.
    void reset() { *this = AppConfig(); }

    // The per-user application folder "Quorvel" (store file, cached pictures).
    QString dataFolder() const;
};
