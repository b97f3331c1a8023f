#pragma once
// One pending file transfer with a board, and a session's list of them.
// The data path of the transports (Communication) fills in the board's tag,
// window and size and moves the bytes; the owner (FTP) is told how it ended.
//
// Each entry has a 1-second watchdog: 20 ticks without a sign of progress
// abandon the transfer (the board is asked to drop it and the owner is told
// it failed). A receive also has a 1-second re-request timer that asks the
// board again for the current window. Both steps are armed on the clock of
// the session whose links carry the transfer (a fake in tests, which moves
// it or drives the ticks itself).

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class AccountServices;
class Communication;
class FTP;
class FtpTransfers;
class KnxDevice;

class FtpData : public std::enable_shared_from_this<FtpData>
{
public:
    static constexpr int kWatchdogIntervalMs = 1000;
    static constexpr int kRequestIntervalMs = 1000;
    // Idle watchdog ticks after which a transfer is abandoned.
    static constexpr int kIdleTickLimit = 20;

    // Creates the entry and starts its watchdog on the clock of `services`,
    // whose links also carry its cancel; the caller adds it to
    // services.transfers().
    FtpData(AccountServices &services, std::shared_ptr<FTP> ftp, int rw, int key,
            std::shared_ptr<KnxDevice> device, bool crc, bool encryption, QByteArray data = {},
            bool isMusic = false, QString path = {});
    ~FtpData();
    FtpData(const FtpData &) = delete;
    FtpData &operator=(const FtpData &) = delete;

    // ----- Fields, in the order the transfer protocol names them -----
    std::shared_ptr<FTP> ftp;        // the owner, which announces progress and the end
    QByteArray data;                 // a send: the file as sent; a receive: the buffer
    std::uint32_t tag = 0;           // the board's number for the transfer (0 until it answers)
    int key = 0;                     // the client's number, 1000 to 9998
    qint64 offset = 0;               // a receive: the next byte expected
    int buff = 0;                    // chunks per window, from the board's answer
    qint64 size = 0;                 // a receive: the size the board announced
    int rw = 0;                      // 1 client to board, 0 board to client
    int windowCount = 0;             // chunks received in the current window
    QString path;                    // the file on the board; "" for a song stream
    int idleTicks = 0;               // watchdog ticks since the last sign of progress
    std::shared_ptr<KnxDevice> device;
    bool crc = true;                 // chunks sent to the board carry a CRC-32
    bool encryption = true;          // chunks sent on the local network are enciphered
    bool isMusic = false;            // a song stream; the watchdog leaves it alone
    // A song stream does not hold its song: it reads the file of this
    // computer a window at a time, so that a long song is never read whole
    // on the event loop. sourceSize is the length offered to the board.
    QString sourceFile;
    qint64 sourceSize = 0;

    // The length of what a send moves: the song file's as offered, else data's.
    qint64 length() const { return sourceFile.isEmpty() ? qint64(data.size()) : sourceSize; }
    // Up to count bytes of what a send moves, from offset: fewer at the end,
    // none when the song file can no longer be read there (printed).
    QByteArray slice(qint64 offset, qint64 count) const;

    // Progress 0 to 100. A new value is announced by the owner
    // (FTP::progressChanged) and counts as a sign of progress.
    int percent() const { return m_percent; }
    void setPercent(int value);

    // ----- Timers -----

    // The re-request of a receive, through the transport that moves its data:
    // (re)started on every chunk taken; each tick clears the window count and
    // asks again from the current offset.
    void restartRequestTimer(Communication &transport);
    void stopRequestTimer();
    bool requestTimerActive() const;
    void requestTick();

    void stopWatchdog();
    bool watchdogActive() const;
    // One watchdog step: at the 20th idle tick the transfer is cancelled,
    // removed from the list and reported to its owner as failed.
    void watchdogTick();

    // ----- Operations -----

    // Asks the board to drop the transfer (COMM_FTP_CANCEL with tag and key,
    // the board's own connection mode). Neither the timers nor the list change.
    void cancel();
    // Whether this entry belongs to that board (same uid).
    bool belongsTo(const KnxDevice &board) const;

private:
    // Arms the next step of a periodic timer on the session's clock, with
    // `armed` as its context: dropping the context drops the step.
    void armWatchdog();
    void armRequest();

    AccountServices &m_services;
    int m_percent = 0;
    bool m_watchdogRunning = false;
    bool m_requestRunning = false;
    std::unique_ptr<QObject> m_watchdogArmed;
    std::unique_ptr<QObject> m_requestArmed;
    QPointer<Communication> m_requestTransport;
};

// The pending transfers of one session, in the order they were started.
class FtpTransfers
{
public:
    FtpTransfers() = default;
    // Forgets every entry (see forgetAll).
    ~FtpTransfers();
    FtpTransfers(const FtpTransfers &) = delete;
    FtpTransfers &operator=(const FtpTransfers &) = delete;

    const std::vector<std::shared_ptr<FtpData>> &entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }
    void add(std::shared_ptr<FtpData> entry);
    // Whether the entry is still pending (handling one may end others).
    bool contains(const std::shared_ptr<FtpData> &entry) const;
    // The entries with that key and board, as they are now.
    std::vector<std::shared_ptr<FtpData>> of(std::uint32_t key, const QString &boardUid) const;
    // The board's entries, and its entry of that board file if any.
    std::vector<std::shared_ptr<FtpData>> ofBoard(const KnxDevice &board) const;
    std::shared_ptr<FtpData> pending(const QString &path, const KnxDevice &board) const;
    // Removes every entry with that key and board uid (stopping their timers).
    void remove(int key, const QString &boardUid);
    // Removes one entry (its timers are the caller's).
    void erase(const std::shared_ptr<FtpData> &entry);
    // Drops every pending transfer that is not a song stream (the account is
    // being replaced); each owner hears that its transfer failed (FTP::kAbandoned).
    void dropAll();
    // Stops and removes every transfer, telling nobody: the session whose
    // links and clock they ride on is going away, and their owners with it.
    void forgetAll();

private:
    std::vector<std::shared_ptr<FtpData>> m_entries;
};
