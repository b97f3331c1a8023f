/*
 * Sends a file to a board through a fresh FTP object per call and reports the transfer's result
 * code as a plain success flag.
 */
#include "services/board_files.h"

#include "models/ftp/ftp.h"
#include "models/knx_device.h"

bool FtpBoardFiles::send(const std::shared_ptr<KnxDevice> &board, const QString &path, const QByteArray &bytes,
                         std::function<void(bool ok)> done)
{
    if (!board)
        return false;
    auto ftp = std::make_shared<FTP>(board);
    // Only result 0 counts as success.
    QObject::connect(ftp.get(), &FTP::sent, ftp.get(), [done = std::move(done)](int r) {
        if (done)
            done(r == 0);
    });
    return ftp->send(true, path, bytes, true, true);
}
