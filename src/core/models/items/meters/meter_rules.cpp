/*
 * Stateless rules that turn meter values into texts, needle positions and colour roles, and decide
 * which reported or picked limits count. Bad input mostly gets a quiet fallback, such as an empty
 * text or the start of the scale, rather than an error.
 */
#include "models/items/meters/meter_rules.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace MeterRules {

QString realText(double value)
{
    // Infinity and NaN leave early, or they would get ".0" appended below.
    if (!std::isfinite(value))
        return QString::number(value);
    // 'g' with the shortest precision reads back to the same double.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (text.contains(QLatin1Char('e'))) {
        // Large or tiny values: write them out rather than in exponent form.
        text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    }
    // Whole numbers still show as reals: 5 gives "5" and then "5.0".
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

QString numberFilter(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Every part is optional, so the pattern also matches nothing: "12,345" becomes "12.34",
    // "1.2.3" becomes "1.2" and "abc" becomes empty.
    static const QRegularExpression lead(QStringLiteral("^\\d*\\.?\\d{0,2}"));
    const QRegularExpressionMatch m = lead.match(t);
    return m.hasMatch() ? m.captured(0) : QString();
}

bool parseNumber(const QString &text, double *value)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

QString multiMeterPrefix(int type, int ac)
{
    QString symbol;
    switch (type) {
    case 0: symbol = QStringLiteral("A "); break;
    case 1: symbol = QStringLiteral("V "); break;
    case 2: symbol = QStringLiteral("W "); break;
    default: return QString();
    }
    return symbol + (ac != 0 ? QStringLiteral("~") : QStringLiteral("--"));
}

QString multiMeterLabel(double value, int type, int ac)
{
    // 12.5 with type 1 and ac 1 gives "12.50 V ~"; an unknown type leaves the number and a space.
    return QString::number(value, 'f', 2) + QLatin1Char(' ') + multiMeterPrefix(type, ac);
}

double gaugeFraction(double value, double maxDisplay)
{
    // A scale of no length (0 before the board reported one) has no place
    // for the needle but its start.
    if (!(maxDisplay > 0) || !std::isfinite(maxDisplay) || std::isnan(value))
        return 0;
    // Readings off the scale rest at its ends: 150 of 100 gives 1, -5 gives 0.
    return std::clamp(value / maxDisplay, 0.0, 1.0);
}

QStringList gaugeScaleLabels(double maxDisplay)
{
    const double top = maxDisplay > 0 && std::isfinite(maxDisplay) ? maxDisplay : 0;
    QStringList labels;
    // Five marks a quarter apart, rounded to two decimals: 250 gives 0, 62.5, 125, 187.5, 250. An
    // unusable top gives five zeros.
    for (int i = 0; i <= 4; ++i)
        labels.append(QString::number(std::round(top * i / 4 * 100) / 100, 'f', QLocale::FloatingPointShortest));
    return labels;
}

double gaugeAngle(double value, double maxDisplay)
{
    return kGaugeStart + kGaugeSweep * gaugeFraction(value, maxDisplay);
}

QString multiMeterColourRole(int type)
{
    switch (type) {
    case 0: return QStringLiteral("warning");
    case 2: return QStringLiteral("accent");
    default: return QStringLiteral("danger");
    }
}

// 50 gives 135 degrees; nothing is clamped, so 120 gives 324.
double luxPointerAngle(int lux) { return lux * 270.0 / 100.0; }

int voltDistance(int limit) { return std::abs(limit - kMainsVolt); }

// A report below the threshold counts as no limit, and the shown value stays.
int takeHigh(int reported, int shown) { return reported >= kHighFirst ? reported : shown; }
int takeLow(int reported, int shown) { return reported >= kLowFirst ? reported : shown; }

// A picked 0 counts as no pick, so the present limit is kept.
int pickerValue(bool changed, int picked, int limit) { return changed && picked != 0 ? picked : limit; }

QString gsmChargeCode(int operatorIndex)
{
    switch (operatorIndex) {
    case 0: return QStringLiteral("*555*1*2#");
    case 1: return QStringLiteral("*140*11#");
    case 2: return QStringLiteral("*140#");
    default: return QString();
    }
}

QStringList gsmOperatorPictures()
{
    return {QStringLiteral("Irancell"), QStringLiteral("Mci"), QStringLiteral("Rightel")};
}

} // namespace MeterRules
