#pragma once
// The pictures that song files carry in their tags, as the views show them:
// decoded once, kept in one bounded memory cache for the process under the
// digest of their bytes, and handed to an Image as "image://quorveltag/<digest>".
//
//   local.songs' role picture, MusicPlaying.tagPicture   // such addresses, or ""
//   MusicCover { picture: model.picture; fallback: "DeviceMusic" }
//
// Bytes that are no picture (no tag picture, a damaged one, or one larger
// than kMaxPixels) give no address, and the view shows its fallback. The
// address names only a digest, never a file: no view can make the provider
// open anything.

#include <QByteArray>
#include <QImage>
#include <QQuickImageProvider>
#include <QString>

class QObject;
class QQmlEngine;

namespace tag_pictures {

inline constexpr const char *providerId = "quorveltag";
// Larger pictures are refused before they are decoded.
inline constexpr qint64 kMaxPixels = 4096 * 4096;
// Kept pictures are scaled to fit this square: a card or a cover is smaller.
inline constexpr int kKeptSide = 512;

// The picture of the bytes, fitted into kKeptSide; null when they hold none.
QImage decode(const QByteArray &encoded);
// The address of the picture of the bytes (kept from now on), or "" when
// they hold none. `context`'s engine gets the provider when it lacks it.
QString address(const QByteArray &encoded, const QObject *context);
// Installs the provider in the engine (once).
void installProvider(QQmlEngine *engine);

} // namespace tag_pictures

class TagPictureProvider : public QQuickImageProvider
{
public:
    TagPictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
