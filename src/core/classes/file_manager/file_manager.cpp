/*
 * Works out the folders the account's files live in and saves, deletes, lists and downloads files
 * there. Configured folders win over the system's standard ones. Names are checked with SaveFileIO
 * before they become part of a path or a request, and a download passes its bytes to saveFile,
 * whose result goes to the caller's callback.
 */
#include "classes/file_manager/file_manager.h"

#include "classes/file_manager/save_file/save_file_io.h"
#include "constants/app_config.h"
#include "models/account_services.h"
#include "models/api/api_manager.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

QString FileManager::getDocumentsPath(const AppConfig &settings)
{
    QString dir = settings.documentsDir;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Quorvel");
    return QDir::cleanPath(dir);
}

QString FileManager::getDownloadsPath(const AppConfig &settings)
{
    QString dir = settings.downloadsDir;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // An empty path would make later file names relative to the working directory, so this throws
    // and callers must be ready for it.
    if (dir.isEmpty())
        throw std::runtime_error("this computer reports no downloads folder");
    return QDir::cleanPath(dir);
}

QString FileManager::getDownloadMusicsPath(const AppConfig &settings)
{
    return getDownloadsPath(settings) + QStringLiteral("/Music");
}

QString FileManager::musicsPathFrom(const QString &tempPath)
{
    // Each separator is tried for the whole part, so "C:\Users\x\AppData\Local\Temp" becomes
    // "C:\Users\x\Music" and the form with forward slashes works too. Anything after the part is
    // kept, and a path without it is returned as it came.
    for (const QChar sep : {QLatin1Char('\\'), QLatin1Char('/')}) {
        const QString part = QStringLiteral("AppData") + sep + QStringLiteral("Local") + sep + QStringLiteral("Temp");
        const int at = tempPath.indexOf(part);
        if (at >= 0)
            return tempPath.left(at) + QStringLiteral("Music") + tempPath.mid(at + part.size());
    }
    return tempPath;
}

QString FileManager::getMusicsPath()
{
    return musicsPathFrom(QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::TempLocation)));
}

QStringList FileManager::dirContents(const QString &folder)
{
    QStringList songs;
    // Subfolders and hidden files are searched as well; the order is whatever the directory
    // iterator yields.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.section(QLatin1Char('.'), -1) == QLatin1String("mp3"))
            songs << path;
    }
    return songs;
}

bool FileManager::createDirectoriesIfNotExists(const QString &filePath)
{
    return QDir().mkpath(QFileInfo(filePath).absolutePath());
}

bool FileManager::deleteFile(const AppConfig &settings, const QString &fileName)
{
    const QString path = SaveFileIO::pathInside(getDocumentsPath(settings), fileName);
    // An empty path means the name was not accepted as lying inside the folder, so nothing is
    // removed.
    if (path.isEmpty())
        return false;
    return QFile::remove(path);
}

std::optional<QString> FileManager::saveFile(const QByteArray &bytes, const QString &fileName, const QString &folder,
                                             bool overWrite)
{
    return save_file::createClient()->save(bytes, fileName, folder, overWrite);
}

void FileManager::downloadAndSave(AccountServices &account, Urls endpoint, const QString &fileName, const QString &urlParam, SavedCallback done,
                                  const QString &dir, bool overWrite, const QString &saveTitle)
{
    // The server's name is one path segment of the request: a name with
    // folders in it must not reach another call.
    const QString segment = SaveFileIO::safeFileName(fileName);
    // The title only changes the name on disk; the request still uses the server's name. With no
    // usable title, the file is saved under that name.
    QString target = SaveFileIO::safeFileName(saveTitle);
    if (target.isEmpty())
        target = segment;
    // Comparing with fileName refuses a name that had to be altered, instead of requesting a
    // different file. This path calls done before the function returns.
    if (segment.isEmpty() || segment != fileName || target.isEmpty()) {
        qWarning().noquote() << "not downloaded: the file name" << fileName << "is not a plain file name";
        if (done)
            done(std::nullopt);
        return;
    }
    const QString folder = dir.isEmpty() ? getDocumentsPath(account.settings()) : dir;
    auto api = ApiManager::create(account, nullptr, endpoint, true);
    api->download(
        [done, target, folder, overWrite](const std::optional<QByteArray> &bytes) {
            // Stays empty when no bytes arrived, so a failed download and a failed save look the
            // same to the caller.
            std::optional<QString> saved;
            if (bytes)
                saved = saveFile(*bytes, target, folder, overWrite);
            if (done)
                done(saved);
        },
        segment, urlParam);
}
