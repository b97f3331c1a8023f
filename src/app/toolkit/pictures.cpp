#include "toolkit/pictures.h"

#include "classes/images_list.h"
#include "toolkit/tile_drawing.h"
#include "toolkit/view_parts.h"
#include "toolkit/view_session.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QSet>
#include <QSvgRenderer>
#include <QUrlQuery>
#include <QRectF>
#include <QXmlStreamReader>

namespace {
const QString kTable = QStringLiteral(":/quorvel/pictures/pictures.json");
const QString kPlaceholder = QStringLiteral(":/quorvel/pictures/placeholder.svg");
const QString kIconDir = QStringLiteral(":/quorvel/pictures/mdi/");

QUrl qrcUrl(const QString &resource)
{
    return QUrl(QStringLiteral("qrc") + resource); // ":/x" -> "qrc:/x"
}

// The toolkit's plain symbols, on a 24 x 24 grid. The sun is a disc of
// radius 5 with eight rounded rays (2 wide, 4 long) from 7.5 to 11.5 out,
// every 45 degrees; the snowflake three crossing rounded strokes (2 wide, 20
// long) every 60 degrees, each with two rounded branches (2 x 4, turned 45
// degrees) at either end. Mute is a speaker with a cross of two bars (1.6
// wide) turned 45 degrees beside it.
const QHash<QString, QString> &symbolPaths()
{
    static const QHash<QString, QString> paths{
        {QStringLiteral("arrowUp"),
         QStringLiteral("M11 20 V7.8 L5.4 13.4 L4 12 L12 4 L20 12 L18.6 13.4 L13 7.8 V20 Z")},
        {QStringLiteral("arrowDown"),
         QStringLiteral("M13 4 V16.2 L18.6 10.6 L20 12 L12 20 L4 12 L5.4 10.6 L11 16.2 V4 Z")},
        {QStringLiteral("arrowBack"),
         QStringLiteral("M20 11 H7.8 L13.4 5.4 L12 4 L4 12 L12 20 L13.4 18.6 L7.8 13 H20 Z")},
        {QStringLiteral("arrowForward"),
         QStringLiteral("M4 11 H16.2 L10.6 5.4 L12 4 L20 12 L12 20 L10.6 18.6 L16.2 13 H4 Z")},
        {QStringLiteral("mute"),
         QStringLiteral("M3 9 H7 L12 4 V20 L7 15 H3 Z M20.97 8.39 L22.11 9.53 L19.63 12 L22.11 14.47 L20.97 15.61 "
                        "L18.5 13.13 L16.03 15.61 L14.89 14.47 L17.37 12 L14.89 9.53 L16.03 8.39 L18.5 10.87 Z")},
        {QStringLiteral("pause"),
         QStringLiteral("M6 5 H10 V19 H6 Z M14 5 H18 V19 H14 Z")},
        {QStringLiteral("chevronForward"),
         QStringLiteral("M8.6 16.6 L13.2 12 L8.6 7.4 L10 6 L16 12 L10 18 Z")},
        {QStringLiteral("plus"),
         QStringLiteral("M11 5 H13 V11 H19 V13 H13 V19 H11 V13 H5 V11 H11 Z")},
        {QStringLiteral("minus"),
         QStringLiteral("M5 11 H19 V13 H5 Z")},
        {QStringLiteral("waterDrop"),
         QStringLiteral("M12 3 C12 3 6 10 6 14 C6 17.3 8.7 20 12 20 C15.3 20 18 17.3 18 14 C18 10 12 3 12 3 Z")},
        {QStringLiteral("airFlow"),
         QStringLiteral("M3 7 H15 C16.1 7 16.1 5 15 5 H13 V3 H15 C18.7 3 18.7 9 15 9 H3 Z M3 11 H20 V13 H3 Z M3 15 H13 C16.7 15 16.7 21 13 21 H11 V19 H13 C14.1 19 14.1 17 13 17 H3 Z")},
        {QStringLiteral("lightbulb"),
         QStringLiteral("M9 21 H15 V20 H9 Z M12 2 C8.1 2 5 5.1 5 9 C5 11.4 6.2 13.5 8 14.7 V17 C8 17.6 8.4 18 9 18 H15 C15.6 18 16 17.6 16 17 V14.7 C17.8 13.5 19 11.4 19 9 C19 5.1 15.9 2 12 2 Z")},
        {QStringLiteral("sun"),
         QStringLiteral("M17 12 A5 5 0 0 1 7 12 A5 5 0 0 1 17 12 Z M13 1.5 L13 3.5 A1 1 0 0 1 11 3.5 L11 1.5 A1 1 0 0 1 13 1.5 Z M20.13 5.28 L18.72 6.7 A1 1 0 0 1 17.3 5.28 L18.72 3.87 A1 1 0 0 1 20.13 5.28 Z M22.5 13 L20.5 13 A1 1 0 0 1 20.5 11 L22.5 11 A1 1 0 0 1 22.5 13 Z M18.72 20.13 L17.3 18.72 A1 1 0 0 1 18.72 17.3 L20.13 18.72 A1 1 0 0 1 18.72 20.13 Z M11 22.5 L11 20.5 A1 1 0 0 1 13 20.5 L13 22.5 A1 1 0 0 1 11 22.5 Z M3.87 18.72 L5.28 17.3 A1 1 0 0 1 6.7 18.72 L5.28 20.13 A1 1 0 0 1 3.87 18.72 Z M1.5 11 L3.5 11 A1 1 0 0 1 3.5 13 L1.5 13 A1 1 0 0 1 1.5 11 Z M5.28 3.87 L6.7 5.28 A1 1 0 0 1 5.28 6.7 L3.87 5.28 A1 1 0 0 1 5.28 3.87 Z")},
        {QStringLiteral("snowflake"),
         QStringLiteral("M13 3 L13 21 A1 1 0 0 1 11 21 L11 3 A1 1 0 0 1 13 3 Z M10 3.59 L11.41 5 A1 1 0 0 1 10 6.41 L8.59 5 A1 1 0 0 1 10 3.59 Z M15.41 5 L14 6.41 A1 1 0 0 1 12.59 5 L14 3.59 A1 1 0 0 1 15.41 5 Z M11.41 19 L10 20.41 A1 1 0 0 1 8.59 19 L10 17.59 A1 1 0 0 1 11.41 19 Z M14 17.59 L15.41 19 A1 1 0 0 1 14 20.41 L12.59 19 A1 1 0 0 1 14 17.59 Z M20.29 8.37 L4.71 17.37 A1 1 0 0 1 3.71 15.63 L19.29 6.63 A1 1 0 0 1 20.29 8.37 Z M18.29 6.06 L17.77 7.99 A1 1 0 0 1 15.84 7.48 L16.36 5.54 A1 1 0 0 1 18.29 6.06 Z M19.77 11.46 L17.84 10.94 A1 1 0 0 1 18.36 9.01 L20.29 9.52 A1 1 0 0 1 19.77 11.46 Z M5.64 14.99 L3.71 14.48 A1 1 0 0 1 4.23 12.54 L6.16 13.06 A1 1 0 0 1 5.64 14.99 Z M8.16 16.52 L7.64 18.46 A1 1 0 0 1 5.71 17.94 L6.23 16.01 A1 1 0 0 1 8.16 16.52 Z M19.29 17.37 L3.71 8.37 A1 1 0 0 1 4.71 6.63 L20.29 15.63 A1 1 0 0 1 19.29 17.37 Z M20.29 14.48 L18.36 14.99 A1 1 0 0 1 17.84 13.06 L19.77 12.54 A1 1 0 0 1 20.29 14.48 Z M16.36 18.46 L15.84 16.52 A1 1 0 0 1 17.77 16.01 L18.29 17.94 A1 1 0 0 1 16.36 18.46 Z M6.23 7.99 L5.71 6.06 A1 1 0 0 1 7.64 5.54 L8.16 7.48 A1 1 0 0 1 6.23 7.99 Z M6.16 10.94 L4.23 11.46 A1 1 0 0 1 3.71 9.52 L5.64 9.01 A1 1 0 0 1 6.16 10.94 Z")},
    };
    return paths;
}

// A symbol as a small SVG drawing; empty for a name that is none.
QByteArray symbolDrawing(const QString &name)
{
    const auto path = symbolPaths().constFind(name);
    if (path == symbolPaths().constEnd())
        return {};
    // The snowflake's strokes overlap: by winding, no holes there.
    const QString rule = name == QLatin1String("snowflake") ? QStringLiteral("nonzero") : QStringLiteral("evenodd");
    return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="black" fill-rule="%1" d="%2"/></svg>)")
        .arg(rule, *path)
        .toUtf8();
}

