/*
 * Paints a tiled Web Mercator map around a centre and a fractional zoom, with a pin fixed in the
 * middle and an optional house mark. Mouse, wheel and touch input end in the same setters, which
 * bring the value into range and ask for a repaint. paint() draws the tiles held in m_tiles,
 * outlines the gaps and notes them in m_missing; fetchMissing() then requests them, and a decoded
 * reply goes into m_tiles and brings another repaint.
 */
#include "settings/map_view.h"
#include "toolkit/view_session.h"

#include "constants/app_config.h"
#include "services/session.h"
#include "widgets/map/web_mercator.h"

#include <QDir>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QUrl>

#include <cmath>
#include <utility>

namespace {

constexpr double kTile = web_mercator::kTileSize;
// Tiles asked at once at most (a wide window at a deep zoom asks few more).
constexpr int kMaxTilesAsked = 256;

// One key serves both m_tiles and m_asked, so fetch() and paint() must form it alike, with x
// already wrapped: zoom 3, column 4, row 2 is "3/4/2".
QString tileKey(int z, int x, int y) { return QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y); }

} // namespace

MapView::MapView(QQuickItem *parent) : QQuickPaintedItem(parent), m_session(viewSession())
{
    m_tileUrl = m_session.settings().mapTileUrl;
    m_latitude = 0;
    m_longitude = 0;
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setAntialiasing(true);
}

MapView::~MapView() = default;

// Made on first use, so a map that fetches nothing sets up no manager or cache. The view owns the
// manager and the manager its cache, so both go with the view.
QNetworkAccessManager &MapView::network()
{
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        auto *cache = new QNetworkDiskCache(m_network);
        cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                 + QStringLiteral("/map-tiles"));
        cache->setMaximumCacheSize(qint64(64) * 1024 * 1024);
        m_network->setCache(cache);
    }
    return *m_network;
}

void MapView::setLatitude(double latitude)
{
    // Clamped before the comparison, so a value beyond the limit on a map already at it sends
    // nothing. moved() is left to announce(), which input handling and centreOn() call after the
    // setters.
    latitude = web_mercator::clampLatitude(latitude);
    if (latitude == m_latitude)
        return;
    m_latitude = latitude;
    emit viewChanged();
    update();
}

void MapView::setLongitude(double longitude)
{
    longitude = web_mercator::wrapLongitude(longitude);
    if (longitude == m_longitude)
        return;
    m_longitude = longitude;
    emit viewChanged();
    update();
}

