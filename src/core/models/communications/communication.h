#pragma once
// What the local and the broker transport share: the command frame
// [encrypted flag][group][command][payload], reading the body text out of a
// received frame, the byte layouts of the file-data frames (group 3,
// command 2), and the data path of file transfers that works on the pending
// transfers (FtpData). The static functions are pure; the data path sends
// through the transport's own send and sendDirectly.

#include "models/communications/command.h"
#include "models/communications/received_command.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>

class Cipher;
class Clock;
class FtpData;
class KnxDevice;
class LogThrottle;

// A received frame or payload that cannot be read (too short, undecodable).
class FrameError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One file-data frame from a board, after deciphering.
struct FileDataFrame
{
    int kind = 0;             // 0: data of a download; 1: the board asks for upload data
    std::uint32_t tag = 0;
    std::uint32_t key = 0;
    std::uint32_t offset = 0;
    QByteArray data;          // kind 0 only: bytes 16 up to the 1040-byte cut (padding included)
};

class Communication : public QObject
{
    Q_OBJECT
public:
    // Paces file-data frames on `clock` (the session's).
    explicit Communication(Clock &clock, QObject *parent = nullptr);
    ~Communication() override;

    // ----- What each transport provides -----

    // Prepares the transport for use (the broker transport rebuilds and
    // connects its clients); nothing by default.
    virtual void initialize() {}
    // Closes the transport.
    virtual void stopListening() = 0;
    // Builds and sends one command to the board; failures are printed, never raised.
    virtual void send(const Command &command, KnxDevice &board) = 0;
    // Sends ready bytes to the board; false (after printing why) when they
    // did not go out.
    virtual bool sendDirectly(const QByteArray &bytes, KnxDevice &board) = 0;

    // ----- The data path of file transfers -----

    // A board's answer to COMM_FTP_START: the pending transfers with its
    // "key" and that board take its tag and window; a receive allocates its
    // buffer and asks for offset 0, a send writes its first window. An
    // answer whose "r" is not 0 is ignored; one that does not read as a
    // COMM_FTP_START throws (the transport prints it).
    void startFtp(const QString &body, const KnxDevice &board);
    // Queues the 16-byte request for the window from offset.
    void sendFtpData(std::uint32_t offset, std::uint32_t tag, std::uint32_t key,
                     const std::shared_ptr<KnxDevice> &board);
    // A file-data frame from the board: a chunk of a receive, or the board
    // asking for the next window of a send. A frame that cannot be read is
    // printed as "FTP Receive Error : ..." and dropped. True when a pending
    // transfer of that board took it (read under another board's key, its
    // transfer key names none of this board's).
    bool readFtpData(const QByteArray &frame, const std::shared_ptr<KnxDevice> &board);
    // Queues one window of upload chunks of the transfer from offset (its
    // window size, board and cipher choice; `crc` as the board asked).
    void writeData(qint64 offset, std::uint32_t tag, const FtpData &transfer, bool crc);

    // File-data frames leave at most one per millisecond on average, on
    // absolute deadlines: the n-th frame of a burst is due n ms after the
    // burst began, whenever the frames before it left. A late frame leaves as
    // soon as the loop lets it and those behind it keep their deadlines, so
    // lateness is made up, but by at most kPacingCatchUpFrames frames: a
    // longer stall moves the schedule so that no more than that many are
    // due at once. Idle time earns no credit (a new burst begins when the
    // frame is queued, or one interval after the last one when that is
    // later), except between two windows of one upload: the board asks for
    // the next window only once the last chunk has reached it, and that
    // turnaround is made up like any lateness, so that the upload keeps the
    // rate end to end. The event loop runs between any two frames.
    static constexpr int kFramePacingMs = 1;
    static constexpr int kPacingCatchUpFrames = 4;
    // File-data frames waiting for their turn.
    qsizetype pacedFramesWaiting() const { return qsizetype(m_paced.size()); }

    static constexpr int kChunkSize = 1024;     // data bytes per file-data frame
    static constexpr int kDataHeaderSize = 16;  // header of every file-data frame
    static constexpr int kMaxDataFrame = kDataHeaderSize + kChunkSize; // received frames are cut here

    // The frame of a command sent for account `user`: compact JSON body in
    // UTF-8, AES-128-ECB/PKCS7 under boardKey when `encrypted`; a body that
    // encodes as "null" gives an empty payload. Throws CipherError when
    // enciphering is asked with a key that cannot be used.
    static QByteArray prepareMessage(const Command &command, int user, const QString &boardKey,
                                     bool encrypted);
    // The same with the board's cipher (a board keeps its own); null: plain.
    static QByteArray prepareMessage(const Command &command, int user, const Cipher *cipher);