// ImagesList name -> icon file name, for the names that have a bundled icon.
QHash<QString, QString> pictureTable()
{
    QHash<QString, QString> icons;
    // The table is ours and only read here; QJsonObject's sorting is harmless.
    QFile file(kTable);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Pictures: the picture table is missing; every picture is the placeholder";
        return icons;
    }
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = table.begin(); it != table.end(); ++it) {
        const QString icon = it.value().toString();
        if (!icon.isEmpty() && QFile::exists(kIconDir + icon + QStringLiteral(".svg")))
            icons.insert(it.key(), icon);
    }
    return icons;
}

// The SVG of a known name (the placeholder's when it has none).
QString pictureResource(const QHash<QString, QString> &icons, const QString &name)
{
    const auto it = icons.constFind(name);
    return it == icons.constEnd() ? kPlaceholder : kIconDir + *it + QStringLiteral(".svg");
}

// The drawing a provider path names ("<name>" or "symbol/<name>").
void readDrawing(QSvgRenderer &into, const QString &path, const QHash<QString, QString> &icons)
{
    // "symbol/<name>": one of the toolkit's plain symbols, drawn here rather
    // than from a data: address, which the engine reads on its loader thread,
    // so the symbol missed the first frame.
    if (path.startsWith(QLatin1String("symbol/")))
        into.load(symbolDrawing(path.mid(7)));
    else
        into.load(imagesListFromName(path) ? pictureResource(icons, path) : kPlaceholder);
}

