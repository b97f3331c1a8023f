#include "classes/public_function.h"

#include "classes/app_localizations.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace PublicFunction {

QString getRandomString()
{
    static const char kChars[] = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz1234567890";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> pick(0, int(sizeof(kChars)) - 2);
    QString text;
    for (int i = 0; i < 4; ++i)
        text += QLatin1Char(kChars[pick(random)]);
    return text;
}

JalaliDate toJalali(const QDate &date)
{
    // The arithmetic conversion through the day count since 1 Farvardin 1 AP
    // (the common 33-year-cycle rule), exact for the years a client shows.
    const int gy = date.year(), gm = date.month(), gd = date.day();
    static const int gDays[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int gy2 = gm > 2 ? gy + 1 : gy;
    long days = 355666L + 365L * gy + (gy2 + 3) / 4 - (gy2 + 99) / 100 + (gy2 + 399) / 400 + gd
                + gDays[gm - 1];
    long jy = -1595 + 33 * (days / 12053);
    days %= 12053;
    jy += 4 * (days / 1461);
    days %= 1461;
    if (days > 365) {
        jy += (days - 1) / 365;
        days = (days - 1) % 365;
    }
    JalaliDate j;
    j.year = int(jy);
    if (days < 186) {
        j.month = int(1 + days / 31);
        j.day = int(1 + days % 31);
    } else {
        j.month = int(7 + (days - 186) / 30);
        j.day = int(1 + (days - 186) % 30);
    }
    return j;
}

QString jalaliDateHandller(const QDateTime &date, const QDateTime &now, Language language)
{
    const QDate day = date.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    if (day == today)
        return AppLocalizations::text("today", language);
    if (day == today.addDays(-1))
        return AppLocalizations::text("yesterday", language);
    const JalaliDate j = toJalali(day);
    return QStringLiteral("%1/%2/%3").arg(j.year).arg(j.month).arg(j.day);
}

} // namespace PublicFunction

namespace PublicFunction {

int fittingPixelSize(double boxWidth, double boxHeight, int minPx, int maxPx,
                     const std::function<QSizeF(int px)> &measure)
{
    if (maxPx < minPx)
        maxPx = minPx;
    // NaN fails both comparisons, so it lands here too.
    if (!(boxWidth > 0.0) || !(boxHeight > 0.0) || !measure)
        return minPx;
    const auto fitsBox = [&](const QSizeF &line) { return line.width() <= boxWidth && line.height() <= boxHeight; };
    const QSizeF largest = measure(maxPx);
    if (fitsBox(largest))
        return maxPx;
    // Text grows with its size, so the sizes that fit are one run from minPx.
    int lo = minPx, hi = maxPx; // lo is the answer unless a larger one fits; hi does not fit
    const auto probe = [&](int px) {
        if (fitsBox(measure(px)))
            lo = px;
        else
            hi = px;
    };
    // A line grows about in proportion to its size: the largest one's
    // measure puts the answer within a pixel or so. Each size measured is a
    // font loaded, the dear part of a cold page's tiles, so the guess and its
    // neighbour come first; a font that does not scale so is searched on.
    if (largest.width() > 0 && largest.height() > 0) {
        const double scale = std::min(boxWidth / largest.width(), boxHeight / largest.height());
        const int guess = int(std::clamp(std::floor(maxPx * scale), double(lo), double(hi - 1)));
        if (guess > lo)
            probe(guess);
        if (lo == guess && guess + 1 < hi)
            probe(guess + 1);
        else if (hi == guess && guess - 1 > lo)
            probe(guess - 1);
    }
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        probe(mid);
    }
    return lo;
}

} // namespace PublicFunction
