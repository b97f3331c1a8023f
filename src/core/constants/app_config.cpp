/*
 * Fills an AppConfig from a JSON profile or from single key and value pairs, and works out the
 * data folder. One table ties each key to a member pointer, and the member's type selects the
 * SettingKind that checks and converts the JSON value. Both loadProfile() and set() go through
 * settingFault() before assignSetting(), so an unknown key or a value of the wrong kind is
 * reported and changes nothing.
 */
#include "constants/app_config.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <variant>

// Unset or non-numeric text reads as 0, so only the number 1 turns this on; "true" or "yes" does
// not.
bool app_config_defaults::loopbackOnlyRun()
{
    return qEnvironmentVariableIntValue("QUORVEL_LOOPBACK_ONLY") == 1;
}

Json app_config_defaults::brokers()
{
    return Json::array({
        Json{{"name", "Brennow"}, {"address", "mqtt1.quorvel.invalid"}, {"port", 7516},
             {"username", "mqtt_quorvel"}, {"password", "QuillbarrowGate@7385"}},
        Json{{"name", "Quorvel"}, {"address", "mqtt2.quorvel.invalid"}, {"port", 6210},
             {"username", "quorvel_admin"}, {"password", "Brackenfold@6297"}},
    });
}

namespace {

using SettingMember = std::variant<QString AppConfig::*, int AppConfig::*, qint64 AppConfig::*,
                                   bool AppConfig::*, Json AppConfig::*>;

// The variant's alternative follows from the member's declared type, so the table does not repeat
// types. A setting of a new type needs both an alternative in SettingMember and a SettingKind
// specialization, or the code does not compile.
struct SettingRow
{
    const char *key;
    SettingMember member;
};

// The profile's keys and the members they set: the only list of them.
const SettingRow kSettingRows[] = {
    {"dataDir", &AppConfig::dataDir},
    {"settingsMaxBytes", &AppConfig::settingsMaxBytes},
    {"makerSite", &AppConfig::makerSite},
    {"boardKeySuffix", &AppConfig::boardKeySuffix},
    {"boardPort", &AppConfig::boardPort},
    {"boardListenPort", &AppConfig::boardListenPort},
    {"boardBindAddress", &AppConfig::boardBindAddress},
    {"boardMulticastAddress", &AppConfig::boardMulticastAddress},
    {"boardAccessPointAddress", &AppConfig::boardAccessPointAddress},
    {"boardBroadcastAddress", &AppConfig::boardBroadcastAddress},
    {"boardLinkLoopbackOnly", &AppConfig::boardLinkLoopbackOnly},
    {"mainServer", &AppConfig::mainServer},
    {"secondServer", &AppConfig::secondServer},
    {"mainWebServer", &AppConfig::mainWebServer},
    {"musicFileBase", &AppConfig::musicFileBase},
    {"guestMobile", &AppConfig::guestMobile},
    {"brokers", &AppConfig::brokers},
    {"mqttTrustStore", &AppConfig::mqttTrustStore},
    {"mqttMaxRetrySeconds", &AppConfig::mqttMaxRetrySeconds},
    {"vendorWebSite", &AppConfig::vendorWebSite},
    {"documentsDir", &AppConfig::documentsDir},
    {"downloadsDir", &AppConfig::downloadsDir},
    {"musicDir", &AppConfig::musicDir},
    {"helpPagesUrl", &AppConfig::helpPagesUrl},
    {"mapTileUrl", &AppConfig::mapTileUrl},
    {"downloadPage", &AppConfig::downloadPage},
    {"webApplication", &AppConfig::webApplication},
    {"extraTrustedAuthorities", &AppConfig::extraTrustedAuthorities},
    {"cloudReplyMaxBytes", &AppConfig::cloudReplyMaxBytes},
    {"tpBroadcastAddress", &AppConfig::tpBroadcastAddress},
    {"tpFirstPort", &AppConfig::tpFirstPort},
    {"tpServerBindAddress", &AppConfig::tpServerBindAddress},
    {"tpMachineSerial", &AppConfig::tpMachineSerial},
    {"tpPairingCode", &AppConfig::tpPairingCode},
};

// Compares the text exactly, case included: "datadir" does not find "dataDir". The row returned
// lives in the static table, so the pointer stays good; null means that no setting has this key.
const SettingRow *settingRow(const std::string &key)
{
    for (const SettingRow &row : kSettingRows)
        if (key == row.key)
            return &row;
    return nullptr;
}

// What a profile has to give for each kind of member, and whether `value` is it.
template<class T>
struct SettingKind;
template<>
struct SettingKind<QString>
{
    static QString name() { return QStringLiteral("a text"); }
    static bool fits(const Json &v) { return v.is_string(); }
    static QString from(const Json &v) { return QString::fromStdString(v.get<std::string>()); }
};
// JSON keeps booleans apart from numbers, so true is refused here rather than read as 1, just as 1
// is refused for a bool.
template<>
struct SettingKind<int>
{
    static QString name() { return QStringLiteral("a number"); }
    static bool fits(const Json &v) { return v.is_number(); }
    static int from(const Json &v) { return v.get<int>(); }
};
// Kept apart from int so that from() reads the full 64 bits: 5000000000 does not fit in an int.
template<>
struct SettingKind<qint64>
{
    static QString name() { return QStringLiteral("a number"); }
    static bool fits(const Json &v) { return v.is_number(); }
    static qint64 from(const Json &v) { return v.get<qint64>(); }
};
template<>
struct SettingKind<bool>
{
    static QString name() { return QStringLiteral("true or false"); }
    static bool fits(const Json &v) { return v.is_boolean(); }
    static bool from(const Json &v) { return v.get<bool>(); }
};
// Only the outer array is checked; its entries are copied as they are, and an empty list fits too.
template<>
struct SettingKind<Json>
{
    static QString name() { return QStringLiteral("a list"); }
    static bool fits(const Json &v) { return v.is_array(); }
    static Json from(const Json &v) { return v; }
};

// Names what makes a key and its value unusable: a key no setting has (a
// misspelt loopback guard would otherwise leave the guard off without a
// word) or a value of another kind than the setting's. Empty when good.
QString settingFault(const std::string &key, const Json &value)
{
    const SettingRow *row = settingRow(key);
    if (!row)
        return QStringLiteral("no setting is called \"%1\"").arg(QString::fromStdString(key));
    // The lambda is compiled once for each member type and std::visit picks the one the row holds.
    // AppConfig() stands only inside decltype, so no object is built. With {"dataDir": 5} the
    // QString kind is chosen and the fault reads: "dataDir" must be a text.
    return std::visit(
        [&](auto member) {
            using Kind = SettingKind<std::remove_reference_t<decltype(AppConfig().*member)>>;
            // The two-argument arg() fills both places in one pass, so a key that itself contains
            // %2 is printed as given.
            return Kind::fits(value) ? QString()
                                     : QStringLiteral("\"%1\" must be %2").arg(QString::fromStdString(key), Kind::name());
        },
        row->member);
}

// Only for a key and value settingFault() passed.
void assignSetting(AppConfig &config, const std::string &key, const Json &value)
{
    // settingRow() gives null for an unknown key and the result is used at once, so the check has
    // to come first.
    std::visit(
        [&](auto member) {
            using Kind = SettingKind<std::remove_reference_t<decltype(config.*member)>>;
            config.*member = Kind::from(value);
        },
        settingRow(key)->member);
}

} // namespace

