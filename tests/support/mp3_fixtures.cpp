#include "support/mp3_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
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
    return QByteArray(id) + bigEndian32(quint32(content.size())) + QByteArray(2, '\0') + content;
}
} // namespace

QByteArray mp3Bytes(const QByteArray &title, const QByteArray &artist, int frames)
{
    QByteArray tag;
    if (!title.isEmpty() || !artist.isEmpty()) {
        QByteArray body;
        if (!title.isEmpty())
            body += textFrame("TIT2", title);
        if (!artist.isEmpty())
            body += textFrame("TPE1", artist);
        const quint32 n = quint32(body.size());
        QByteArray size(4, '\0'); // sync-safe: seven bits a byte
        for (int i = 0; i < 4; ++i)
            size[i] = char((n >> (21 - 7 * i)) & 0x7F);
        tag = QByteArray("ID3") + char(3) + char(0) + char(0) + size + body;
    }
    // Silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, 417 bytes each).
    QByteArray frame(417, '\0');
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

bool writeMp3(const QString &path, const QByteArray &title, const QByteArray &artist, int frames)
{
    return writeBytes(path, mp3Bytes(title, artist, frames));
}
