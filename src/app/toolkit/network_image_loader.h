#pragma once
// Pictures from web addresses through one image cache for the process: kept
// decoded in memory (bounded) and as downloaded on disk (in the application
// folder), so a picture seen once comes back without the network.
//
//   NetworkImageLoader { id: loader; url: "https://host/cover.jpg" }
//   Image { source: loader.source }          // set once the picture is ready
//   loader.status                            // Null, Loading, Ready or Error
//
// A failure of the download or the decoding only sets status to Error; it is
// not printed or shown (the view shows its fallback picture instead). Only
// http and https addresses are loaded; anything else is an Error at once.

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QQuickImageProvider>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QNetworkAccessManager;
class QNetworkReply;

class NetworkImageLoader : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // "image://quorvelweb/..." while Ready, else empty.
    Q_PROPERTY(QUrl source READ source NOTIFY statusChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    static constexpr const char *providerId = "quorvelweb";

    explicit NetworkImageLoader(QObject *parent = nullptr);
    ~NetworkImageLoader() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    Status status() const { return m_status; }
    QUrl source() const;

    // The engine's provider of the decoded pictures (installed on first use).
    static void installProvider(class QQmlEngine *engine);
    // Forgets the pictures kept in memory (tests: prove the disk copy).
    static void clearMemory();

signals:
    void urlChanged();
    void statusChanged();

private:
    void start();
    void finished(QNetworkReply *reply);
    void setStatus(Status status);

    QString m_url;
    QString m_key;
    Status m_status = Null;
    QPointer<QNetworkReply> m_reply;
};

// Hands the views the decoded pictures that NetworkImageLoader keeps.
class NetworkImageProvider : public QQuickImageProvider
{
public:
    NetworkImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