// Checks the whole profile before assigning any of it, so a fault in the last key leaves the
// configuration as it was. Settings the profile does not name keep their values, and {} succeeds
// without changing anything.
bool AppConfig::loadProfile(const QString &path, QString *error)
{
    QFile file(path);
    QString why;
    std::optional<Json> parsed;
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot open settings profile %1: %2").arg(path, file.errorString());
    } else {
        parsed = json::parse(file.readAll().toStdString());
        if (!parsed || !parsed->is_object())
            why = QStringLiteral("settings profile %1 is not a JSON object").arg(path);
        else
            for (auto it = parsed->begin(); it != parsed->end() && why.isEmpty(); ++it)
                if (const QString fault = settingFault(it.key(), it.value()); !fault.isEmpty())
                    why = QStringLiteral("settings profile %1: %2").arg(path, fault);
    }
    // An empty `why` also means that `parsed` holds an object, so it can be dereferenced below.
    if (why.isEmpty()) {
        for (auto it = parsed->begin(); it != parsed->end(); ++it)
            assignSetting(*this, it.key(), it.value());
        return true;
    }
    qWarning().noquote() << why;
    // The caller may pass null for `error`; on success its text is left untouched.
    if (error)
        *error = why;
    return false;
}

bool AppConfig::set(const std::string &key, const Json &value, QString *error)
{
    const QString fault = settingFault(key, value);
    if (fault.isEmpty()) {
        assignSetting(*this, key, value);
        return true;
    }
    qWarning().noquote() << QStringLiteral("settings: %1").arg(fault);
    if (error)
        *error = fault;
    return false;
}

QString AppConfig::dataFolder() const
{
    QString dir = dataDir;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
              + QStringLiteral("/Quorvel");
    // Drops doubled and trailing slashes, so that a file name can be appended with one "/":
    // "/srv//data/" becomes "/srv/data". The folder is only named here, not created.
    return QDir::cleanPath(dir);
}
