/*
 * Carries a file transfer with a board from its start until it ends, and keeps the list of those
 * pending. A new entry arms its own watchdog at once, while the re-request step starts only when a
 * transport asks for it; both re-arm themselves through a context object whose deletion drops the
 * waiting step. New progress clears the idle count, and reaching the limit runs one fixed path:
 * stop the timers, cancel, leave the list, tell the owner. The list shares ownership of its
 * entries, so one that was removed can outlive its place there.
 */
#include "models/ftp/ftp_data.h"

#include "classes/clock.h"
#include "models/account_services.h"
#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/communications/communication.h"
#include "models/ftp/ftp.h"
#include "models/knx_device.h"

#include <QDebug>
#include <QFile>

#include <algorithm>

FtpData::FtpData(AccountServices &services, std::shared_ptr<FTP> ftp_, int rw_, int key_,
                 std::shared_ptr<KnxDevice> device_, bool crc_, bool encryption_, QByteArray data_,
                 bool isMusic_, QString path_)
    : ftp(std::move(ftp_)), data(std::move(data_)), key(key_), rw(rw_), path(std::move(path_)),
      device(std::move(device_)), crc(crc_), encryption(encryption_), isMusic(isMusic_),
      m_services(services)
{
    m_watchdogRunning = true;
    m_watchdogArmed = std::make_unique<QObject>();
    // The context made just above must exist first, because the step is tied to it. The entry must
    // be held by a shared_ptr before the idle limit is reached, since watchdogTick calls
    // shared_from_this.
    armWatchdog();
}

FtpData::~FtpData()
{
    if (rw == 1)
        data.fill('\0');
}

QByteArray FtpData::slice(qint64 offset, qint64 count) const
{
    // Clamps the end to the length and treats a negative count as 0. With length 1000, offset 900
    // and count 200, the end is 1000 and 100 bytes come back; offset 1000 gives none.
    const qint64 end = std::min(length(), offset + std::max<qint64>(0, count));
    if (offset < 0 || offset >= end)
        return {};
    if (sourceFile.isEmpty())
        return data.mid(qsizetype(offset), qsizetype(end - offset));
    QFile file(sourceFile);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset)) {
        qWarning().noquote() << "song stream" << key << ":" << sourceFile << "cannot be read:" << file.errorString();
        return {};
    }
    // A file cut short since it was offered gives what it still holds.
    return file.read(end - offset);
}

void FtpData::setPercent(int value)
{
    // Returns before idleTicks is cleared, so repeating the same percentage does not put off the
    // watchdog.
    if (value == m_percent)
        return;
    m_percent = value;
    idleTicks = 0;
    if (ftp)
        emit ftp->progressChanged(value);
}

// ----- Timers -----

void FtpData::armWatchdog()
{
    // The next step is armed before this one runs, a period after the last.
    m_services.clock().after(kWatchdogIntervalMs, m_watchdogArmed.get(), [this] {
        // Arming comes first because the tick may stop the watchdog: that deletes the context and
        // the step just armed with it. Arming afterwards would find no context, and perhaps no
        // entry.
        armWatchdog();
        watchdogTick();
    });
}

void FtpData::armRequest()
{
    m_services.clock().after(kRequestIntervalMs, m_requestArmed.get(), [this] {
        armRequest();
        requestTick();
    });
}

void FtpData::restartRequestTimer(Communication &transport)
{
    m_requestTransport = &transport;
    // A new context drops the step armed before: the period starts again.
    m_requestArmed = std::make_unique<QObject>();
    m_requestRunning = true;
    armRequest();
}

void FtpData::stopRequestTimer()
{
    m_requestRunning = false;
    // Possibly from inside the step itself, which touches nothing after it.
    m_requestArmed.reset();
}

bool FtpData::requestTimerActive() const { return m_requestRunning; }

void FtpData::requestTick()
{
    // The QPointer turns null when the transport is destroyed, so a later tick sends nothing.
    if (!m_requestRunning || !m_requestTransport)
        return;
    windowCount = 0;
    m_requestTransport->sendFtpData(std::uint32_t(offset), tag, std::uint32_t(key), device);
}

void FtpData::stopWatchdog()
{
    m_watchdogRunning = false;
    m_watchdogArmed.reset();
}

bool FtpData::watchdogActive() const { return m_watchdogRunning; }

