#include "models/communications/communication.h"

#include "classes/cipher.h"
#include "classes/stm32_crc.h"

#include <QDebug>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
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

QByteArray Communication::prepareMessage(const Command &command, const QString &boardKey,
                                         bool encrypted)
{
    const auto pair = groupIDcommandID(command.commandType());
    const std::string text = json::dump(command.toJson());

    QByteArray frame;
    frame.reserve(3 + qsizetype(text.size()) + 16);
    frame.append(char(encrypted ? 1 : 0));
    frame.append(char(pair[0]));
    frame.append(char(pair[1]));
    if (text != "null") {
        const QByteArray plain = QByteArray::fromRawData(text.data(), qsizetype(text.size()));
        frame.append(encrypted ? Cipher(boardKey).encrypt(plain) : plain);
    }
    return frame;
}

QString Communication::messageParser(const QByteArray &frame, const QString &keyText)
{
    const QByteArray body = frame.size() > 3 ? frame.sliced(3) : QByteArray();
    QString text;
    if (!frame.isEmpty() && frame.at(0) == 1) {
        try {
            text = Cipher(keyText).decrypt(body);
        } catch (const std::exception &e) {
            qWarning().noquote() << QStringLiteral("decryption error: ") + QString::fromUtf8(e.what());
            text.clear();
        }
    } else {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder.decode(body);
        if (decoder.hasError())
            throw FrameError("payload is not valid UTF-8");
    }

    text = text.trimmed();
    const qsizetype end = text.lastIndexOf(QLatin1Char('}'));
    if (end < 0)
        return QString();
    text.truncate(end + 1);
    return text;
}

ReceivedCommand Communication::commandParser(const QByteArray &bytes)
{
    return ReceivedCommand(bytes);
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
                                           bool crc, bool encrypt, const QString &keyText)
{
    if (pos < 0 || pos >= data.size() || pos > qint64(UINT32_MAX))
        throw FrameError("upload position " + std::to_string(pos) + " lies outside the "
                         + std::to_string(data.size()) + "-byte file");
    const qsizetype len = std::min<qsizetype>(data.size() - pos, kChunkSize);
    const qsizetype n = (len + 3) & ~qsizetype(3);

    QByteArray chunk(kDataHeaderSize + n + (crc ? 4 : 0), '\0');
    chunk[1] = kFileDataGroup;
    chunk[2] = kFileDataCommand;
    chunk[3] = 1;
    putLe32(chunk, 4, tag);
    putLe32(chunk, 8, std::uint32_t(n));
    putLe32(chunk, 12, std::uint32_t(pos));
    std::memcpy(chunk.data() + kDataHeaderSize, data.constData() + pos, size_t(len));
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