void MapView::setZoom(double zoom)
{
    // paint() relies on this range too, as it uses the floor of the zoom as a shift count.
    zoom = web_mercator::clampZoom(zoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    emit viewChanged();
    update();
}

void MapView::setTileUrl(const QString &url)
{
    if (url == m_tileUrl)
        return;
    m_tileUrl = url;
    // The keys hold no address, so tiles of the former one would count as present or already asked
    // for under the new one.
    m_tiles.clear();
    m_asked.clear();
    emit tileUrlChanged();
    update();
}

// Each setter made here stores, announces and repaints only on a real change. Values are taken as
// given, without a range check.
#define MAP_SETTER(name, member, type)                                                                                 \
    void MapView::name(type v)                                                                                         \
    {                                                                                                                  \
        if (member == v)                                                                                               \
            return;                                                                                                    \
        member = v;                                                                                                    \
        emit marksChanged();                                                                                           \
        update();                                                                                                      \
    }
MAP_SETTER(setHasHome, m_hasHome, bool)
MAP_SETTER(setHomeLatitude, m_homeLatitude, double)
MAP_SETTER(setHomeLongitude, m_homeLongitude, double)
MAP_SETTER(setPinColor, m_pin, const QColor &)
MAP_SETTER(setHomeColor, m_home, const QColor &)
MAP_SETTER(setGridColor, m_grid, const QColor &)
MAP_SETTER(setLandColor, m_land, const QColor &)
MAP_SETTER(setMarkSize, m_markSize, double)
MAP_SETTER(setRadius, m_radius, double)
#undef MAP_SETTER

void MapView::centreOn(double latitude, double longitude, double zoom)
{
    setLatitude(latitude);
    setLongitude(longitude);
    setZoom(zoom);
    announce();
}

void MapView::announce() { emit moved(m_latitude, m_longitude, m_zoom); }

QPointF MapView::pointOf(double latitude, double longitude) const
{
    // Both points are taken at the fractional zoom, so their difference times kTile is in item
    // pixels: a place half a tile east of the centre lands kTile / 2 right of the middle.
    const QPointF c = web_mercator::tileOf(m_latitude, m_longitude, m_zoom);
    const QPointF p = web_mercator::tileOf(latitude, longitude, m_zoom);
    return QPointF(width() / 2, height() / 2) + (p - c) * kTile;
}

void MapView::panBy(const QPointF &delta)
{
    if (delta.isNull())
        return;
    // The map follows the pointer, so the centre goes the other way: a drag of kTile pixels to the
    // right takes 1 off c.x. The setters then clamp the latitude and wrap the longitude.
    const QPointF c = web_mercator::tileOf(m_latitude, m_longitude, m_zoom) - delta / kTile;
    const web_mercator::LatLng p = web_mercator::positionOf(c, m_zoom);
    setLatitude(p.latitude);
    setLongitude(p.longitude);
    announce();
}

void MapView::zoomBy(double steps)
{
    const double before = m_zoom;
    setZoom(m_zoom + steps);
    if (m_zoom != before)
        announce();
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    m_dragging = true;
    m_lastPoint = event->position();
    event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPointF now = event->position();
    // Measured from the last point and not from the press, since the centre has already moved by
    // the earlier steps.
    panBy(now - m_lastPoint);
    m_lastPoint = now;
    event->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    event->accept();
}

void MapView::wheelEvent(QWheelEvent *event)
{
    // Holds the raw angle delta, 120 for a usual wheel notch: 120 is one zoom level, 30 a quarter.
    // Purely sideways scrolling gives 0 and is left to an item beneath.
    const int notches = event->angleDelta().y();
    if (notches == 0) {
        event->ignore();
        return;
    }
    zoomBy(notches / 120.0);
    event->accept();
}

void MapView::touchEvent(QTouchEvent *event)
{
    const QList<QEventPoint> &points = event->points();
    if (points.size() >= 2) {
        const double d = QLineF(points[0].position(), points[1].position()).length();
        // A finger going down, or no start distance after a single-finger phase, starts the pinch
        // anew with the present distance and zoom as its base.
        if (m_pinchStart <= 0 || event->type() == QEvent::TouchBegin
            || points[0].state() == QEventPoint::Pressed || points[1].state() == QEventPoint::Pressed) {
            m_pinchStart = d;
            m_pinchZoom = m_zoom;
        } else if (d > 0 && m_pinchStart > 0) {
            const double before = m_zoom;
            // Doubling the distance is one level in: from 100 to 200 pixels adds log2(2) = 1, from
            // 100 to 50 takes 1 away. Counting from the base and not from the last event keeps
            // small errors from adding up.
            setZoom(m_pinchZoom + std::log2(d / m_pinchStart));
            if (m_zoom != before)
                announce();
        }
        // The finger left after a pinch must not pull the map from a stale m_lastPoint; it drags
        // again only after a new press.
        m_dragging = false;
    } else if (points.size() == 1) {
        const QEventPoint &p = points[0];
        m_pinchStart = 0;
        if (p.state() == QEventPoint::Pressed) {
            m_dragging = true;
            m_lastPoint = p.position();
        } else if (m_dragging && p.state() == QEventPoint::Updated) {
            panBy(p.position() - m_lastPoint);
            m_lastPoint = p.position();
        }
    }
    if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel) {
        m_dragging = false;
        m_pinchStart = 0;
    }
    event->accept();
}

bool MapView::mayFetch(const QString &url) const
{
    const QUrl u(url);
    if (!u.isValid() || u.host().isEmpty())
        return false;
    if (!m_session.settings().boardLinkLoopbackOnly)
        return true;
    // The tests and the demo speak to this machine only.
    const QHostAddress host(u.host());
    // QHostAddress reads literal addresses and is null for a name, so localhost is compared as
    // text. Other names are refused without being looked up.
    return u.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback());
}

void MapView::fetch(int z, int x, int y)
{
    const QString key = tileKey(z, x, y);
    if (m_asked.contains(key) || m_asked.size() >= kMaxTilesAsked * 4)
        return;
    const QString url = web_mercator::tileAddress(m_tileUrl, z, x, y);
    if (url.isEmpty() || !mayFetch(url))
        return;
    // Marked before the request goes out, so repaints while it is under way do not ask again.
    m_asked.insert(key);
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Quorvel map"));
    QNetworkReply *reply = network().get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            m_asked.remove(key); // asked again when next drawn
            return;
        }
        QImage image;
        if (!image.loadFromData(reply->readAll()) || image.isNull())
            return;
        m_tiles.insert(key, image);
        ++m_tilesLoaded;
        emit tilesLoadedChanged();
        update();
    });
}

