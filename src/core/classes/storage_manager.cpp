#include "classes/storage_manager.h"

#include "constants/app_config.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The file holds the enciphered account: nobody but its owner may read it.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A name beside `path` that no earlier set-aside copy holds, and that sorts
// after those of the same second (a removed old copy's name is not taken
// again); "" when none is free.
QString asideName(const QString &path)
{
    const QString base = path + QStringLiteral(".damaged-")
                         + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QFileInfo baseInfo(base);
    int first = 1;
    for (const QString &name : baseInfo.dir().entryList({baseInfo.fileName() + QLatin1Char('*')},
                                                         QDir::AllEntries | QDir::Hidden | QDir::System)) {
        const QString rest = name.mid(baseInfo.fileName().size());
        bool ok = rest.isEmpty();
        const int n = ok ? 1 : (rest.startsWith(QLatin1Char('-')) ? rest.mid(1).toInt(&ok) : 0);
        if (ok && n >= first)
            first = n + 1;
    }
    for (int n = first; n <= 1000; ++n) {
        const QString candidate = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        const QFileInfo taken(candidate);
        if (!taken.exists() && !taken.isSymLink())
            return candidate;
    }
    return {};
}

// Removes the oldest set-aside copies beside `path` beyond the newest
// kKeptAsideCopies: a file damaged at every start must not fill the folder.
// A copy that is a symbolic link is removed as the link itself.
constexpr int kKeptAsideCopies = 5;
void pruneAsideCopies(const QString &path)
{
    const QFileInfo store(path);
    const QString prefix = store.fileName() + QStringLiteral(".damaged-");
    QDir dir = store.dir();
    const QStringList names =
        dir.entryList({prefix + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::System);
    // Oldest first: by the UTC time in the name, then by its number ("-2").
    struct Copy
    {
        QString name;
        QString stamp;
        int number;
    };
    std::vector<Copy> copies;
    for (const QString &name : names) {
        const QString rest = name.mid(prefix.size());
        const qsizetype dash = rest.indexOf(QLatin1Char('-'));
        bool ok = true;
        const int number = dash < 0 ? 1 : rest.mid(dash + 1).toInt(&ok);
        copies.push_back(Copy{name, dash < 0 ? rest : rest.left(dash), ok ? number : 0});
    }
    if (int(copies.size()) <= kKeptAsideCopies)
        return;
    std::sort(copies.begin(), copies.end(), [](const Copy &a, const Copy &b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.number < b.number;
    });
    for (std::size_t i = 0; i + kKeptAsideCopies < copies.size(); ++i) {
        std::error_code ec;
        std::filesystem::remove(dir.filePath(copies[i].name).toStdString(), ec);
        if (ec)
            qWarning().noquote() << QStringLiteral("settings store: the old set-aside copy %1 could not be removed: %2")
                                        .arg(dir.filePath(copies[i].name), QString::fromStdString(ec.message()));
    }
}

// Moves the file at `path` to a name no earlier copy holds; "" when it
// could not be moved. The moved file becomes owner-only: it may hold the
// enciphered account, whatever mode the damaged file had. QFile::rename never replaces an existing file; a
// symbolic link (one that leads nowhere too, which QFile takes for absent)
// is moved as the link itself.
QString setAsideFile(const QString &path)
{
    const QString candidate = asideName(path);
    if (candidate.isEmpty())
        return {};
    if (!QFileInfo(path).isSymLink()) {
        if (!QFile::rename(path, candidate))
            return {};
        QFile::setPermissions(candidate, kOwnerOnly);
        pruneAsideCopies(path);
        return candidate;
    }
    std::error_code ec;
    std::filesystem::rename(path.toStdString(), candidate.toStdString(), ec);
    if (ec)
        return {};
    pruneAsideCopies(path);
    return candidate;
}

// Why a write into `folder` failed: a full disk (or quota) is named as such,
// since the system's own text for it is not always carried through.
QString writeProblem(int error, const QString &folder, qint64 needed, const QString &fallback)
{
#ifdef EDQUOT
    const bool quota = error == EDQUOT;
#else
    const bool quota = false;
#endif
    const QStorageInfo volume(folder);
    if (error == ENOSPC || quota || (volume.isValid() && volume.bytesAvailable() < needed))
        return QStringLiteral("the disk is full");
    return fallback.isEmpty() ? QStringLiteral("the file system refused it") : fallback;
}

// Writes `bytes` as a new owner-only file and moves it to `path` at once: a
// reader sees the old file or the new one. The move replaces whatever entry
// has that name, a symbolic link included, and never writes through it.
// "" on success, else why not.
QString writeReplacing(const QString &path, const QByteArray &bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    QTemporaryFile file(path + QStringLiteral(".new-XXXXXX"));
    if (!file.open())
        return writeProblem(errno, folder, bytes.size(), file.errorString());
    if (!file.setPermissions(kOwnerOnly))
        return QStringLiteral("cannot make it owner-only: %1").arg(file.errorString());
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return writeProblem(errno, folder, bytes.size(), file.errorString());
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0)
        return writeProblem(errno, folder, bytes.size(), QString::fromLocal8Bit(std::strerror(errno)));
#endif
    file.close();
    std::error_code ec;
    std::filesystem::rename(file.fileName().toStdString(), path.toStdString(), ec);
    if (ec)
        return writeProblem(ec.value(), folder, 0, QString::fromStdString(ec.message()));
    file.setAutoRemove(false); // it is the store's file now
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
// A store larger than the limit is not written (the file would be set aside
// as too large at the next start).
} // namespace

