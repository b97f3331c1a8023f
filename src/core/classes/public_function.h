#pragma once
// Small helpers shared by the shell: a short random text for unique file
// names, a byte-range copy for the frame readers and loaders, the relative
// Persian date of a message, first-occurrence de-duplication of a list and
// the fraction of a number.

#include <QDate>
#include <QDateTime>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <set>
#include <stdexcept>
#include <vector>

enum class Language;

namespace PublicFunction {

// 4 characters, each drawn uniformly from letters and digits. Not secret:
// it only keeps file names apart.
QString getRandomString();

// target[targetOffset + i] = source[sourceOffset + i] for i < count; yields the
// target. A range past the end of the source or the target throws
// std::out_of_range (the caller's error, never a silent overrun).
template <typename Source, typename Target>
Target &copyList(const Source &source, std::size_t sourceOffset, Target &target, std::size_t targetOffset,
                 std::size_t count)
{
    if (sourceOffset + count > static_cast<std::size_t>(source.size())
        || targetOffset + count > static_cast<std::size_t>(target.size()))
        throw std::out_of_range("copyList: range past the end");
    for (std::size_t i = 0; i < count; ++i)
        target[targetOffset + i] = source[sourceOffset + i];
    return target;
}

// The Persian solar (Jalali) date of a Gregorian day as year/month/day.
struct JalaliDate
{
    int year = 0;
    int month = 0;
    int day = 0;
};
JalaliDate toJalali(const QDate &date);

// The day of a message relative to `now`: "today", "yesterday", else the
// Jalali date as "1402/7/5" (no leading zeros). The words are Persian in
// every language.
QString jalaliDateHandller(const QDateTime &date, const QDateTime &now, Language language);

} // namespace PublicFunction

// The first element of each key, in list order; the list itself is unchanged.
template <typename T>
std::vector<T> unique(const std::vector<T> &list)
{
    std::vector<T> out;
    std::set<T> seen;
    for (const T &v : list)
        if (seen.insert(v).second)
            out.push_back(v);
    return out;
}

template <typename T, typename KeyFn>
std::vector<T> unique(const std::vector<T> &list, KeyFn key)
{
    using Key = std::decay_t<decltype(key(list.front()))>;
    std::vector<T> out;
    std::set<Key> seen;
    for (const T &v : list)
        if (seen.insert(key(v)).second)
            out.push_back(v);
    return out;
}

// x minus x truncated toward zero: the sign follows x (-2.7 gives -0.7).
inline double decimalPoints(double x) { return x - std::trunc(x); }

// Records that pickers list by their name.
class SelectableByName
{
public:
    virtual ~SelectableByName() = default;
    virtual QString title() const = 0;
};

// The curve of the shared-element flight: a*t^2 + b*t + c with a = b = 0 and
// c = 1, so an element is at full size for the whole flight.
struct PeakQuadraticCurve
{
    static constexpr double a = 0.0, b = 0.0, c = 1.0;
    static double transform(double t) { return a * t * t + b * t + c; }
};

// The scale of a shared element during its flight between two pages: an
// interval 0..1 of PeakQuadraticCurve, so 0 exactly at the start, 1 exactly at
// the end and 1 in between.
inline double flightShuttleScale(double t)
{
    if (t <= 0.0)
        return 0.0;
    if (t >= 1.0)
        return 1.0;
    return PeakQuadraticCurve::transform(t);
}

// The whole-track gradient of the colour-temperature sliders: the start of
// the reading direction light blue, the end orange, whatever the thumb.
struct GradientRectSliderTrackShape
{
    // ARGB from the left edge to the right edge (Material light blue accent,
    // white, orange; reversed right to left).
    static std::array<quint32, 3> colors(bool rightToLeft)
    {
        constexpr quint32 lightBlueAccent = 0xFF40C4FF, white = 0xFFFFFFFF, orange = 0xFFFF9800;
        if (rightToLeft)
            return {orange, white, lightBlueAccent};
        return {lightBlueAccent, white, orange};
    }
    // Left and right from the preferred track at offset zero, top and bottom
    // from the preferred track at the paint offset; 1 larger at the top and
    // the bottom left to right.
    static QRectF trackRect(const QRectF &preferredAtZero, const QRectF &preferredAtOffset, bool rightToLeft)
    {
        const double grow = rightToLeft ? 0.0 : 1.0;
        return QRectF(QPointF(preferredAtZero.left(), preferredAtOffset.top() - grow),
                      QPointF(preferredAtZero.right(), preferredAtOffset.bottom() + grow));
    }
    static double radius(double preferredTrackHeight, bool rightToLeft)
    {
        return preferredTrackHeight / 2.0 + (rightToLeft ? 0.0 : 1.0);
    }
};

namespace PublicFunction {

// The largest whole pixel size from minPx to maxPx at which one line of text
// fits a box of boxWidth x boxHeight, given measure(px) = the line's width and
// height at px. Shrink-to-fit text finds the same size on every layout; a
// tile asks this once per text and box instead. Below minPx nothing fits, so
// minPx comes back; an empty or unusable box (zero, negative, not a number)
// also yields minPx, and maxPx below minPx is read as minPx.
int fittingPixelSize(double boxWidth, double boxHeight, int minPx, int maxPx,
                     const std::function<QSizeF(int px)> &measure);

} // namespace PublicFunction
