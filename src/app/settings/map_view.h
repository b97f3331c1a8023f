#pragma once
// The location tab's map: Web-Mercator raster tiles of 256 pixels (from the
// "mapTileUrl" setting, kept in a disk cache), panned by dragging, zoomed by
// the wheel and by a two-finger pinch, with a pin at the centre (the point
// that will be stored) and a home mark at the board's location. Without a
// tile address the map draws its grid of tiles alone, so it still shows
// where the centre lies; the latitude and longitude fields of the tab say
// exactly.
//
//   MapView {
//       anchors.fill: parent
//       latitude: 31.88; longitude: 54.37; zoom: 5
//       hasHome: tab.hasBoardLocation; homeLatitude: tab.boardLatitude; homeLongitude: tab.boardLongitude
//       onMoved: (lat, lng, zoom) => tab.mapMoved(lat, lng)
//   }

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class QNetworkAccessManager;
class QNetworkReply;
class Session;

class MapView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double latitude READ latitude WRITE setLatitude NOTIFY viewChanged)
    Q_PROPERTY(double longitude READ longitude WRITE setLongitude NOTIFY viewChanged)
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY viewChanged)
    // The tile address with {z}, {x} and {y}; the setting's unless given.
    Q_PROPERTY(QString tileUrl READ tileUrl WRITE setTileUrl NOTIFY tileUrlChanged)
    Q_PROPERTY(bool hasHome READ hasHome WRITE setHasHome NOTIFY marksChanged)
    Q_PROPERTY(double homeLatitude READ homeLatitude WRITE setHomeLatitude NOTIFY marksChanged)
    Q_PROPERTY(double homeLongitude READ homeLongitude WRITE setHomeLongitude NOTIFY marksChanged)
    Q_PROPERTY(QColor pinColor READ pinColor WRITE setPinColor NOTIFY marksChanged)
    Q_PROPERTY(QColor homeColor READ homeColor WRITE setHomeColor NOTIFY marksChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY marksChanged)
    Q_PROPERTY(QColor landColor READ landColor WRITE setLandColor NOTIFY marksChanged)
    // The marks' sizes: the pin's and the home's icon.
    Q_PROPERTY(double markSize READ markSize WRITE setMarkSize NOTIFY marksChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY marksChanged)
    // Tiles shown from the server so far (tests).
    Q_PROPERTY(int tilesLoaded READ tilesLoaded NOTIFY tilesLoadedChanged)

public:
    explicit MapView(QQuickItem *parent = nullptr);
    ~MapView() override;

    double latitude() const { return m_latitude; }
    void setLatitude(double latitude);
    double longitude() const { return m_longitude; }
    void setLongitude(double longitude);
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    QString tileUrl() const { return m_tileUrl; }
    void setTileUrl(const QString &url);
    bool hasHome() const { return m_hasHome; }
    void setHasHome(bool has);
    double homeLatitude() const { return m_homeLatitude; }
    void setHomeLatitude(double v);
    double homeLongitude() const { return m_homeLongitude; }
    void setHomeLongitude(double v);
    QColor pinColor() const { return m_pin; }
    void setPinColor(const QColor &c);
    QColor homeColor() const { return m_home; }
    void setHomeColor(const QColor &c);
    QColor gridColor() const { return m_grid; }
    void setGridColor(const QColor &c);
    QColor landColor() const { return m_land; }
    void setLandColor(const QColor &c);
    double markSize() const { return m_markSize; }
    void setMarkSize(double s);
    double radius() const { return m_radius; }
    void setRadius(double r);
    int tilesLoaded() const { return m_tilesLoaded; }

    // Centres the map (a move of the tab's own: moved follows too).
    Q_INVOKABLE void centreOn(double latitude, double longitude, double zoom);
    // Where a position stands in the item (tests and the marks).
    Q_INVOKABLE QPointF pointOf(double latitude, double longitude) const;

    void paint(QPainter *painter) override;

signals:
    void viewChanged();
    void tileUrlChanged();
    void marksChanged();
    void tilesLoadedChanged();
    // Every change of the centre or the zoom, by a gesture or by centreOn.
    void moved(double latitude, double longitude, double zoom);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void touchEvent(QTouchEvent *event) override;

private:
    void panBy(const QPointF &delta);
    void zoomBy(double steps);
    void announce();
    void fetch(int z, int x, int y);
    void fetchMissing();
    bool mayFetch(const QString &url) const;
    QNetworkAccessManager &network();

    Session &m_session;
    double m_latitude = 0;
    double m_longitude = 0;
    double m_zoom = 5;
    QString m_tileUrl;
    bool m_hasHome = false;
    double m_homeLatitude = 0;
    double m_homeLongitude = 0;
    QColor m_pin = Qt::red;
    QColor m_home = Qt::blue;
    QColor m_grid = Qt::gray;
    QColor m_land = Qt::lightGray;
    double m_markSize = 50;
    double m_radius = 12;
    int m_tilesLoaded = 0;

    bool m_dragging = false;
    QPointF m_lastPoint;
    double m_pinchStart = 0;
    double m_pinchZoom = 0;

    QNetworkAccessManager *m_network = nullptr;
    QHash<QString, QImage> m_tiles; // "z/x/y"
    QSet<QString> m_asked;
    struct TileId
    {
        int z, x, y;
    };
    QList<TileId> m_missing; // seen by the last paint, not yet asked for
};
