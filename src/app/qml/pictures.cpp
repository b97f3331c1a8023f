/*
 * Maps picture names to SVG resources and gives them to QML as a resource address, as a vector
 * outline, or as a tinted bitmap. The constructor fills the table of icons once; file lookups then
 * go through resourceFile(), which falls back to the placeholder. icon() packs a name and a colour
 * into an image address, and the provider unpacks the same pair, renders the drawing and caches
 * the bitmap. create() installs that provider, so the addresses resolve in the engine that asked
 * for the singleton.
 */
#include "qml/pictures.h"

#include "classes/images_list.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QQmlEngine>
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

void reportUnknown(const QString &name)
{
    // Kept for the life of the process, so a view that asks for the same unknown name again adds
    // no second warning.
    static QSet<QString> reported;
    if (!reported.contains(name)) {
        reported.insert(name);
        qWarning().noquote() << "Pictures: no picture named" << name << "- showing the placeholder";
    }
}
} // namespace

Pictures::Pictures()
{
    // The table is ours and only read here; QJsonObject's sorting is harmless.
    QFile file(kTable);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Pictures: the picture table is missing; every picture is the placeholder";
        return;
    }
    // Malformed JSON, or a root that is not an object, gives an empty table, and every picture is
    // then the placeholder.
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = table.begin(); it != table.end(); ++it) {
        const QString icon = it.value().toString();
        // A value that is not a string reads as empty and is dropped, like an icon whose SVG is
        // not in the resources.
        if (!icon.isEmpty() && QFile::exists(kIconDir + icon + QStringLiteral(".svg")))
            m_icons.insert(it.key(), icon);
    }
}

Pictures *Pictures::instance()
{
    static Pictures *pictures = new Pictures(); // lives until the process ends
    return pictures;
}

Pictures *Pictures::create(QQmlEngine *engine, QJSEngine *)
{
    installProvider(engine);
    Pictures *pictures = instance();
    // The engine would otherwise own the object and delete it with itself, leaving the static
    // pointer in instance() dangling for the next engine.
    QQmlEngine::setObjectOwnership(pictures, QQmlEngine::CppOwnership);
    return pictures;
}

void Pictures::installProvider(QQmlEngine *engine)
{
    const QString id = QString::fromLatin1(providerId);
    // A second call for the same engine keeps the first provider, and with it the bitmaps already
    // cached.
    if (engine && !engine->imageProvider(id))
        engine->addImageProvider(id, new PictureProvider); // the engine owns it
}

QStringList Pictures::names() const
{
    QStringList list;
    list.reserve(kImagesListCount);
    // Casting the index relies on the enumerators running from 0 to kImagesListCount - 1 without
    // gaps.
    for (int i = 0; i < kImagesListCount; ++i)
        list.append(imagesListName(static_cast<ImagesList>(i)));
    return list;
}

QUrl Pictures::placeholder() const { return qrcUrl(kPlaceholder); }

bool Pictures::isKnown(const QString &name) const { return imagesListFromName(name).has_value(); }

bool Pictures::has(const QString &name) const { return isKnown(name) && m_icons.contains(name); }

QString Pictures::resourceFile(const QString &name) const
{
    if (!isKnown(name)) {
        reportUnknown(name);
        return kPlaceholder;
    }
    // A known name without an icon gets the placeholder silently; the warning is kept for names
    // outside the list.
    const auto it = m_icons.constFind(name);
    return it == m_icons.constEnd() ? kPlaceholder : kIconDir + *it + QStringLiteral(".svg");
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
    // Each call enters the current element's children, so `continue` on the root descends into it,
    // while skipCurrentElement() moves past a path to its next sibling. The root's end tag ends
    // the loop.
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
    // Only the width and height are returned, so the view box has to start at the origin: "0 0 24
    // 24" gives 24 by 24, while "-2 0 24 24" gives an empty map.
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
    url.setPath(QLatin1Char('/') + (isKnown(name) ? name : QStringLiteral("_")));
    QUrlQuery query;
    // The colour travels as hexadecimal ARGB without a "#", so opaque red is "ffff0000", and
    // render() parses it with base 16. An invalid colour is sent as opaque black.
    query.addQueryItem(QStringLiteral("color"),
                       QString::number(color.isValid() ? color.rgba() : 0xff000000u, 16));
    url.setQuery(query);
    if (!isKnown(name))
        reportUnknown(name);
    return url;
}

QImage PictureProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // The id already carries the colour, so adding the size gives each tint and size its own
    // entry.
    const QString key = id + QLatin1Char('@') + QString::number(requestedSize.width()) + QLatin1Char('x')
                        + QString::number(requestedSize.height());
    QImage image;
    {
        // Copying a QImage shares its pixels, so the lock is held briefly and the copy stays valid
        // if the cache later evicts the entry.
        QMutexLocker locked(&m_lock);
        if (const QImage *kept = m_rendered.object(key))
            image = *kept;
    }
    if (image.isNull()) {
        image = render(id, requestedSize);
        // Rendering happens outside the lock, so two threads may draw the same key; the later
        // insert replaces the earlier, equal image.
        QMutexLocker locked(&m_lock);
        // The cost is in KiB with a floor of 1: a 96x96 image takes 36864 bytes and costs 36. The
        // cache owns the new image.
        m_rendered.insert(key, new QImage(image), int(qMax<qsizetype>(1, image.sizeInBytes() / 1024)));
    }
    if (size)
        *size = image.size();
    return image;
}

QImage PictureProvider::render(const QString &id, const QSize &requestedSize) const
{
    const QString name = id.section(QLatin1Char('?'), 0, 0);
    const QUrlQuery query(id.section(QLatin1Char('?'), 1));
    bool ok = false;
    const QRgb rgba = query.queryItemValue(QStringLiteral("color")).toUInt(&ok, 16);
    const QColor tint = ok ? QColor::fromRgba(rgba) : QColor(Qt::black);

    Pictures *pictures = Pictures::instance();
    // "svg/<base64>": a small drawing of the views' own (the toolkit's plain
    // symbols), drawn here rather than from a data: address, which the engine
    // reads on its loader thread, so the symbol missed the first frame.
    const bool inlineSvg = name.startsWith(QLatin1String("svg/"));
    // The limit applies to the encoded name, prefix included. Past it the drawing stays empty, the
    // renderer is invalid and the result is a fully transparent image.
    const QByteArray drawing = inlineSvg && name.size() <= 64 * 1024
                                   ? QByteArray::fromBase64(QStringView(name).mid(4).toLatin1()) : QByteArray();
    QSvgRenderer renderer;
    if (inlineSvg)
        renderer.load(drawing);
    else
        renderer.load(pictures->isKnown(name) ? pictures->resourceFile(name) : kPlaceholder);
    QSize natural = renderer.isValid() ? renderer.defaultSize() : QSize(24, 24);
    if (natural.isEmpty())
        natural = QSize(24, 24);
    // A missing side follows the drawing's proportions: a 24x12 drawing asked for at width 48 gets
    // height 48 * 12 / 24 = 24. With neither side given, 24x24 is drawn at 96x96.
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
        // SourceIn scales the tint by the alpha already drawn, so this must follow the rendering;
        // the SVG's own colours are lost.
        painter.fillRect(image.rect(), tint);
    }
    return image;
}
