#pragma once
// Where the session's files for the boards go: a file written to a board
// over the transfer channel. The session writes them itself unless given
// another writer (a test's, which keeps the bytes and ends them when it says).

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class KnxDevice;

class BoardFiles
{
public:
    virtual ~BoardFiles() = default;
    // Writes `bytes` as `path` on the board, replacing it, with CRCs and
    // enciphered. False, calling nothing, when the transfer could not start;
    // else `done(ok)` ends it.
    virtual bool send(const std::shared_ptr<KnxDevice> &board, const QString &path, const QByteArray &bytes,
                      std::function<void(bool ok)> done) = 0;
};

// The transfer channel's own writer.
class FtpBoardFiles final : public BoardFiles
{
public:
    bool send(const std::shared_ptr<KnxDevice> &board, const QString &path, const QByteArray &bytes,
              std::function<void(bool ok)> done) override;
};