StorageManager::StorageManager(const AppConfig &settings) : m_settings(settings) {}

qint64 StorageManager::maxBytes() const
{
    const qint64 limit = m_settings.settingsMaxBytes;
    return limit > 0 ? limit : qint64(8) * 1024 * 1024;
}

StorageManager::Flush StorageManager::flush() const
{
    const QString path = filePath();
    const std::string text = m_values.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
    if (qint64(text.size()) > maxBytes()) {
        qWarning().noquote() << QStringLiteral("settings store: not saved to %1: it would be %2 bytes, "
                                               "over its limit of %3")
                                    .arg(path)
                                    .arg(text.size())
                                    .arg(maxBytes());
        return Flush::TooLarge;
    }
    if (m_damagedInPlace) {
        const QString aside = setAsideFile(path);
        if (aside.isEmpty()) {
            qWarning().noquote()
                << QStringLiteral("settings store: not saved to %1: the unreadable file there could not be set aside")
                       .arg(path);
            return Flush::Failed;
        }
        m_damagedInPlace = false;
        qWarning().noquote() << QStringLiteral("settings store: the unreadable file %1 was set aside as %2")
                                    .arg(path, aside);
    }
    if (!ensureFolder(QFileInfo(path).absolutePath()))
        return Flush::Failed;

    const QString problem = writeReplacing(path, QByteArray(text.data(), qsizetype(text.size())));
    if (!problem.isEmpty()) {
        qWarning().noquote() << QStringLiteral("settings store: cannot write %1: %2").arg(path, problem);
        return Flush::Failed;
    }
    return Flush::Written;
}

