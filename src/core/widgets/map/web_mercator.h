#pragma once
// Web-Mercator (EPSG:3857) as the tile servers cut it: at zoom z the world is
// 2^z by 2^z tiles of 256 pixels, x growing eastwards from longitude -180
// and y southwards from latitude +85.0511 (the square's edge).

#include <QPointF>
#include <QString>

namespace web_mercator {

constexpr int kTileSize = 256;
constexpr double kMinZoom = 0.0;
constexpr double kMaxZoom = 18.0;
// The latitude at which the projection's square ends.
constexpr double kMaxLatitude = 85.05112877980659;

double clampZoom(double zoom);
double clampLatitude(double latitude);
// Any longitude brought into -180 .. 180.
double wrapLongitude(double longitude);

// The point in tile units (whole part: the tile, fraction: where in it).
QPointF tileOf(double latitude, double longitude, double zoom);
// A position in degrees.
struct LatLng
{
    double latitude = 0.0;
    double longitude = 0.0;
};
// The position of a point in tile units (latitude clamped to the square).
LatLng positionOf(const QPointF &tile, double zoom);

// The tile server's address of tile (x, y) at integer zoom z: "{z}", "{x}"
// and "{y}" of the template replaced; "" for a template without all three.
QString tileAddress(const QString &urlTemplate, int z, int x, int y);

} // namespace web_mercator
