#include "building/regular_mode/region_cell.h"

#include "building/building_page_model.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "items/kind_views.h"
#include "toolkit/metrics.h"
#include "toolkit/pictures.h"
#include "toolkit/theme.h"
#include "toolkit/tile_drawing.h"
#include "toolkit/view_parts.h"
#include "toolkit/view_session.h"
#include "widgets/tile_motion.h"

#include <QCache>
#include <QGuiApplication>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTransformNode>
#include <QStyleHints>

#include <cmath>

namespace {

// The cell's nodes: its square, and its picture under a transform that tilts
// it while the cell rocks.
class RegionCellNode : public QSGNode
{
public:
    QSGImageNode *square = nullptr;
    QString squareKey;
    QSGTransformNode *tilt = nullptr;
    QSGImageNode *picture = nullptr;
    QString pictureKey;
};

// Squares look alike across a page (one size per region, two tints), so each
// is drawn once; the renderer may ask from its own thread.
QImage cellSquare(const QSize &pixels, qreal ratio, const QColor &fill, const QColor &border, qreal radius,
                  qreal borderWidth)
{
    static QMutex lock;
    static QCache<QString, QImage> drawn(64);
    const QString key = QStringLiteral("%1x%2@%3/%4/%5/%6/%7")
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(ratio)
                            .arg(fill.rgba(), 0, 16)
                            .arg(border.rgba(), 0, 16)
                            .arg(radius)
                            .arg(borderWidth);
    QMutexLocker locked(&lock);
    if (const QImage *known = drawn.object(key))
        return *known;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        const QRectF outer(0, 0, pixels.width() / ratio, pixels.height() / ratio);
        const QRectF inner = outer.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
        const qreal innerRadius = qMax<qreal>(0, radius - borderWidth);
        // The fill inside the border and the border around it, side by side
        // as a rectangle draws them (a stroke over the fill would blend both
        // on the border's inner half).
        QPainterPath fillPath;
        fillPath.addRoundedRect(inner, innerRadius, innerRadius);
        QPainterPath edge;
        edge.addRoundedRect(outer, radius, radius);
        painter.fillPath(fillPath, fill);
        painter.fillPath(edge.subtracted(fillPath), border);
    }
    image = tiledrawing::withoutPainter(image);
    drawn.insert(key, new QImage(image));
    return image;
}

int kindViewsTypeId()
{
    static const int id = qmlTypeId("Quorvel.items", 1, 0, "KindViews");
    return id;
}

} // namespace

RegionCell::RegionCell(QQuickItem *parent) : QQuickItem(parent), m_views(ViewParts::of(viewSession()))
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::NoButton);
    // Made here, not as the delegate's bindings and key handler: a page
    // makes a hundred cells.
    setActiveFocusOnTab(true);
    const Metrics metrics;
    m_radius = metrics.radiusSmall;
    m_borderWidth = metrics.hairline;
    m_caption = metrics.fontCaption;
    connect(&m_views.theme(), &Theme::paletteChanged, this, &RegionCell::redraw);
}

RegionCell::~RegionCell() = default;

QRectF RegionCell::contentBox(qreal width, qreal height, bool tile)
{
    const auto anchorCentre = [](qreal extent) {
        return std::fmod(std::trunc(extent), 2) != 0 ? (extent + 1) / 2 : extent / 2;
    };
    const qreal pictureSide = height * 0.42;
    const qreal side = tile ? pictureSide / 0.8 : pictureSide;
    return {anchorCentre(width) - anchorCentre(side), height * 0.12 - (side - pictureSide) / 2, side, side};
}

// ----- The row -----

void RegionCell::setKind(const QString &kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    settle();
    emit rowChanged();
}

void RegionCell::setCellId(const QVariant &id)
{
    if (m_cellId == id)
        return;
    m_cellId = id;
    settle();
    emit rowChanged();
}

void RegionCell::setBuildingId(int id)
{
    if (m_buildingId == id)
        return;
    m_buildingId = id;
    settle();
    emit rowChanged();
}

void RegionCell::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

qreal RegionCell::namePixelSize() const
{
    return qMax(m_caption * 2 / 3, qMin(m_caption, height() * 0.16));
}

void RegionCell::setPicture(const QString &picture)
{
    if (m_picture == picture)
        return;
    m_picture = picture;
    redraw();
    emit rowChanged();
}

