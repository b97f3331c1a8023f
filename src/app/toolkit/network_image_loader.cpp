/*
 * Turns a web address into an image source that a view can show. setUrl starts a load: a picture
 * already in memory is Ready at once, otherwise the shared manager fetches it and finished decodes
 * the reply and stores it under the address's hash. source then carries that hash, and the
 * provider looks it up when the view asks. Loaders and providers meet only in the static memory
 * cache, under its mutex, so a picture has to be stored before Ready is announced.
 */
#include "toolkit/network_image_loader.h"
#include "toolkit/view_session.h"

#include "constants/app_config.h"
#include "services/session.h"

#include <QCryptographicHash>
#include <QImageReader>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>

namespace {

constexpr int kMemoryKiB = 64 * 1024;          // decoded pictures kept in memory
constexpr qint64 kDiskBytes = 200LL * 1024 * 1024; // downloaded pictures kept on disk
constexpr int kMaxPicturePixels = 4096 * 4096;  // larger pictures are refused, not decoded

// Looking a picture up also marks it as recently used, which changes the QCache, so readers need
// the mutex as much as writers do.
struct MemoryCache
{
    QMutex mutex; // the provider may be asked from the toolkit's loader thread
    QCache<QString, QImage> images{kMemoryKiB};
};

MemoryCache &memory()
{
    static MemoryCache cache;
    return cache;
}

// One manager for the process, made on the event loop's thread; its disk
// cache follows the application folder (a test's private one included).
QNetworkAccessManager *manager()
{
    static QPointer<QNetworkAccessManager> nam;
    static QString cacheDir;
    const QString dir = viewSession().settings().dataFolder() + QStringLiteral("/image-cache");
    if (!nam || dir != cacheDir) {
        delete nam.data();
        nam = new QNetworkAccessManager();
        auto *disk = new QNetworkDiskCache(nam);
        disk->setCacheDirectory(dir);
        disk->setMaximumCacheSize(kDiskBytes);
        nam->setCache(disk);
        cacheDir = dir;
    }
    return nam;
}

// The hex digest fits into an image address without escaping, whatever characters the web address
// holds.
QString keyOf(const QString &url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

NetworkImageLoader::NetworkImageLoader(QObject *parent) : QObject(parent) {}

NetworkImageLoader::~NetworkImageLoader()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void NetworkImageLoader::installProvider(QQmlEngine *engine)
{
    const QString id = QString::fromLatin1(providerId);
    if (engine && !engine->imageProvider(id))
        engine->addImageProvider(id, new NetworkImageProvider); // the engine owns it
}

void NetworkImageLoader::clearMemory()
{
    QMutexLocker lock(&memory().mutex);
    memory().images.clear();
}

void NetworkImageLoader::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
    start();
}

QUrl NetworkImageLoader::source() const
{
    if (m_status != Ready)
        return {};
    return QUrl(QStringLiteral("image://%1/%2").arg(QString::fromLatin1(providerId), m_key));
}

void NetworkImageLoader::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void NetworkImageLoader::start()
{
    if (m_reply) {
        // abort emits finished at once, so the connection is cut first; otherwise finished would
        // run for the old address and set Error.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    installProvider(qmlEngine(this));
    // Set directly rather than through setStatus, which is silent when the status stays the same:
    // going from one Ready picture to another must still emit statusChanged, or the view would
    // keep the old source.
    m_status = Null; // a new address: nothing of the old one stays shown
    if (m_url.isEmpty()) {
        emit statusChanged();
        return;
    }
    m_key = keyOf(m_url);
    {
        QMutexLocker lock(&memory().mutex);
        if (memory().images.contains(m_key)) {
            // Released before the signal, since a handler may ask the provider for the picture and
            // so take this same non-recursive mutex.
            lock.unlock();
            m_status = Ready;
            emit statusChanged();
            return;
        }
    }
    const QUrl address(m_url);
    if (!isWebAddress(address)) {
        m_status = Error;
        emit statusChanged();
        return;
    }
    m_status = Loading;
    emit statusChanged();
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager()->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void NetworkImageLoader::finished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    if (reply->error() != QNetworkReply::NoError) {
        setStatus(Error);
        return;
    }
    QImageReader decoder(reply);
    const QSize size = decoder.size();
    // Checked from the header, before the pixels are allocated. The product is taken in 64 bits:
    // 65536 x 65536 would overflow an int.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels) {
        setStatus(Error);
        return;
    }
    QImage image = decoder.read();
    if (image.isNull()) {
        setStatus(Error);
        return;
    }
    {
        QMutexLocker lock(&memory().mutex);
        // Cost is in KiB, as is the cache's limit. A 10 x 10 picture of 400 bytes rounds down to 0
        // and is counted as 1; 4096 x 4096 at 4 bytes a pixel costs 65536, the whole limit.
        const int cost = qMax<qsizetype>(1, image.sizeInBytes() / 1024);
        memory().images.insert(m_key, new QImage(std::move(image)), cost);
    }
    setStatus(Ready);
}

QImage NetworkImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage image;
    {
        QMutexLocker lock(&memory().mutex);
        // The copy shares the pixels and keeps them alive if the cache drops its entry, so the
        // slow scaling can run without the lock.
        if (const QImage *kept = memory().images.object(id))
            image = *kept;
    }
    if (!image.isNull() && requestedSize.isValid() && !requestedSize.isEmpty())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}