void reportUnknown(const QString &name)
{
    static QSet<QString> reported;
    if (!reported.contains(name)) {
        reported.insert(name);
        qWarning().noquote() << "Pictures: no picture named" << name << "- showing the placeholder";
    }
}
} // namespace

Pictures::Pictures() : m_icons(pictureTable()) {}

Pictures *Pictures::create(QQmlEngine *engine, QJSEngine *)
{
    installProvider(engine);
    Pictures *pictures = &ViewParts::of(viewSession()).pictures();
    QQmlEngine::setObjectOwnership(pictures, QQmlEngine::CppOwnership);
    return pictures;
}

void Pictures::installProvider(QQmlEngine *engine)
{
    const QString id = QString::fromLatin1(providerId);
    if (engine && !engine->imageProvider(id))
        engine->addImageProvider(id, new PictureProvider); // the engine owns it
}

QImage Pictures::rendered(QQmlEngine *engine, const QString &path, const QColor &colour, int pixels)
{
    // (The provider comes with this singleton, which a page of drawn tiles
    // alone may never have asked for.)
    installProvider(engine);
    auto *provider = engine ? dynamic_cast<QQuickImageProvider *>(engine->imageProvider(QString::fromLatin1(providerId)))
                            : nullptr;
    if (!provider || pixels <= 0)
        return {};
    QSize size;
    return provider->requestImage(path + QStringLiteral("?color=")
                                      + QString::number(colour.isValid() ? colour.rgba() : 0xff000000u, 16),
                                  &size, QSize(pixels, pixels));
}

void Pictures::prepare(QQmlEngine *engine, const QString &path)
{
    installProvider(engine);
    if (auto *provider = engine ? dynamic_cast<PictureProvider *>(engine->imageProvider(QString::fromLatin1(providerId)))
                                : nullptr)
        provider->prepare(path);
}

QString Pictures::iconPath(const QString &name)
{
    return imagesListFromName(name) ? name : QStringLiteral("_");
}

QStringList Pictures::names() const
{
    QStringList list;
    list.reserve(kImagesListCount);
    for (int i = 0; i < kImagesListCount; ++i)
        list.append(imagesListName(static_cast<ImagesList>(i)));
    return list;
}

QUrl Pictures::placeholder() const { return qrcUrl(kPlaceholder); }

bool Pictures::isKnown(const QString &name) const { return imagesListFromName(name).has_value(); }

bool Pictures::has(const QString &name) const { return isKnown(name) && m_icons.contains(name); }

QString Pictures::resourceFile(const QString &name) const
{
    if (!imagesListFromName(name)) {
        reportUnknown(name);
        return kPlaceholder;
    }
    return pictureResource(m_icons, name);
}

QUrl Pictures::source(const QString &name) const { return qrcUrl(resourceFile(name)); }