void RegionCell::setOnState(int state)
{
    if (m_onState == state)
        return;
    m_onState = state;
    redraw();
    emit rowChanged();
}

void RegionCell::setHasTile(bool hasTile)
{
    if (m_hasTile == hasTile)
        return;
    m_hasTile = hasTile;
    settle();
    emit rowChanged();
}

void RegionCell::setTilePicture(const QString &picture)
{
    if (m_tilePicture == picture)
        return;
    m_tilePicture = picture;
    settle();
    emit rowChanged();
}

void RegionCell::setTileLit(bool lit)
{
    if (m_tileLit == lit)
        return;
    m_tileLit = lit;
    redraw();
    emit rowChanged();
}

void RegionCell::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    setVisible(shown);
    settle();
    emit shownChanged();
    emit nameChanged();
}

BuildingPageModel *RegionCell::pageModel() const { return m_pageModel; }
ItemObject *RegionCell::itemObject() const { return m_itemObject; }

void RegionCell::setPageModel(BuildingPageModel *model)
{
    if (m_pageModel == model)
        return;
    m_pageModel = model;
    emit pageModelChanged();
}

void RegionCell::setRockMaker(QQmlComponent *maker)
{
    if (m_rockMaker == maker)
        return;
    m_rockMaker = maker;
    rock();
    emit rockMakerChanged();
}

QString RegionCell::drawnPicture() const
{
    if (!m_shown || m_content)
        return {};
    return m_tilePicture.isEmpty() ? m_picture : m_tilePicture;
}

bool RegionCell::drawnLit() const { return m_tilePicture.isEmpty() ? lit() : m_tileLit; }

// ----- Following the row -----

void RegionCell::componentComplete()
{
    QQuickItem::componentComplete();
    m_completed = true;
    setVisible(m_shown);
    settle();
}

void RegionCell::settle()
{
    if (!m_completed)
        return;
    if (objectName().isEmpty() && !m_kind.isEmpty())
        setObjectName(QStringLiteral("itemView_%1_%2").arg(m_kind, m_cellId.toString()));
    // Taps on a group's or a remote's cell reach the region tile below.
    setAcceptedMouseButtons(m_shown && isItem() ? Qt::LeftButton : Qt::NoButton);
    followItem();
    makeContent();
    rock();
    redraw();
}

void RegionCell::followItem()
{
    ItemObject *object = m_shown && m_hasTile && isItem() && m_cellId.isValid()
                             ? m_views.items().forItem(m_buildingId, m_cellId.toInt())
                             : nullptr;
    if (object == m_itemObject)
        return;
    disconnect(m_itemUpdates);
    m_itemObject = object;
    // Scene recording starting or ending redraws the item, not its row.
    if (object)
        m_itemUpdates = connect(object, &ItemObject::updated, this, &RegionCell::rock);
    emit itemObjectChanged();
}

void RegionCell::makeContent()
{
    const bool wanted = m_shown && m_itemObject && m_tilePicture.isEmpty();
    if (m_content && (!wanted || m_content->property("item").value<ItemObject *>() != m_itemObject))
        dropContent();
    if (!wanted || m_content)
        return;
    QQmlEngine *engine = qmlEngine(this);
    auto *views = engine ? engine->singletonInstance<KindViews *>(kindViewsTypeId()) : nullptr;
    QQmlComponent *tile = views ? views->tile(m_itemObject->kind()) : nullptr;
    if (!tile)
        return; // the cell draws the kind's picture instead
    QQuickItem *item = makeTile(*tile, m_itemObject, this, contentBox(width(), height(), true));
    if (!item)
        return;
    // The tile only draws here (a tap is the cell's): disabled, a tap is not
    // tested against each of its parts.
    item->setEnabled(false);
    m_content = item;
    emit contentChanged();
    emit drawnChanged();
}

