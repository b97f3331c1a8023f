/*
 * Assembles MP3 and PNG files byte by byte, so tests need no sample files. mp3Bytes puts an
 * optional tag before repeated silent frames, pngBytes makes a cover for it, and the write
 * functions store the result. Tag frames and PNG chunks share the same big-endian length helper.
 */
#include "support/mp3_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Highest byte first: 417 becomes 00 00 01 A1.
QByteArray bigEndian32(quint32 v)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char((v >> (24 - 8 * i)) & 0xFF);
    return out;
}

QByteArray textFrame(const char *id, const QByteArray &text)
{
    const QByteArray content = '\3' + text; // UTF-8
    // The size counts the encoding byte but not the ten header bytes: "Title" gives 6. Version 2.3
    // uses plain 32-bit sizes here, unlike the tag header.
    return QByteArray(id) + bigEndian32(quint32(content.size())) + QByteArray(2, '\0') + content;
}
} // namespace

QByteArray mp3Bytes(const QByteArray &title, const QByteArray &artist, int frames, const QByteArray &picture)
{
    QByteArray tag;
    // With all three empty there is no tag at all, not an empty one; a picture alone is enough for
    // one.
    if (!title.isEmpty() || !artist.isEmpty() || !picture.isEmpty()) {
        QByteArray body;
        if (!title.isEmpty())
            body += textFrame("TIT2", title);
        if (!artist.isEmpty())
            body += textFrame("TPE1", artist);
        if (!picture.isEmpty()) {
            // Latin-1 texts, the MIME type, front cover (3), an empty description.
            const QByteArray content = QByteArray(1, '\0') + "image/png" + '\0' + char(3) + '\0' + picture;
            body += QByteArray("APIC") + bigEndian32(quint32(content.size())) + QByteArray(2, '\0') + content;
        }
        const quint32 n = quint32(body.size());
        QByteArray size(4, '\0'); // sync-safe: seven bits a byte
        // The top bit of each byte stays clear: a body of 200 bytes gives 00 00 01 48, that is 1 *
        // 128 + 72.
        for (int i = 0; i < 4; ++i)
            size[i] = char((n >> (21 - 7 * i)) & 0x7F);
        tag = QByteArray("ID3") + char(3) + char(0) + char(0) + size + body;
    }
    // Silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, 417 bytes each).
    QByteArray frame(417, '\0');
    // The header must agree with the length: 144 * 128000 / 44100 is 417.9, cut to 417 without
    // padding, and a reader looks for the next header exactly there.
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x64);
    QByteArray audio;
    for (int i = 0; i < frames; ++i)
        audio += frame;
    return tag + audio;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

bool writeMp3(const QString &path, const QByteArray &title, const QByteArray &artist, int frames,
              const QByteArray &picture)
{
    return writeBytes(path, mp3Bytes(title, artist, frames, picture));
}

QByteArray pngBytes(int width, int height, unsigned rgb)
{
    // The support library has no picture writer: the few chunks are made here.
    auto crc32 = [](const QByteArray &bytes) {
        quint32 c = 0xFFFFFFFFu;
        for (const char b : bytes) {
            c ^= quint8(b);
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto chunk = [&](const char *kind, const QByteArray &data) {
        // The checksum covers kind and data, while the length counts the data alone; IEND
        // therefore has length 0.
        const QByteArray body = QByteArray(kind) + data;
        return bigEndian32(quint32(data.size())) + body + bigEndian32(crc32(body));
    };
    QByteArray row(1 + 3 * width, '\0'); // filter 0, then RGB
    for (int x = 0; x < width; ++x) {
        row[1 + 3 * x] = char((rgb >> 16) & 0xFF);
        row[2 + 3 * x] = char((rgb >> 8) & 0xFF);
        row[3 + 3 * x] = char(rgb & 0xFF);
    }
    // Every row is the same, filter byte included; a width of 8 makes rows of 25 bytes.
    const QByteArray raw = row.repeated(height);
    const QByteArray zlib = qCompress(raw).mid(4); // qCompress puts the length first
    // The explicit 5 is needed because the text contains zero bytes, at which QByteArray would
    // otherwise stop.
    const QByteArray header = bigEndian32(quint32(width)) + bigEndian32(quint32(height))
        + QByteArray("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) + chunk("IEND", {});
}