void MapView::fetchMissing()
{
    // Taking the list leaves m_missing empty, so of several calls queued by quick repaints the
    // later ones find nothing to do.
    const QList<TileId> missing = std::exchange(m_missing, {});
    for (const TileId &t : missing)
        fetch(t.z, t.x, t.y);
}

void MapView::paint(QPainter *painter)
{
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(box, m_radius, m_radius);
    painter->setClipPath(clip);
    painter->fillRect(box, m_land);

    // The tiles of the whole zoom below, stretched to the zoom between.
    const int z = int(std::floor(m_zoom));
    // At zoom 12.5 the tiles of zoom 12 are drawn exp2(0.5), about 1.41, times their size. The
    // factor stays below 2, where the next whole zoom takes over.
    const double scale = std::exp2(m_zoom - z);
    const double side = kTile * scale;
    const QPointF c = web_mercator::tileOf(m_latitude, m_longitude, z);
    const QPointF mid(width() / 2, height() / 2);
    const int n = 1 << z;
    // Columns the box touches: a centre at 4.3 with 1.5 tiles to each side spans 2.8 to 5.8, so 2
    // to 5. They may leave 0 to n - 1 because the map repeats sideways; rows do not repeat and are
    // clamped.
    const int x0 = int(std::floor(c.x() - mid.x() / side)), x1 = int(std::floor(c.x() + mid.x() / side));
    const int y0 = std::max(0, int(std::floor(c.y() - mid.y() / side)));
    const int y1 = std::min(n - 1, int(std::floor(c.y() + mid.y() / side)));
    QPen gridPen(m_grid, 1);
    int asked = 0;
    m_missing.clear();
    for (int ty = y0; ty <= y1; ++ty)
        for (int tx = x0; tx <= x1; ++tx) {
            // The remainder keeps the sign in C++, hence the added n: with n = 8, column -1
            // becomes 7 and column 9 becomes 1.
            const int wx = ((tx % n) + n) % n;
            const QRectF at(mid.x() + (tx - c.x()) * side, mid.y() + (ty - c.y()) * side, side, side);
            const auto found = m_tiles.constFind(tileKey(z, wx, ty));
            if (found != m_tiles.constEnd()) {
                painter->drawImage(at, *found);
            } else {
                // Past the limit a gap is still outlined but not listed; a later repaint, such as
                // the one when tiles arrive, can list it.
                if (asked++ < kMaxTilesAsked)
                    m_missing.append({z, wx, ty});
                painter->setPen(gridPen);
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(at);
            }
        }

    // Painting may run on the render thread: the tiles are asked for on ours.
    if (!m_missing.isEmpty() && !m_tileUrl.isEmpty())
        QMetaObject::invokeMethod(this, &MapView::fetchMissing, Qt::QueuedConnection);

    // The board's home mark over the pin; the pin's tip at the centre.
    const double icon = m_markSize;
    QPainterPath pin;
    const QPointF tip = mid;
    const double r = icon * 0.3;
    // Measures follow the mark size: at 40 the head's centre lies 24.8 above the tip with a radius
    // of 12, so the tip marks the chosen place.
    const QPointF head(tip.x(), tip.y() - icon * 0.62);
    pin.moveTo(tip);
    pin.arcTo(QRectF(head.x() - r, head.y() - r, 2 * r, 2 * r), 210, 300);
    pin.closeSubpath();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_pin);
    painter->drawPath(pin);
    painter->setBrush(m_land);
    painter->drawEllipse(head, r * 0.4, r * 0.4);

    if (m_hasHome) {
        const QPointF h = pointOf(m_homeLatitude, m_homeLongitude);
        // The house is centred on its point: with a mark size of 40, s is 32, the roof's peak is
        // 16 above and the floor 16 below.
        const double s = icon * 0.8;
        QPainterPath house;
        house.moveTo(h.x(), h.y() - s / 2);
        house.lineTo(h.x() + s / 2, h.y());
        house.lineTo(h.x() + s * 0.35, h.y());
        house.lineTo(h.x() + s * 0.35, h.y() + s / 2);
        house.lineTo(h.x() - s * 0.35, h.y() + s / 2);
        house.lineTo(h.x() - s * 0.35, h.y());
        house.lineTo(h.x() - s / 2, h.y());
        house.closeSubpath();
        painter->setBrush(m_home);
        painter->drawPath(house);
        painter->setBrush(m_land);
        // The door starts 0.2 s below the centre and is 0.3 s high, so it ends on the floor line
        // at s / 2.
        painter->drawRect(QRectF(h.x() - s * 0.08, h.y() + s * 0.2, s * 0.16, s * 0.3));
    }
}
