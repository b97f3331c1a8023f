#include "classes/storage_manager.h"

#include "constants/app_config.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

// The file holds the enciphered account: nobody but its owner may read it.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct Store
{
    bool loaded = false;
    Json values = Json::object(); // text -> text, in the order the keys were first written
    // A file that could not be read is still under the store's own name: it
    // has to be moved away before the store may replace it.
    bool damagedInPlace = false;
};

Store &store()
{
    static Store s;
    return s;
}

// Moves the file at `path` to a name no earlier copy holds; "" when it
// could not be moved. QFile::rename never replaces an existing file.
QString setAside(const QString &path)
{
    const QString base = path + QStringLiteral(".damaged-")
                         + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    for (int n = 1; n <= 1000; ++n) {
        const QString candidate = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        const QFileInfo taken(candidate);
        if (taken.exists() || taken.isSymLink())
            continue;
        return QFile::rename(path, candidate) ? candidate : QString();
    }
    return {};
}

// Creates the folder when missing; a folder made here is private to its owner.
bool ensureFolder(const QString &dir)
{
    if (QFileInfo(dir).isDir())
        return true;
    if (!QDir().mkpath(dir)) {
        qWarning().noquote() << QStringLiteral("settings store: cannot create the folder %1").arg(dir);
        return false;
    }
    QFile::setPermissions(dir, kOwnerOnly | QFileDevice::ExeOwner);
    return true;
}

// Writes the whole store to its file at once: a reader sees either the old
// file or the new one, and the new one is owner-only before it gets its name.
bool flush()
{
    Store &s = store();
    const QString path = StorageManager::filePath();
    if (s.damagedInPlace) {
        const QString aside = setAside(path);
        if (aside.isEmpty()) {
            qWarning().noquote()
                << QStringLiteral("settings store: not saved to %1: the unreadable file there could not be set aside")
                       .arg(path);
            return false;
        }
        s.damagedInPlace = false;
        qWarning().noquote() << QStringLiteral("settings store: the unreadable file %1 was set aside as %2")
                                    .arg(path, aside);
    }
    if (!ensureFolder(QFileInfo(path).absolutePath()))
        return false;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << QStringLiteral("settings store: cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    if (!file.setPermissions(kOwnerOnly)) {
        qWarning().noquote() << QStringLiteral("settings store: cannot make %1 owner-only: %2")
                                    .arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    const std::string text = s.values.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
    file.write(text.data(), qint64(text.size()));
    if (!file.commit()) {
        qWarning().noquote() << QStringLiteral("settings store: cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

void load()
{
    Store &s = store();
    s.values = Json::object();
    s.damagedInPlace = false;

    const QString path = StorageManager::filePath();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return; // a fresh installation

    QString problem;
    QStringList badKeys;
    Json kept = Json::object();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("cannot be read (%1)").arg(file.errorString());
    } else {
        const QByteArray bytes = file.readAll();
        std::optional<Json> parsed;
        if (file.error() != QFileDevice::NoError)
            problem = QStringLiteral("cannot be read (%1)").arg(file.errorString());
        else if (json::nestedDeeperThan(std::string_view(bytes.constData(), std::size_t(bytes.size()))))
            problem = QStringLiteral("is nested deeper than %1 levels").arg(json::kMaxDepth);
        else if (!(parsed = json::parse(bytes.toStdString())))
            problem = QStringLiteral("is not JSON");
        else if (!parsed->is_object())
            problem = QStringLiteral("is not a JSON object");
        else
            for (auto it = parsed->begin(); it != parsed->end(); ++it) {
                if (it.value().is_string())
                    kept[it.key()] = it.value();
                else
                    badKeys << QString::fromStdString(it.key());
            }
        if (!badKeys.isEmpty())
            problem = QStringLiteral("holds values that are not texts under the keys \"%1\"")
                          .arg(badKeys.join(QStringLiteral("\", \"")));
    }
    s.values = std::move(kept);
    if (problem.isEmpty())
        return;

    const QString keptText = s.values.empty()
                                 ? QStringLiteral("starting empty")
                                 : QStringLiteral("keeping the other %1 keys").arg(s.values.size());
    const QString aside = setAside(path);
    if (aside.isEmpty()) {
        // Left where it is; flush() refuses to replace it until it can be moved.
        s.damagedInPlace = true;
        qWarning().noquote() << QStringLiteral("settings store: %1 %2 and could not be set aside; %3")
                                    .arg(path, problem, keptText);
        return;
    }
    qWarning().noquote() << QStringLiteral("settings store: %1 %2; set aside as %3, %4")
                                .arg(path, problem, aside, keptText);
    // The readable keys go back under the usual name so the next start has them.
    if (!s.values.empty())
        flush();
}

const Json *find(const QString &key)
{
    StorageManager::init();
    const Json &values = store().values;
    const auto it = values.find(key.toStdString());
    return it == values.end() ? nullptr : &*it;
}

} // namespace

void StorageManager::init()
{
    Store &s = store();
    if (s.loaded)
        return;
    s.loaded = true;
    load();
}

void StorageManager::resetForTesting()
{
    store() = Store();
}

QString StorageManager::filePath()
{
    return AppConfig::instance().dataDir() + QStringLiteral("/settings.json");
}

QString StorageManager::readString(const QString &key) const
{
    const Json *value = find(key);
    return value ? QString::fromStdString(value->get_ref<const std::string &>()) : QString();
}

std::optional<Json> StorageManager::readJson(const QString &key) const
{
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    auto parsed = json::parse(value->get_ref<const std::string &>());
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    return parsed;
}

bool StorageManager::writeString(const QString &key, const QString &value)
{
    init();
    store().values[key.toStdString()] = value.toStdString();
    return flush();
}

bool StorageManager::containsKey(const QString &key) const
{
    return find(key) != nullptr;
}

bool StorageManager::remove(const QString &key)
{
    init();
    store().values.erase(key.toStdString());
    return flush();
}

bool StorageManager::clear()
{
    init();
    store().values = Json::object();
    return flush();
}
