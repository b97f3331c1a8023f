#include "toolkit/tag_pictures.h"

#include <QBuffer>
#include <QCache>
#include <QCryptographicHash>
#include <QImageReader>
#include <QMutex>
#include <QQmlEngine>

namespace {

// The views ask for pictures on their loading threads too. The decoded
// pictures are few; the encoded bytes (shared with the songs that carry
// them, so mostly no copy) bring back one that was let go.
struct TagPicturesKept
{
    QMutex mutex;
    QCache<QString, QImage> images{64 * 1024};        // cost in KiB: 64 MiB
    QCache<QString, QByteArray> encoded{256 * 1024}; // cost in KiB: 256 MiB
};

TagPicturesKept &tagPicturesKept()
{
    static TagPicturesKept k;
    return k;
}

// The decoded picture kept under the digest, decoding the kept bytes again
// when it was let go; null when neither is kept. The caller holds the lock.
QImage keptTagPicture(const QString &digest)
{
    if (const QImage *image = tagPicturesKept().images.object(digest))
        return *image;
    const QByteArray *bytes = tagPicturesKept().encoded.object(digest);
    if (!bytes)
        return {};
    QImage image = tag_pictures::decode(*bytes);
    if (!image.isNull())
        tagPicturesKept().images.insert(digest, new QImage(image), int(qMax<qsizetype>(1, image.sizeInBytes() / 1024)));
    return image;
}

} // namespace

namespace tag_pictures {

QImage decode(const QByteArray &encoded)
{
    if (encoded.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(encoded);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPixels)
        return {};
    if (size.width() > kKeptSide || size.height() > kKeptSide)
        reader.setScaledSize(size.scaled(kKeptSide, kKeptSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    return image.isNull() ? QImage() : image;
}

QString address(const QByteArray &encoded, const QObject *context)
{
    if (encoded.isEmpty())
        return {};
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(encoded, QCryptographicHash::Sha1).toHex());
    {
        QMutexLocker lock(&tagPicturesKept().mutex);
        if (!tagPicturesKept().encoded.contains(digest)) {
            QImage image = decode(encoded);
            if (image.isNull())
                return {};
            const int cost = int(qMax<qsizetype>(1, image.sizeInBytes() / 1024));
            tagPicturesKept().encoded.insert(digest, new QByteArray(encoded), int(qMax<qsizetype>(1, encoded.size() / 1024)));
            tagPicturesKept().images.insert(digest, new QImage(std::move(image)), cost);
        }
    }
    installProvider(context ? qmlEngine(context) : nullptr);
    return QStringLiteral("image://%1/%2").arg(QString::fromLatin1(providerId), digest);
}

void installProvider(QQmlEngine *engine)
{
    const QString id = QString::fromLatin1(providerId);
    if (engine && !engine->imageProvider(id))
        engine->addImageProvider(id, new TagPictureProvider); // the engine owns it
}

} // namespace tag_pictures

QImage TagPictureProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage image;
    {
        QMutexLocker lock(&tagPicturesKept().mutex);
        image = keptTagPicture(id);
    }
    if (!image.isNull() && requestedSize.isValid() && !requestedSize.isEmpty())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}