QVariantMap Pictures::outline(const QString &name) const
{
    if (!has(name))
        return {};
    QFile file(resourceFile(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Our icons are one <svg> with a view box and one <path>; anything else
    // (groups, transforms, strokes, a second shape) is drawn as a bitmap.
    QXmlStreamReader svg(&file);
    QString path;
    QRectF box;
    int elements = 0;
    while (svg.readNextStartElement()) {
        ++elements;
        const QXmlStreamAttributes a = svg.attributes();
        if (svg.name() == QLatin1String("svg") && elements == 1) {
            const QStringList v = a.value(QLatin1String("viewBox")).toString().simplified().split(QLatin1Char(' '));
            if (v.size() == 4)
                box = QRectF(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble());
            continue; // into its children
        }
        if (svg.name() != QLatin1String("path") || !path.isEmpty() || a.hasAttribute(QLatin1String("transform"))
            || a.hasAttribute(QLatin1String("stroke")) || a.hasAttribute(QLatin1String("fill-rule")))
            return {};
        path = a.value(QLatin1String("d")).toString();
        svg.skipCurrentElement();
    }
    if (svg.hasError() || path.isEmpty() || box.isEmpty() || !box.topLeft().isNull())
        return {};
    return {{QStringLiteral("path"), path}, {QStringLiteral("width"), box.width()},
            {QStringLiteral("height"), box.height()}};
}

QUrl Pictures::icon(const QString &name, const QColor &color) const
{
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(QString::fromLatin1(providerId));
    // Unknown names travel as "_" so outside text never reaches the provider.
    url.setPath(QLatin1Char('/') + iconPath(name));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("color"),
                       QString::number(color.isValid() ? color.rgba() : 0xff000000u, 16));
    url.setQuery(query);
    if (!isKnown(name))
        reportUnknown(name);
    return url;
}

QUrl Pictures::symbol(const QString &name, const QColor &color) const
{
    if (!symbolPaths().contains(name))
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(QString::fromLatin1(providerId));
    url.setPath(QStringLiteral("/symbol/") + name);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("color"),
                       QString::number(color.isValid() ? color.rgba() : 0xff000000u, 16));
    url.setQuery(query);
    return url;
}

PictureProvider::PictureProvider() : QQuickImageProvider(QQuickImageProvider::Image), m_icons(pictureTable()) {}

QImage PictureProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QString key = id + QLatin1Char('@') + QString::number(requestedSize.width()) + QLatin1Char('x')
                        + QString::number(requestedSize.height());
    QImage image;
    {
        QMutexLocker locked(&m_lock);
        if (const QImage *kept = m_rendered.object(key))
            image = *kept;
    }
    if (image.isNull()) {
        image = render(id, requestedSize);
        QMutexLocker locked(&m_lock);
        m_rendered.insert(key, new QImage(image), int(qMax<qsizetype>(1, image.sizeInBytes() / 1024)));
    }
    if (size)
        *size = image.size();
    return image;
}

void PictureProvider::prepare(const QString &path)
{
    QMutexLocker locked(&m_drawLock);
    if (m_drawings.contains(path))
        return;
    auto *read = new QSvgRenderer;
    // Of no thread: it may be let go on another thread than this one, and it
    // runs no timers (the pictures are still).
    read->moveToThread(nullptr);
    readDrawing(*read, path, m_icons);
    m_drawings.insert(path, read);
}

bool PictureProvider::holdsDrawing(const QString &path)
{
    QMutexLocker locked(&m_drawLock);
    return m_drawings.contains(path);
}

QImage PictureProvider::render(const QString &id, const QSize &requestedSize)
{
    const QString name = id.section(QLatin1Char('?'), 0, 0);
    const QUrlQuery query(id.section(QLatin1Char('?'), 1));
    bool ok = false;
    const QRgb rgba = query.queryItemValue(QStringLiteral("color")).toUInt(&ok, 16);
    const QColor tint = ok ? QColor::fromRgba(rgba) : QColor(Qt::black);

    // A drawing read ahead is used as it is kept; any other is read for
    // this rendering only, so that what is kept stays the few the pages
    // about to open show.
    QMutexLocker locked(&m_drawLock);
    QSvgRenderer once;
    QSvgRenderer *kept = m_drawings.object(name);
    if (!kept) {
        // A drawing of this rendering's own is shared with no other thread.
        locked.unlock();
        readDrawing(once, name, m_icons);
    }
    QSvgRenderer &renderer = kept ? *kept : once;
    QSize natural = renderer.isValid() ? renderer.defaultSize() : QSize(24, 24);
    if (natural.isEmpty())
        natural = QSize(24, 24);
    QSize target = requestedSize;
    if (target.width() <= 0 && target.height() <= 0)
        target = natural * 4; // crisp when the view scales it down
    else if (target.width() <= 0)
        target.setWidth(target.height() * natural.width() / natural.height());
    else if (target.height() <= 0)
        target.setHeight(target.width() * natural.height() / natural.width());

    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (renderer.isValid())
            renderer.render(&painter);
        // Keep the shape, take the colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
    }
    return tiledrawing::withoutPainter(image);
}
