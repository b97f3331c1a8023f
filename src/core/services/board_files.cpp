#include "services/board_files.h"

#include "models/ftp/ftp.h"
#include "models/knx_device.h"

bool FtpBoardFiles::send(const std::shared_ptr<KnxDevice> &board, const QString &path, const QByteArray &bytes,
                         std::function<void(bool ok)> done)
{
    if (!board)
        return false;
    auto ftp = std::make_shared<FTP>(board);
    return ftp->send(
        true, path, bytes,
        [done = std::move(done)](int r) {
            if (done)
                done(r == 0);
        },
        {}, true, true);
}
