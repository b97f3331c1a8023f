#pragma once
// The client's own files on this computer: the application folder under the
// user's documents (cached floor plans), the downloads folder (ticket
// attachments), the music folders, saving and deleting files and fetching a
// file from the server into a folder.
//
// The documents and downloads folders are settings ("documentsDir",
// "downloadsDir"; empty: the user's standard folders), so tests and the demo
// keep their files in folders of their own.

#include "models/api/urls.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

class AccountServices;
class AppConfig;

class FileManager
{
public:
    // The user's documents folder + "/Quorvel" (or the "documentsDir" of `settings`).
    static QString getDocumentsPath(const AppConfig &settings);
    // The user's downloads folder (or the "downloadsDir" of `settings`).
    // Throws std::runtime_error when the platform has none.
    static QString getDownloadsPath(const AppConfig &settings);
    // getDownloadsPath() + "/Music".
    static QString getDownloadMusicsPath(const AppConfig &settings);
    // The temporary folder with its first "AppData/Local/Temp" turned into
    // "Music" (the user's Music folder on Windows); unchanged otherwise.
    static QString getMusicsPath();
    static QString musicsPathFrom(const QString &tempPath);

    // The song files (last "."-part exactly "mp3") in folder and all its
    // sub-folders, in listing order.
    static QStringList dirContents(const QString &folder);
    // Creates the folder that would hold filePath, with missing parents.
    static bool createDirectoriesIfNotExists(const QString &filePath);
    // Deletes the file of that name directly inside the documents path; false
    // when it could not (also when there was none or the name leads elsewhere).
    static bool deleteFile(const AppConfig &settings, const QString &fileName);
    // SaveFileIO::save.
    static std::optional<QString> saveFile(const QByteArray &bytes, const QString &fileName, const QString &folder,
                                           bool overWrite = true);

    using SavedCallback = std::function<void(const std::optional<QString> &savedName)>;
    // Downloads endpoint/urlParam/fileName (authenticated, for the account) and saves the body
    // under the base name of saveTitle (of fileName without one) in dir (the
    // documents path when empty). `done` gets the saved name, or none when
    // the download or the save failed.
    static void downloadAndSave(AccountServices &account, Urls endpoint, const QString &fileName, const QString &urlParam,
                                SavedCallback done, const QString &dir = {}, bool overWrite = true,
                                const QString &saveTitle = {});
};
