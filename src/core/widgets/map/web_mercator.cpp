/*
 * Converts between degrees and tile units, and fills in tile addresses. tileOf() and positionOf()
 * are inverses within the clamped range; both pass their input through the clamp and wrap helpers,
 * which also replace values that are not finite.
 */
#include "widgets/map/web_mercator.h"

#include <algorithm>
#include <cmath>

namespace web_mercator {

double clampZoom(double zoom)
{
    // std::clamp would hand a NaN straight back; an infinite zoom also ends at the minimum here,
    // not at the maximum.
    if (!std::isfinite(zoom))
        return kMinZoom;
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

double clampLatitude(double latitude)
{
    if (!std::isfinite(latitude))
        return 0.0;
    return std::clamp(latitude, -kMaxLatitude, kMaxLatitude);
}

double wrapLongitude(double longitude)
{
    if (!std::isfinite(longitude))
        return 0.0;
    // Keeps 180 as it is; the wrapping below would turn it into -180.
    if (longitude >= -180.0 && longitude <= 180.0)
        return longitude;
    // fmod keeps the sign of its dividend, hence the correction: -190 gives -10, then 350, and
    // finally 170.
    double l = std::fmod(longitude + 180.0, 360.0);
    if (l < 0)
        l += 360.0;
    return l - 180.0;
}

QPointF tileOf(double latitude, double longitude, double zoom)
{
    const double n = std::exp2(clampZoom(zoom));
    const double lat = clampLatitude(latitude) * M_PI / 180.0;
    const double x = (wrapLongitude(longitude) + 180.0) / 360.0 * n;
    // At the equator the logarithm is 0 and y is n / 2. The clamped latitude keeps the cosine away
    // from zero.
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / M_PI) / 2.0 * n;
    return {x, y};
}

LatLng positionOf(const QPointF &tile, double zoom)
{
    const double n = std::exp2(clampZoom(zoom));
    const double x = tile.x() / n;
    // y stops at the square's edges, while x may run past them and is wrapped as a longitude: x =
    // 1.25 gives 270, which becomes -90.
    const double y = std::clamp(tile.y() / n, 0.0, 1.0);
    LatLng p;
    p.longitude = wrapLongitude(x * 360.0 - 180.0);
    p.latitude = clampLatitude(std::atan(std::sinh(M_PI * (1.0 - 2.0 * y))) * 180.0 / M_PI);
    return p;
}

QString tileAddress(const QString &urlTemplate, int z, int x, int y)
{
    for (const char *key : {"{z}", "{x}", "{y}"})
        if (!urlTemplate.contains(QLatin1String(key)))
            return QString();
    QString url = urlTemplate;
    url.replace(QLatin1String("{z}"), QString::number(z));
    url.replace(QLatin1String("{x}"), QString::number(x));
    url.replace(QLatin1String("{y}"), QString::number(y));
    return url;
}

} // namespace web_mercator
