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
    // The maker's web site (board registration pages); ends in "/".
    d["makerSite"] = "https://quorvel.example/";
    // Appended to a board's uid to make its message key when the board has no
    // 16-character key of its own; the boards derive the same key.
    d["boardKeySuffix"] = "7A3C9E1F";
    return d;
}
} // namespace

AppConfig &AppConfig::instance()
{
    static AppConfig config;
    return config;
}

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
