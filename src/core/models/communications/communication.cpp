#include "models/communications/communication.h"

#include "models/account_services.h"

#include "classes/cipher.h"
#include "classes/clock.h"
#include "classes/log_throttle.h"
#include "classes/stm32_crc.h"
#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/ftp/ftp.h"
#include "models/ftp/ftp_data.h"
#include "models/knx_device.h"

#include <QDebug>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr char kFileDataGroup = 3;
constexpr char kFileDataCommand = 2;

void putLe32(QByteArray &bytes, qsizetype at, std::uint32_t value)
{
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

std::uint32_t getLe32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

Communication::Communication(Clock &clock, QObject *parent) : QObject(parent), m_clock(clock) {}

Communication::~Communication() = default;

// ----- Pacing of file-data frames -----

qint64 Communication::pacingNow() const { return m_clock.monotonicUs(); }

void Communication::sendPaced(const QByteArray &frame, const std::shared_ptr<KnxDevice> &board,
                              quint64 window, quint64 stream)
{
    const bool idle = m_paced.empty() && !m_wakeArmed;
    m_paced.push_back(PacedFrame{frame, board, window, stream});
    if (idle) {
        const qint64 now = pacingNow();
        if (stream != 0 && stream == m_lastStream) {
            // The next window of the upload sent last: the board asked for
            // it after the last chunk arrived, so the wait is its turnaround,
            // made up within the usual catch-up.
            const qint64 interval = qint64(kFramePacingMs) * 1000;
            m_nextDue = std::max(m_nextDue, now - interval * (kPacingCatchUpFrames - 1));
        } else {
            // Time spent idle earns no credit: a new burst starts now, or one
            // interval after the last frame when that is later.
            m_nextDue = std::max(m_nextDue, now);
        }
        sendNextPaced();
    }
}

void Communication::armPacer(qint64 now)
{
    // Timers count whole milliseconds: round the wait up, so that no frame
    // leaves before its deadline; the rounding is made up at later deadlines.
    const qint64 wait = m_nextDue - now;
    const int delayMs = wait <= 0 ? 0 : int((wait + 999) / 1000);
    m_wakeArmed = true;
    m_clock.after(delayMs, this, [this] { sendNextPaced(); });
}

void Communication::sendNextPaced()
{
    m_wakeArmed = false;
    const qint64 now = pacingNow();
    if (!m_paced.empty() && now < m_nextDue) {
        armPacer(now);
        return;
    }
    while (!m_paced.empty()) {
        PacedFrame next = std::move(m_paced.front());
        m_paced.pop_front();
        const std::shared_ptr<KnxDevice> board = next.board.lock();
        if (!board)
            continue; // the board is gone; its frame takes no turn
        const bool sent = sendDirectly(next.bytes, *board);
        m_lastStream = next.stream;
        if (sent && next.stream != 0)
            emit uploadChunkSent();
        // Deadlines count from the start of the burst (start + n intervals),
        // not from this send: a late wake-up, the timer's rounding and the
        // send itself are all made up by the frames after it, so the rate
        // holds on a busy loop. Only lateness beyond the catch-up is given
        // up, so that a long stall does not come out as a long burst.
        const qint64 interval = qint64(kFramePacingMs) * 1000;
        m_nextDue = std::max(m_nextDue + interval, now - interval * (kPacingCatchUpFrames - 1));
        if (!sent && next.window != 0) {
            // A failed chunk ends its window; the board asks again.
            std::erase_if(m_paced, [&](const PacedFrame &f) { return f.window == next.window; });
        }
        break;
    }
    if (!m_paced.empty())
        armPacer(pacingNow());
}

// ----- The data path of file transfers -----

void Communication::startFtp(const QString &body, const KnxDevice &board)
{
    AccountServices *services = board.services();
    if (!services)
        return;
    const std::optional<Json> decoded = json::parse(body.toStdString());
    if (!decoded || !decoded->is_object())
        throw FrameError("transfer start reply is not a JSON object");
    // Missing "r" reads as -1: only an answer that says 0 starts anything.
    const COMM_FTP_START reply = COMM_FTP_START::fromJson(*decoded);
    if (reply.r != 0)
        return;

    for (const std::shared_ptr<FtpData> &t : services->transfers().of(std::uint32_t(reply.key), board.uid)) {
        try {
            if (t->rw == 0) {
                // The same answer twice (it may come over both transports)
                // must not throw away what has been received since.
                if (t->tag != 0 && t->tag == std::uint32_t(reply.tag) && !t->data.isEmpty())
                    continue;
                if (reply.size < 0 || reply.size > kMaxReceiveSize) {
                    qWarning().noquote() << "transfer" << t->key << "of" << t->path
                                         << ": the board announced" << reply.size
                                         << "bytes; not taken";
                    continue;
                }
            }
            t->buff = reply.buff;
            t->tag = std::uint32_t(reply.tag);
            t->key = reply.key;
            if (t->rw == 0) {
                t->size = reply.size;
                t->data = QByteArray(qsizetype(reply.size), '\0');
                t->idleTicks = 0;
                t->restartRequestTimer(*this);
                sendFtpData(0, t->tag, std::uint32_t(t->key), t->device);
            } else {
                writeData(0, t->tag, *t, reply.crc);
            }
        } catch (const std::exception &e) {
            qWarning().noquote() << "transfer start:" << e.what();
        }
    }
}

void Communication::sendFtpData(std::uint32_t offset, std::uint32_t tag, std::uint32_t key,
                                const std::shared_ptr<KnxDevice> &board)
{
    if (board)
        sendPaced(buildDataRequest(tag, key, offset), board);
}

bool Communication::readFtpData(const QByteArray &frame, const std::shared_ptr<KnxDevice> &board)
{
    if (!board)
        return false;
    if (!frame.isEmpty() && frame.at(0) == 1 && board->refuseUnusableKey())
        return false;
    FileDataFrame f;
    try {
        f = readDataFrame(frame, board->generateEncryptionKey());
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("FTP Receive Error : ") + QString::fromUtf8(e.what());
        return false;
    }

    const bool enciphered = isEnciphered(frame);
    bool taken = false;
    AccountServices *services = board->services();
    if (!services)
        return false;
    FtpTransfers &transfers = services->transfers();
    for (const std::shared_ptr<FtpData> &t : transfers.of(f.key, board->uid)) {
        if (!transfers.contains(t))
            continue;
        // The key and tag of a transfer are no secret on the wire: only the
        // board's key proves that a frame of an enciphered transfer is the board's.
        if (!enciphered && t->encryption) {
            qWarning().noquote() << "transfer" << t->key << "of board" << board->uid
                                 << ": plain data frame dropped: the transfer is enciphered";
            continue;
        }
        taken = true;
        try {
            t->idleTicks = 0;
            if (t->length() > 0)
                t->setPercent(int(std::lround(double(f.offset) / double(t->length()) * 100.0)));

            if (f.kind == 0 && t->rw == 0) {
                if (qint64(f.offset) != t->offset)
                    continue; // the re-request brings it again
                t->restartRequestTimer(*this);
                const qint64 got = std::min<qint64>(f.data.size(), t->data.size());
                const qint64 start = t->offset;
                const qint64 room = std::max<qint64>(0, t->data.size() - start);
                if (room > 0)
                    std::memcpy(t->data.data() + start, f.data.constData(),
                                size_t(std::min(got, room)));
                t->offset += kChunkSize;
                ++t->windowCount;
                if (t->windowCount >= t->buff) {
                    t->windowCount = 0;
                    sendFtpData(std::uint32_t(t->offset), t->tag, std::uint32_t(t->key), t->device);
                }
                if (start + got >= t->size) {
                    t->stopRequestTimer();
                    send(COMM_FTP_DONE(0, int(t->tag), 0), *board);
                    const COMM_FTP_DONE done(0, int(t->tag), t->key);
                    if (t->ftp)
                        t->ftp->onResponseReceiver(
                            CommandTypes::COMM_FTP_DONE,
                            QString::fromStdString(json::dump(done.toJson())));
                }
            } else if (f.kind == 1 && t->rw == 1) {
                writeData(f.offset, f.tag, *t, t->crc);
            }
        } catch (const std::exception &e) {
            qWarning().noquote() << "transfer" << t->key << ":" << e.what();
        }
    }
    return taken;
}

void Communication::writeData(qint64 offset, std::uint32_t tag, const FtpData &transfer, bool crc)
{
    const std::shared_ptr<KnxDevice> &board = transfer.device;
    if (!board)
        return;
    int count = uploadChunkCount(transfer.length(), offset, transfer.buff);
    if (count <= 0)
        return;
    const bool encrypt = transfer.encryption && board->connectionMode() != ConnectionMode::Internet;
    if (encrypt && board->refuseUnusableKey())
        return;
    // Only this window's bytes are read (a song stream reads them from its file).
    const QByteArray window = transfer.slice(offset, qint64(count) * kChunkSize);
    count = uploadChunkCount(window.size(), 0, count);
    if (count <= 0)
        return;
    const QString key = encrypt ? board->generateEncryptionKey() : QString();
    const quint64 windowId = ++m_lastWindow;
    // One upload: its board and its tag.
    const quint64 stream = (quint64(qHash(board->uid)) << 32) | tag;
    try {
        for (int i = 0; i < count; ++i)
            sendPaced(buildUploadChunk(window, offset + qint64(kChunkSize) * i, tag, crc, encrypt, key, offset),
                      board, windowId, stream == 0 ? 1 : stream);
    } catch (const std::exception &e) {
        qWarning().noquote() << "upload window from" << offset << "not sent:" << e.what();
        std::erase_if(m_paced, [&](const PacedFrame &f) { return f.window == windowId; });
    }
}

namespace {

// The frame of `command`: header, then the compact JSON body, enciphered in
// place (PKCS#7) under cipherFor() when `encrypted`. The cipher is asked for
// only when there is a body to encipher.
template<typename CipherFor>
QByteArray commandFrame(const Command &command, int user, bool encrypted, CipherFor cipherFor)
{
    const auto pair = groupIDcommandID(command.commandType());
    const std::string text = json::dump(command.toJsonFor(user));
    const bool empty = text == "null";
    const qsizetype size = empty ? 0 : qsizetype(text.size());
    const qsizetype pad = encrypted && !empty ? 16 - size % 16 : 0; // 1 to 16 bytes, each the count

    QByteArray frame(3 + size + pad, char(pad));
    frame[0] = char(encrypted ? 1 : 0);
    frame[1] = char(pair[0]);
    frame[2] = char(pair[1]);
    if (!empty) {
        std::memcpy(frame.data() + 3, text.data(), size_t(size));
        if (encrypted)
            cipherFor().encryptBlocks(frame.data() + 3, size + pad);
    }
    return frame;
}

} // namespace

QByteArray Communication::prepareMessage(const Command &command, int user, const QString &boardKey,
                                         bool encrypted)
{
    return commandFrame(command, user, encrypted, [&] { return Cipher(boardKey); });
}

QByteArray Communication::prepareMessage(const Command &command, int user, const Cipher *cipher)
{
    return commandFrame(command, user, cipher != nullptr, [cipher]() -> const Cipher & { return *cipher; });
}

namespace {

// The body text as read: cut after its last "}" once surrounding white space
// is gone; "" when there is none.
QString bodyText(QString text)
{
    text = text.trimmed();
    const qsizetype end = text.lastIndexOf(QLatin1Char('}'));
    if (end < 0)
        return QString();
    text.truncate(end + 1);
    return text;
}

} // namespace

QString Communication::messageParser(const QByteArray &frame, const QString &keyText, bool quiet)
{
    if (!frame.isEmpty() && frame.at(0) == 1) {
        try {
            return messageParser(frame, Cipher(keyText), quiet);
        } catch (const std::exception &e) {
            // The key text itself makes no key.
            if (!quiet)
                qWarning().noquote() << QStringLiteral("decryption error: ") + QString::fromUtf8(e.what());
            return QString();
        }
    }
    const QByteArray body = frame.size() > 3 ? frame.sliced(3) : QByteArray();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        throw FrameError("payload is not valid UTF-8");
    return bodyText(std::move(text));
}

QString Communication::messageParser(const QByteArray &frame, const Cipher &cipher, bool quiet)
{
    if (frame.isEmpty() || frame.at(0) != 1)
        return messageParser(frame, QString(), quiet);
    QByteArray body = frame.size() > 3 ? frame.sliced(3) : QByteArray();
    try {
        cipher.decryptBlocks(body.data(), body.size());
    } catch (const std::exception &e) {
        if (!quiet)
            qWarning().noquote() << QStringLiteral("decryption error: ") + QString::fromUtf8(e.what());
        return QString();
    }
    // Malformed sequences become U+FFFD; padding bytes stay in the text
    // until the cut.
    return bodyText(QString::fromUtf8(body));
}

ReceivedCommand Communication::commandParser(const QByteArray &bytes)
{
    return ReceivedCommand(bytes);
}

bool Communication::takesPlainFrame(CommandTypes type)
{
    switch (type) {
    case CommandTypes::COMM_SEARCH_BOARD:
    case CommandTypes::COMM_SYS_GET_INFO:
    case CommandTypes::COMM_SYS_WIFI_CONNECT:
    case CommandTypes::COMM_TP_FIND:
    case CommandTypes::COMM_TP_REGISTER:
        return true;
    default:
        return false;
    }
}

void Communication::reportPlainFrame(LogThrottle &throttle, CommandTypes type, const QByteArray &frame,
                                     const QString &from)
{
    // Every client sends the bare COMM_NULL probe to the broadcast address at start.
    if (type == CommandTypes::COMM_NULL && frame.size() <= 3) {
        qDebug().noquote() << "plain empty frame from" << from << "ignored";
        return;
    }
    throttle.refused(from, QStringLiteral("plain %1 from %2 dropped: boards encipher it").arg(commandTypeName(type), from));
}

QByteArray Communication::buildDataRequest(std::uint32_t tag, std::uint32_t key,
                                           std::uint32_t offset)
{
    QByteArray request(kDataHeaderSize, '\0');
    request[1] = kFileDataGroup;
    request[2] = kFileDataCommand;
    putLe32(request, 4, tag);
    putLe32(request, 8, key);
    putLe32(request, 12, offset);
    return request;
}

int Communication::uploadChunkCount(qsizetype dataLength, qint64 offset, int window)
{
    if (window <= 0 || offset < 0 || offset >= dataLength)
        return 0;
    const qint64 chunksLeft = (dataLength - offset + kChunkSize - 1) / kChunkSize;
    return int(std::min<qint64>(window, chunksLeft));
}

QByteArray Communication::buildUploadChunk(const QByteArray &data, qint64 pos, std::uint32_t tag,
                                           bool crc, bool encrypt, const QString &keyText, qint64 base)
{
    const qint64 at = pos - base;
    if (base < 0 || at < 0 || at >= data.size() || pos > qint64(UINT32_MAX))
        throw FrameError("upload position " + std::to_string(pos) + " lies outside the "
                         + std::to_string(data.size()) + " bytes from " + std::to_string(base));
    const qsizetype len = std::min<qsizetype>(data.size() - at, kChunkSize);
    const qsizetype n = (len + 3) & ~qsizetype(3);

    QByteArray chunk(kDataHeaderSize + n + (crc ? 4 : 0), '\0');
    chunk[1] = kFileDataGroup;
    chunk[2] = kFileDataCommand;
    chunk[3] = 1;
    putLe32(chunk, 4, tag);
    putLe32(chunk, 8, std::uint32_t(n));
    putLe32(chunk, 12, std::uint32_t(pos));
    std::memcpy(chunk.data() + kDataHeaderSize, data.constData() + at, size_t(len));
    if (crc) {
        STM32CRC checksum;
        checksum.reset();
        checksum.update(reinterpret_cast<const std::uint8_t *>(chunk.constData()) + kDataHeaderSize,
                        std::size_t(n));
        putLe32(chunk, kDataHeaderSize + n, checksum.value());
    }
    if (!encrypt)
        return chunk;

    QByteArray enciphered;
    const QByteArray body = Cipher(keyText).encrypt(chunk.sliced(3));
    enciphered.reserve(3 + body.size());
    enciphered.append(char(1));
    enciphered.append(kFileDataGroup);
    enciphered.append(kFileDataCommand);
    enciphered.append(body);
    return enciphered;
}

QList<QByteArray> Communication::uploadWindow(const QByteArray &data, qint64 offset,
                                              std::uint32_t tag, int window, bool crc,
                                              bool encrypt, const QString &keyText)
{
    const int count = uploadChunkCount(data.size(), offset, window);
    QList<QByteArray> chunks;
    chunks.reserve(count);
    for (int i = 0; i < count; ++i)
        chunks.append(buildUploadChunk(data, offset + qint64(kChunkSize) * i, tag, crc, encrypt,
                                       keyText));
    return chunks;
}

FileDataFrame Communication::readDataFrame(const QByteArray &frame, const QString &keyText)
{
    if (frame.size() < 3)
        throw FrameError("data frame of " + std::to_string(frame.size()) + " bytes has no header");
    QByteArray plain = frame;
    if (frame.at(0) == 1) {
        try {
            plain = QByteArray(3, '\0') + Cipher(keyText).decryptBytes(frame.sliced(3));
        } catch (const std::exception &e) {
            throw FrameError(std::string("cannot decipher data frame: ") + e.what());
        }
    }
    if (plain.size() < kDataHeaderSize)
        throw FrameError("data frame of " + std::to_string(plain.size())
                         + " bytes is shorter than its 16-byte header");

    FileDataFrame result;
    result.kind = static_cast<std::uint8_t>(plain.at(3));
    result.tag = getLe32(plain, 4);
    result.key = getLe32(plain, 8);
    result.offset = getLe32(plain, 12);
    if (result.kind == 0)
        result.data = plain.sliced(kDataHeaderSize,
                                   std::min<qsizetype>(plain.size(), kMaxDataFrame) - kDataHeaderSize);
    return result;
}