QQuickItem *RegionCell::makeTile(QQmlComponent &tile, ItemObject *item, QQuickItem *parent, const QRectF &box)
{
    QQmlContext *context = tile.creationContext();
    if (!context)
        if (QQmlEngine *engine = qmlEngine(parent))
            context = engine->rootContext();
    QObject *made = context ? tile.beginCreate(context) : nullptr;
    if (!made)
        return nullptr;
    tile.setInitialProperties(made, {{QStringLiteral("item"), QVariant::fromValue(item)},
                                     {QStringLiteral("x"), box.x()},
                                     {QStringLiteral("y"), box.y()},
                                     {QStringLiteral("width"), box.width()},
                                     {QStringLiteral("height"), box.height()}});
    QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    made->setParent(parent);
    auto *quick = qobject_cast<QQuickItem *>(made);
    if (quick)
        quick->setParentItem(parent);
    tile.completeCreate();
    if (!quick)
        delete made;
    return quick;
}

void RegionCell::dropContent()
{
    if (!m_content)
        return;
    // Out of the tree at once; the object itself goes later.
    m_content->setParentItem(nullptr);
    m_content->deleteLater();
    m_content = nullptr;
    emit contentChanged();
    emit drawnChanged();
}

void RegionCell::placeContent()
{
    if (!m_content)
        return;
    const QRectF box = contentBox(width(), height(), true);
    m_content->setPosition(box.topLeft());
    m_content->setSize(box.size());
}

void RegionCell::rock()
{
    // A kind's tile rocks while its item has a step in the scene being
    // recorded (as in the tile frames); the animation is made only then.
    const bool wanted = m_completed && m_shown && m_itemObject && m_itemObject->hasScenarioCommand();
    if (wanted && !m_rocker && m_rockMaker) {
        QQmlContext *context = m_rockMaker->creationContext() ? m_rockMaker->creationContext() : qmlContext(this);
        QObject *made = m_rockMaker->beginCreate(context);
        if (!made)
            return;
        m_rockMaker->setInitialProperties(made, {{QStringLiteral("cell"), QVariant::fromValue(this)}});
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        made->setParent(this);
        m_rockMaker->completeCreate();
        m_rocker = made;
        emit rockingChanged();
    } else if (!wanted && m_rocker) {
        delete m_rocker.data();
        m_rocker = nullptr;
        emit rockingChanged();
        // Upright whatever the cycle's last step left.
        setProgress(0);
    }
}

void RegionCell::setProgress(qreal progress)
{
    if (qFuzzyCompare(m_progress, progress) && progress != 0)
        return;
    m_progress = progress;
    if (m_content)
        m_content->setRotation(angle());
    else
        update();
    emit progressChanged();
}

qreal RegionCell::angle() const
{
    return m_rocker ? TileMotion::angle(m_progress) * 180 / M_PI : 0;
}

void RegionCell::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.height() != oldGeometry.height())
        emit namePixelSizeChanged();
    if (newGeometry.size() != oldGeometry.size()) {
        placeContent();
        update();
    }
}

void RegionCell::redraw()
{
    // The row's roles arrive one by one before the cell completes: it is
    // worked out once, then.
    if (!m_completed)
        return;
    // The colours as the rectangle and picture of a cell had them.
    const Theme *theme = &m_views.theme();
    const auto alpha = [](QColor c, qreal a) {
        c.setAlphaF(float(a));
        return c;
    };
    m_fill = lit() ? alpha(theme->on(), 0.22) : alpha(theme->scrim(), 0.18);
    m_border = lit() ? theme->on() : alpha(theme->onSurface(), 0.08);
    m_tint = drawnLit() ? theme->on() : theme->textColor();
    // The picture's address as an Image of it would have it, for the
    // provider (the drawing may happen on the scene graph's thread).
    const QString name = drawnPicture();
    m_pictureId = name.isEmpty() ? QString()
                                 : m_views.pictures().icon(name, m_tint)
                                       .toString(QUrl::RemoveScheme | QUrl::RemoveAuthority)
                                       .mid(1);
    update();
    emit drawnChanged();
}

// ----- Drawing -----

