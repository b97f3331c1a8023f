#pragma once
// The caller's handle on one file transfer with a board: write a file to the
// board (send) or read one from it (receive). Callers make a fresh handle for
// each file and connect to its signals before starting it. Every transfer
// ends by exactly one signal:
//   send:    sent(r) with the board's result (0 done), 1 when the file
//            already exists, the board's code when it reports a failure, and
//            kAbandoned when the transfer stalled and was given up;
//   receive: received(bytes) with the file up to its first zero byte, or
//            failed(r) with the board's failure code or kAbandoned.
// A transfer of a path that is already pending with the same board, or with a
// board that belongs to no session's account, is refused and emits nothing.

#include "models/communications/command_types.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class KnxDevice;
class MusicPlayer;
struct Song;

// Owned by shared handles (the caller's, the pending entry's), never by a parent.
class FTP : public QObject, public std::enable_shared_from_this<FTP>
{
    Q_OBJECT
public:
    // The result sent/failed carry when the client gave a stalled
    // transfer up (no frame for 20 seconds).
    static constexpr int kAbandoned = -2;
    // The range of transfer keys.
    static constexpr int kFirstKey = 1000;
    static constexpr int kKeyCount = 8999; // keys 1000 to 9998

    explicit FTP(std::shared_ptr<KnxDevice> device);

    std::shared_ptr<KnxDevice> device;
    int key = 0;
    int rw = 0;

    // Writes data as the file path on the board (the board receives the data
    // followed by one zero byte). Returns false, emitting nothing, when a
    // transfer of that path with that board is pending or there is no board.
    bool send(bool replace, const QString &path, const QByteArray &data, bool crc, bool encryption);
    // Reads the file path from the board. Returns false, emitting nothing, when
    // a transfer of that path with that board is pending or there is no board.
    bool receive(const QString &path);

    // Offers a song of this computer to the player's zone: the file is
    // kept as a song stream (no CRC, no cipher; read a window at a time as
    // the board asks) under a fresh key, and
    // COMM_AUDIO_PLAY with that key (source 2) goes to the board, which then
    // fetches the file under the key. The board can fetch only these bytes:
    // no path of this computer is ever looked up for it. The player's
    // earlier stream is dropped; the song becomes its currentLocalSong.
    // False, sending nothing, without a board, a session or the file's bytes.
    bool playSong(MusicPlayer &player, const Song &song);

    // A board message about this transfer (body: its JSON text): COMM_FTP_DONE
    // ends it, COMM_FTP_FAILED, COMM_FTP_BUSY and COMM_FTP_ALREADY_EXIST end
    // it as failed. Anything else, or a message naming another key, is
    // ignored. Returns whether it ended this transfer.
    bool onResponseReceiver(CommandTypes type, const QString &body);

    // Ends the transfer as failed with r (the watchdog, a refused start).
    void fail(int r);

signals:
    // A send ended with the board's result r (see above).
    void sent(int r);
    // A receive ended with the file.
    void received(const QByteArray &data);
    // A receive ended without the file.
    void failed(int r);
    // A send reached a new whole percentage.
    void progressChanged(int percent);

private:
    // A key not used by any pending transfer with this board.
    int drawKey() const;

    // A transfer was started and has not ended yet: it ends only once.
    bool m_pending = false;
};