void FtpData::watchdogTick()
{
    // For a song stream the step keeps repeating but the idle count does not grow here.
    if (!m_watchdogRunning || isMusic)
        return;
    ++idleTicks;
    // The count was raised before this test, so the tick that takes it from 19 to 20 goes on to
    // abandon the transfer.
    if (idleTicks < kIdleTickLimit)
        return;

    // Keeps this entry alive until the end of the step, whatever the list does.
    const std::shared_ptr<FtpData> self = shared_from_this();
    stopWatchdog();
    stopRequestTimer();
    // A cancel that cannot be sent must not leave the entry listed or its owner waiting, so the
    // exception ends here and the steps below still run.
    try {
        cancel();
    } catch (const std::exception &e) {
        qWarning().noquote() << "transfer cancel not sent:" << e.what();
    }
    // Leaves the list before the owner is told, so that whatever fail() sets off no longer finds
    // this transfer pending.
    m_services.transfers().erase(self);
    qWarning().noquote() << "transfer" << key << "of" << path << "abandoned: no progress for"
                         << kIdleTickLimit << "seconds";
    // The owner hears of it, so that nobody waits for ever.
    if (ftp)
        ftp->fail(FTP::kAbandoned);
}

// ----- Operations -----

void FtpData::cancel()
{
    if (!device)
        return;
    COMM_FTP_CANCEL command;
    // Before the board has answered, the tag sent here is still 0.
    command.tag = int(tag);
    command.key = key;
    m_services.sendCommand(command, device.get());
}

bool FtpData::belongsTo(const KnxDevice &board) const
{
    return device && device->uid == board.uid;
}

FtpTransfers::~FtpTransfers() { forgetAll(); }

void FtpTransfers::add(std::shared_ptr<FtpData> entry) { m_entries.push_back(std::move(entry)); }

bool FtpTransfers::contains(const std::shared_ptr<FtpData> &entry) const
{
    // Compares pointers: another entry with the same key and board does not count.
    return std::find(m_entries.begin(), m_entries.end(), entry) != m_entries.end();
}

std::vector<std::shared_ptr<FtpData>> FtpTransfers::of(std::uint32_t key, const QString &boardUid) const
{
    // The result is a separate list that shares the entries, so a caller can walk it while
    // handling one of them changes m_entries.
    std::vector<std::shared_ptr<FtpData>> found;
    for (const auto &entry : m_entries)
        if (entry && std::uint32_t(entry->key) == key && entry->device && entry->device->uid == boardUid)
            found.push_back(entry);
    return found;
}

std::vector<std::shared_ptr<FtpData>> FtpTransfers::ofBoard(const KnxDevice &board) const
{
    std::vector<std::shared_ptr<FtpData>> found;
    for (const auto &entry : m_entries)
        if (entry && entry->belongsTo(board))
            found.push_back(entry);
    return found;
}

std::shared_ptr<FtpData> FtpTransfers::pending(const QString &path, const KnxDevice &board) const
{
    // New entries go to the back, so when several match, the one added first is returned.
    for (const auto &entry : m_entries)
        if (entry && entry->path == path && entry->belongsTo(board))
            return entry;
    return nullptr;
}

void FtpTransfers::erase(const std::shared_ptr<FtpData> &entry)
{
    // Changes nothing when the entry is not listed, so erasing twice does no harm.
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), entry), m_entries.end());
}

void FtpTransfers::remove(int key, const QString &boardUid)
{
    std::vector<std::shared_ptr<FtpData>> removed;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (*it && (*it)->key == key && (*it)->device && (*it)->device->uid == boardUid) {
            (*it)->stopRequestTimer();
            (*it)->stopWatchdog();
            // A file sent is no longer needed: an item database holds the
            // alarm members' deciphered passwords, kept by nobody after this.
            if ((*it)->rw == 1) {
                (*it)->data.fill('\0');
                (*it)->data.clear();
            }
            removed.push_back(*it);
            // erase returns the position after the removed entry, so only the other branch
            // advances the iterator.
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    // `removed` lets the entries go only after the list is consistent again.
}

void FtpTransfers::dropAll()
{
    std::vector<std::shared_ptr<FtpData>> dropped;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (*it && !(*it)->isMusic) {
            (*it)->stopRequestTimer();
            (*it)->stopWatchdog();
            dropped.push_back(*it);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    // Owners are told only after the walk: fail() may lead to calls that change m_entries, which
    // would invalidate the iterator. `dropped` keeps the entries alive meanwhile.
    for (const auto &entry : dropped)
        if (entry->ftp)
            entry->ftp->fail(FTP::kAbandoned);
}

void FtpTransfers::forgetAll()
{
    // The list is emptied before any entry is released, so code reached from their destruction
    // meets an empty list. Entries also held elsewhere survive, with their timers stopped.
    const std::vector<std::shared_ptr<FtpData>> gone = std::move(m_entries);
    m_entries.clear();
    for (const auto &entry : gone)
        if (entry) {
            entry->stopRequestTimer();
            entry->stopWatchdog();
        }
}