QSGNode *RegionCell::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<RegionCellNode *>(old);
    QQuickWindow *win = window();
    const qreal w = width(), h = height();
    if (!win || w <= 0 || h <= 0 || !m_shown) {
        delete node;
        return nullptr;
    }
    if (!node)
        node = new RegionCellNode;
    const qreal ratio = win->effectiveDevicePixelRatio();

    // The square.
    const QColor fill = m_fill, border = m_border;
    const QSize squarePixels(qCeil(w * ratio), qCeil(h * ratio));
    const QString squareKey = QStringLiteral("%1x%2/%3/%4").arg(squarePixels.width()).arg(squarePixels.height())
                                  .arg(fill.rgba()).arg(border.rgba());
    if (!node->square) {
        node->square = win->createImageNode();
        node->square->setOwnsTexture(true);
        node->prependChildNode(node->square);
    }
    if (node->squareKey != squareKey) {
        node->squareKey = squareKey;
        node->square->setTexture(win->createTextureFromImage(
            cellSquare(squarePixels, ratio, fill, border, m_radius, m_borderWidth)));
        node->square->setFiltering(QSGTexture::Linear);
    }
    node->square->setRect(QRectF(0, 0, squarePixels.width() / ratio, squarePixels.height() / ratio));

    // The picture, at twice the size drawn (as the pictures are loaded).
    if (m_pictureId.isEmpty()) {
        if (node->tilt) {
            node->removeChildNode(node->tilt);
            delete node->tilt; // with the picture under it
            node->tilt = nullptr;
            node->picture = nullptr;
            node->pictureKey.clear();
        }
        return node;
    }
    const int side = qCeil(h * 0.84 * ratio);
    const QString pictureKey = m_pictureId + QLatin1Char('@') + QString::number(side);
    if (!node->tilt) {
        node->tilt = new QSGTransformNode;
        node->picture = win->createImageNode();
        node->picture->setOwnsTexture(true);
        node->picture->setFiltering(QSGTexture::Linear);
        node->tilt->appendChildNode(node->picture);
        node->appendChildNode(node->tilt);
    }
    if (node->pictureKey != pictureKey) {
        node->pictureKey = pictureKey;
        // The same rendering (and cache) as an Image of the picture's address.
        QQmlEngine *engine = qmlEngine(this);
        auto *provider = engine ? dynamic_cast<QQuickImageProvider *>(
                                      engine->imageProvider(QString::fromLatin1(Pictures::providerId)))
                                : nullptr;
        QImage image = provider ? provider->requestImage(m_pictureId, nullptr, QSize(side, side)) : QImage();
        if (image.isNull()) {
            image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
        }
        node->picture->setTexture(win->createTextureFromImage(image));
    }
    const QRectF box = contentBox(w, h, false);
    node->picture->setRect(box);
    QTransform tilt;
    if (const qreal degrees = angle(); degrees != 0) {
        tilt.translate(box.center().x(), box.center().y());
        tilt.rotate(degrees);
        tilt.translate(-box.center().x(), -box.center().y());
    }
    node->tilt->setMatrix(QMatrix4x4(tilt));
    return node;
}

// ----- Taps -----

void RegionCell::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemActiveFocusHasChanged)
        emit visualFocusChanged();
}

void RegionCell::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // A group's or a remote's cell leaves the keys to its region tile, as it
    // leaves taps.
    if (!isItem() || (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)) {
        event->ignore();
        return;
    }
    activate(event->modifiers().testFlag(Qt::ShiftModifier));
    event->accept();
}

void RegionCell::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_held = false;
    m_hold.start(QGuiApplication::styleHints()->mousePressAndHoldInterval(), this);
    event->accept();
}

void RegionCell::mouseMoveEvent(QMouseEvent *event)
{
    // Leaving the cell gives up the press, as a button would.
    if (m_pressed && !contains(event->position()))
        m_hold.stop();
    event->accept();
}

void RegionCell::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tap = m_pressed && !m_held && contains(event->position());
    m_pressed = false;
    m_held = false;
    m_hold.stop();
    event->accept();
    if (tap)
        activate(false);
}

void RegionCell::mouseUngrabEvent()
{
    m_pressed = false;
    m_held = false;
    m_hold.stop();
}

void RegionCell::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_hold.timerId()) {
        QQuickItem::timerEvent(event);
        return;
    }
    m_hold.stop();
    if (!m_pressed)
        return;
    m_held = true;
    activate(true);
}

void RegionCell::activate(bool longPress)
{
    if (!isItem())
        return;
    // A kind with a tile acts through its item object (dialogs open over
    // this cell's window); the others switch as the lights they are.
    if (m_itemObject) {
        if (longPress)
            m_itemObject->longClick(this);
        else
            m_itemObject->click(this);
    } else if (m_pageModel) {
        const int id = m_cellId.toInt();
        if (longPress)
            m_pageModel->longPressItem(id);
        else
            m_pageModel->tapItem(id);
    }
}
