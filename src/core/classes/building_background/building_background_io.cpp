/*
 * Finds the picture to show for a floor: a plan already in the documents folder is used if its
 * first bytes look like a picture, otherwise it is downloaded and checked the same way. Whatever
 * goes wrong ends in the NoPlan picture, so a caller handles one kind of answer. getImage starts
 * the search in fromCache, which may call itself once more after dropping a broken file.
 */
#include "classes/building_background/building_background_io.h"

#include "classes/file_manager/file_manager.h"
#include "classes/file_manager/save_file/save_file_io.h"
#include "classes/images_list.h"
#include "models/account_services.h"
#include "models/floor.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {
bool hasPictureSignature(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Twelve bytes cover the longest test: a WebP file has "RIFF" at 0 to 3, a size at 4 to 7 and
    // "WEBP" at 8 to 11. A shorter or empty file simply fails to match.
    const QByteArray head = file.read(12);
    return head.startsWith("\x89PNG\r\n\x1a\n") || head.startsWith("\xff\xd8\xff") || head.startsWith("GIF87a")
           || head.startsWith("GIF89a") || head.startsWith("BM")
           || (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP");
}

BuildingBackgroundIO::Picture noPlan() { return {imagePath(ImagesList::NoPlan), true}; }

// Answers later on the event loop, as a file read would.
void answer(BuildingBackgroundIO::Done done, BuildingBackgroundIO::Picture picture)
{
    // The zero delay makes cached and refused plans answer after getImage has returned, so a
    // caller can finish its own setup first.
    QTimer::singleShot(0, [done, picture] {
        if (done)
            done(picture);
    });
}
} // namespace

bool BuildingBackgroundIO::isPicture(const QString &path) { return hasPictureSignature(path); }

void BuildingBackgroundIO::getImage(const Floor &floor, Done done)
{
    fromCache(floor.image, floor.id, std::move(done), true);
}

void BuildingBackgroundIO::fromCache(const QString &image, int floorId, Done done, bool mayRetry)
{
    // The plan's name comes from the server: it names a file directly inside
    // the cache folder and nothing else.
    const QString path = SaveFileIO::pathInside(FileManager::getDocumentsPath(m_account.settings()), image);
    if (path.isEmpty() || SaveFileIO::safeFileName(image) != image) {
        answer(done, noPlan());
        return;
    }
    if (QFileInfo(path).isFile()) {
        if (isPicture(path)) {
            answer(done, {path, false});
            return;
        }
        // A broken cached plan is dropped and fetched once more.
        if (mayRetry && FileManager::deleteFile(m_account.settings(), image)) {
            // The file is gone now, so this second pass goes on to the download; passing false
            // keeps it from deleting and retrying again.
            fromCache(image, floorId, std::move(done), false);
            return;
        }
        answer(done, noPlan());
        return;
    }
    FileManager::downloadAndSave(
        m_account, Urls::displayImage, image, QString::number(floorId),
        [done, path](const std::optional<QString> &saved) {
            // A saved file can still be something other than a picture. It stays on disk, and the
            // next getImage drops it and downloads again.
            if (!saved || !isPicture(path)) {
                if (done)
                    done(noPlan());
                return;
            }
            if (done)
                done({path, false});
        },
        FileManager::getDocumentsPath(m_account.settings()), true);
}

namespace building_background {
std::unique_ptr<BuildingBackgroundIO> createClient(AccountServices &account)
{
    return std::make_unique<BuildingBackgroundIO>(account);
}

void fetch(AccountServices &account, const Floor &floor, std::function<void(bool havePlan)> done)
{
    std::shared_ptr<BuildingBackgroundIO> io = createClient(account);
    // The callback holds the client through io, which keeps it alive after fetch returns.
    io->getImage(floor, [io, done = std::move(done)](const BuildingBackgroundIO::Picture &picture) {
        if (done)
            done(!picture.noPlan);
    });
}
} // namespace building_background