void StorageManager::load() const
{
    m_values = Json::object();
    m_damagedInPlace = false;

    const QString path = filePath();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return; // a fresh installation

    QString problem;
    QStringList badKeys;
    Json kept = Json::object();
    Json damaged = Json::object(); // the keys whose values are not texts
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("cannot be read (%1)").arg(file.errorString());
    } else {
        // Never more than the limit and one byte: a file that goes on past it
        // (or a device that never ends) is refused unread.
        const QByteArray bytes = file.read(maxBytes() + 1);
        std::optional<Json> parsed;
        if (file.error() != QFileDevice::NoError)
            problem = QStringLiteral("cannot be read (%1)").arg(file.errorString());
        else if (bytes.size() > maxBytes())
            problem = QStringLiteral("is larger than its limit of %1 bytes").arg(maxBytes());
        else if (json::nestedDeeperThan(std::string_view(bytes.constData(), std::size_t(bytes.size()))))
            problem = QStringLiteral("is nested deeper than %1 levels").arg(json::kMaxDepth);
        else if (!(parsed = json::parse(bytes.toStdString())))
            problem = QStringLiteral("is not JSON");
        else if (!parsed->is_object())
            problem = QStringLiteral("is not a JSON object");
        else
            for (auto it = parsed->begin(); it != parsed->end(); ++it) {
                if (it.value().is_string()) {
                    kept[it.key()] = it.value();
                } else {
                    badKeys << QString::fromStdString(it.key());
                    damaged[it.key()] = it.value();
                }
            }
        if (!badKeys.isEmpty())
            problem = QStringLiteral("holds values that are not texts under the keys \"%1\"")
                          .arg(badKeys.join(QStringLiteral("\", \"")));
    }
    m_values = std::move(kept);
    if (problem.isEmpty())
        return;

    const QString keptText = m_values.empty()
                                 ? QStringLiteral("starting empty")
                                 : QStringLiteral("keeping the other %1 keys").arg(m_values.size());
    if (!damaged.empty()) {
        // A readable file with some unusable keys: only those are set aside
        // (the copy must not be a second home of the enciphered account),
        // and the file is written again without them.
        const QString copy = asideName(path);
        const std::string text = damaged.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
        const QString why = copy.isEmpty() ? QStringLiteral("no free name beside it")
                                           : writeReplacing(copy, QByteArray(text.data(), qsizetype(text.size())));
        if (why.isEmpty()) {
            pruneAsideCopies(path);
            qWarning().noquote() << QStringLiteral("settings store: %1 %2; they were set aside as %3, %4")
                                        .arg(path, problem, copy, keptText);
            flush();
            return;
        }
        // Without that copy the whole file goes aside, as any damaged one.
    }
    const QString aside = setAsideFile(path);
    if (aside.isEmpty()) {
        // Left where it is; flush() refuses to replace it until it can be moved.
        m_damagedInPlace = true;
        qWarning().noquote() << QStringLiteral("settings store: %1 %2 and could not be set aside; %3")
                                    .arg(path, problem, keptText);
        return;
    }
    qWarning().noquote() << QStringLiteral("settings store: %1 %2; set aside as %3, %4")
                                .arg(path, problem, aside, keptText);
    // The readable keys go back under the usual name so the next start has them.
    if (!m_values.empty())
        flush();
}

const Json *StorageManager::find(const QString &key) const
{
    init();
    const auto it = m_values.find(key.toStdString());
    return it == m_values.end() ? nullptr : &*it;
}

void StorageManager::init() const
{
    if (m_loaded && m_settings.dataDir == m_loadedDir)
        return;
    m_loaded = true;
    m_loadedDir = m_settings.dataDir;
    load();
}

QString StorageManager::filePath() const
{
    return m_settings.dataFolder() + QStringLiteral("/settings.json");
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
    Json &values = m_values;
    const std::string k = key.toStdString();
    const auto it = values.find(k);
    std::optional<Json> before = it == values.end() ? std::nullopt : std::optional<Json>(*it);
    values[k] = value.toStdString();
    const Flush written = flush();
    if (written == Flush::TooLarge) {
        // Refused whole: the store keeps what it had, in memory as on disk.
        if (before)
            values[k] = std::move(*before);
        else
            values.erase(k);
    }
    return written == Flush::Written;
}

bool StorageManager::containsKey(const QString &key) const
{
    return find(key) != nullptr;
}

bool StorageManager::remove(const QString &key)
{
    init();
    m_values.erase(key.toStdString());
    return flush() == Flush::Written;
}

bool StorageManager::clear()
{
    init();
    m_values = Json::object();
    return flush() == Flush::Written;
}

bool StorageManager::setAside(const QStringList &keys, const QString &why)
{
    init();
    Json &values = m_values;
    Json aside = Json::object();
    for (const QString &key : keys) {
        const auto it = values.find(key.toStdString());
        if (it != values.end())
            aside[key.toStdString()] = *it;
    }
    if (aside.empty())
        return true;
    const QString path = filePath();
    const QString names = QStringLiteral("\"%1\"").arg(keys.join(QStringLiteral("\", \"")));
    const QString copy = asideName(path);
    const std::string text = aside.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
    const QString problem = copy.isEmpty() ? QStringLiteral("no free name beside it")
                                           : writeReplacing(copy, QByteArray(text.data(), qsizetype(text.size())));
    if (!problem.isEmpty()) {
        qWarning().noquote() << QStringLiteral("settings store: %1 in %2 %3, and could not be set aside (%4); "
                                               "left as they are")
                                    .arg(names, path, why, problem);
        return false;
    }
    pruneAsideCopies(path);
    for (auto it = aside.begin(); it != aside.end(); ++it)
        values.erase(it.key());
    qWarning().noquote() << QStringLiteral("settings store: %1 in %2 %3; set aside as %4, keeping the other %5 keys")
                                .arg(names, path, why, copy)
                                .arg(values.size());
    return flush() == Flush::Written;
}
