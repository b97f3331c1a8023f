#pragma once
// The pictures for the views, by ImagesList name:
//   Image { source: Pictures.icon("LampOn", Theme.textColor) }   // tinted
//   Image { source: Pictures.source("Wifi") }                     // as drawn
// Every name resolves: a name without a bundled picture, and a name that is
// not in ImagesList at all, both give the neutral placeholder (the latter is
// reported once). The bundled pictures are monochrome SVG icons; `icon`
// recolours them through the image provider "quorvel" so they suit the theme.

#include <QCache>
#include <QColor>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QQuickImageProvider>
#include <QSvgRenderer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>



class QQmlEngine;
class QJSEngine;
class ViewParts;

class Pictures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Every ImagesList name, in declaration order.
    Q_PROPERTY(QStringList names READ names CONSTANT)
    Q_PROPERTY(QUrl placeholder READ placeholder CONSTANT)

public:
    static constexpr const char *providerId = "quorvel";

    // The pictures of the session the engine shows; also installs the
    // recolouring image provider in the engine.
    static Pictures *create(QQmlEngine *engine, QJSEngine *);
    static void installProvider(QQmlEngine *engine);
    // The picture an Image of icon(name, colour) or symbol(name, colour)
    // gets at a square source size of `pixels`, from the engine's provider
    // (installed when missing): a drawn item asks as an Image would, so what
    // the provider rendered once serves both. `path` is the address's path
    // without its "/": iconPath(name), or "symbol/" and the symbol's name.
    static QImage rendered(QQmlEngine *engine, const QString &path, const QColor &colour, int pixels);
    // Reads the drawing of `path` (as rendered() names it) into the engine's
    // provider, so that its first rendering only draws. For idle time
    // before a page that shows it opens.
    static void prepare(QQmlEngine *engine, const QString &path);
    // The path icon() gives a name: "_" for a name that is no picture.
    static QString iconPath(const QString &name);

    QStringList names() const;
    QUrl placeholder() const;

    // The picture as drawn (black on transparent).
    Q_INVOKABLE QUrl source(const QString &name) const;
    // The picture recoloured to `color`.
    Q_INVOKABLE QUrl icon(const QString &name, const QColor &color) const;
    // One of the toolkit's plain symbols (ToolkitIcon: "arrowUp", "sun",
    // "snowflake"...) in `color`; an empty address for any other name.
    Q_INVOKABLE QUrl symbol(const QString &name, const QColor &color) const;
    // Whether the name has a picture of its own (not the placeholder).
    Q_INVOKABLE bool has(const QString &name) const;
    // Whether the name is an ImagesList value.
    Q_INVOKABLE bool isKnown(const QString &name) const;
    // The picture as one vector outline for a Shape's PathSvg: {path, width,
    // height} (the SVG path data and its view box), or an empty map when the
    // picture is not one plain path. A picture drawn large (the empty floor
    // plan) is then a few vertices instead of a full-size bitmap.
    Q_INVOKABLE QVariantMap outline(const QString &name) const;
    // The resource path of a name's SVG (":/quorvel/pictures/..."), the
    // placeholder's for names without one.
    QString resourceFile(const QString &name) const;

private:
    friend class ViewParts;
    Pictures();
    QHash<QString, QString> m_icons; // ImagesList name -> icon file name
};

// Renders "image://quorvel/<name>?color=AARRGGBB" at the requested size. What
// it rendered is kept (up to kCacheBytes), since the engine's own cache lets
// go of a page's pictures soon after the page closes, and a page opened again
// would render every SVG anew.
class PictureProvider : public QQuickImageProvider
{
public:
    static constexpr qsizetype kCacheBytes = 8 * 1024 * 1024;
    // The drawings kept read ahead: more than the pictures of every kind's
    // tile.
    static constexpr int kDrawings = 256;
    // With its own copy of the picture table: the engine asks from its image
    // reader thread, and may outlive the session whose pictures it shows.
    PictureProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
    // Reads the drawing of `path` ("<name>" or "symbol/<name>") and keeps
    // it, so that every later rendering of it only draws.
    void prepare(const QString &path);
    // Whether the drawing of `path` is kept read.
    bool holdsDrawing(const QString &path);

private:
    QImage render(const QString &id, const QSize &requestedSize);
    const QHash<QString, QString> m_icons;
    QMutex m_lock; // the engine may ask from its image reader thread
    QCache<QString, QImage> m_rendered{int(kCacheBytes / 1024)}; // cost: KiB
    // An SVG read ahead is read once, whatever sizes and colours it is drawn
    // in. One drawing at a time: a renderer is not to be used from two
    // threads.
    QMutex m_drawLock;
    QCache<QString, QSvgRenderer> m_drawings{kDrawings};
};