    // The body text of a received frame, cut after its last "}" (which drops
    // zero and PKCS7 padding); "" when there is none. A flagged payload that
    // cannot be deciphered prints "decryption error: ..." (unless `quiet`:
    // the caller is trying keys) and yields "".
    // Throws FrameError when a plain payload is not valid UTF-8.
    static QString messageParser(const QByteArray &frame, const QString &keyText, bool quiet = false);
    // The same with the board's cipher.
    static QString messageParser(const QByteArray &frame, const Cipher &cipher, bool quiet = false);

    // Wraps the bytes without copying or examining them.
    static ReceivedCommand commandParser(const QByteArray &bytes);

    // Byte 0 of a received frame says 1: enciphered under the board's key.
    static bool isEnciphered(const QByteArray &frame) { return !frame.isEmpty() && frame.at(0) == 1; }
    // Whether a board's frame of this type counts when it comes in clear: the
    // discovery answers and the identity, the Wi-Fi connect answer (the
    // request itself goes in clear), the touch-panel find and registration.
    // Anybody can send a plain frame, so every other one counts only
    // enciphered; file-data frames are decided per transfer (a plain one only
    // for a transfer that is not enciphered).
    static bool takesPlainFrame(CommandTypes type);
    // Prints that a plain frame of this type from `from` was dropped (the
    // bare start-up probe only at debug level).
    static void reportPlainFrame(LogThrottle &throttle, CommandTypes type, const QByteArray &frame, const QString &from);

    // The 16-byte plain request for the window of a download starting at offset.
    static QByteArray buildDataRequest(std::uint32_t tag, std::uint32_t key, std::uint32_t offset);

    // How many chunks one upload window sends: min(window, chunks left from
    // offset); 0 when nothing is left or the window is empty.
    static int uploadChunkCount(qsizetype dataLength, qint64 offset, int window);

    // The upload chunk of up to 1024 bytes of `data` from pos: header
    // (0, 3, 2, 1, tag, n, pos), data zero-filled to n (a multiple of 4), with
    // `crc` the CRC-32 of the n data bytes. With `encrypt` bytes 3.. are
    // enciphered under keyText and byte 0 becomes 1 (throws CipherError).
    // Throws FrameError when pos lies outside the data.
    // `data` may be a slice of the file that begins at byte `base` of it;
    // pos is a position in the whole file.
    static QByteArray buildUploadChunk(const QByteArray &data, qint64 pos, std::uint32_t tag,
                                       bool crc, bool encrypt, const QString &keyText, qint64 base = 0);

    // All chunks of one window from offset, in order (writeData sends them 1 ms apart).
    static QList<QByteArray> uploadWindow(const QByteArray &data, qint64 offset, std::uint32_t tag,
                                          int window, bool crc, bool encrypt,
                                          const QString &keyText);

    // Reads a file-data frame; when byte 0 is 1 the bytes from 3 on are
    // deciphered (padding kept) and read behind three zero bytes. Throws
    // FrameError for a frame shorter than 16 bytes or one that cannot be deciphered.
    static FileDataFrame readDataFrame(const QByteArray &frame, const QString &keyText);

    // The largest file a receive accepts from a board's announcement.
    static constexpr qint64 kMaxReceiveSize = qint64(64) * 1024 * 1024;

signals:
    // A chunk of an upload has left (for watchers of a transfer's timing).
    void uploadChunkSent();

protected:
    // Queues a file-data frame; frames of one window share a window number
    // (0: none) so that a failed send ends the rest of its window, and the
    // windows of one upload share a stream number (0: none) so that the
    // board's turnaround between them is made up.
    void sendPaced(const QByteArray &frame, const std::shared_ptr<KnxDevice> &board,
                   quint64 window = 0, quint64 stream = 0);

private:
    struct PacedFrame
    {
        QByteArray bytes;
        std::weak_ptr<KnxDevice> board;
        quint64 window = 0;
        quint64 stream = 0;
    };
    void sendNextPaced();
    void armPacer(qint64 now);
    qint64 pacingNow() const;

    std::deque<PacedFrame> m_paced;
    // The pacing's time: its steady microseconds and its wake-ups.
    Clock &m_clock;
    bool m_wakeArmed = false;
    qint64 m_nextDue = 0; // microseconds on the pacing clock: the next frame's deadline
    quint64 m_lastWindow = 0;
    quint64 m_lastStream = 0; // of the frame sent last
};
