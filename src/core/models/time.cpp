/*
 * Converts a duration between its parts and one millisecond total, and words it in one of three
 * languages. The constructor picks the direction once; later a changed part reaches the total only
 * through convertToMilliseconds(). getTimeString() goes from total to parts to text, so it
 * overwrites parts changed without that call.
 */
#include "models/time.h"

#include "classes/app_localizations.h"

namespace {

constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

struct _UnitWords
{
    QString day, hour, minute, second, millisecond, joiner;
};

// The unit words are the same for one and for many.
const _UnitWords &_wordsFor(Language language)
{
    static const _UnitWords fa{QStringLiteral("روز"),   QStringLiteral("ساعت"),
                               QStringLiteral("دقیقه"), QStringLiteral("ثانیه"),
                               QStringLiteral("میلی ثانیه"), QStringLiteral("و")};
    static const _UnitWords en{QStringLiteral("Day"),    QStringLiteral("Hour"),
                               QStringLiteral("Minute"), QStringLiteral("Second"),
                               QStringLiteral("Millisecond"), QStringLiteral("and")};
    static const _UnitWords ar{QStringLiteral("یوم"),   QStringLiteral("ساعة"),
                               QStringLiteral("دقيقة"), QStringLiteral("ثانية"),
                               QStringLiteral("ميلي ثانية"), QStringLiteral("و")};
    switch (language) {
    case Language::en:
        return en;
    case Language::ar:
        return ar;
    case Language::fa:
        // Persian shares the final return with a value outside the enumerators.
        break;
    }
    return fa;
}

// C++ division cuts toward zero, so an inexact quotient of mixed signs is lowered by one: -1 /
// kDay gives 0 and becomes -1.
qint64 _floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

qint64 _floorMod(qint64 a, qint64 b) { return a - _floorDiv(a, b) * b; }

} // namespace

Time::Time(const TimeArgs &args)
    : ms(args.ms), s(args.s), m(args.m), h(args.h), day(args.day), milliseconds(args.milliseconds)
{
    if (milliseconds != 0)
        convertFromMilliseconds();
    else
        convertToMilliseconds();
}

qint64 Time::convertToMilliseconds()
{
    // Summed in 64 bits: 30 days are 2592000000 ms, more than a 32-bit int holds.
    milliseconds = qint64(ms) + qint64(s) * kSecond + qint64(m) * kMinute + qint64(h) * kHour
        + qint64(day) * kDay;
    return milliseconds;
}

void Time::convertFromMilliseconds()
{
    // A total of 90061001 gives 1 for each part; -1 gives day -1, then 23, 59, 59 and 999.
    day = int(_floorDiv(milliseconds, kDay));
    h = int(_floorMod(milliseconds, kDay) / kHour);
    m = int(_floorMod(milliseconds, kHour) / kMinute);
    s = int(_floorMod(milliseconds, kMinute) / kSecond);
    ms = int(_floorMod(milliseconds, kSecond));
}

QString Time::getTimeString(Language language, const std::optional<QString> &before, const std::optional<QString> &zero)
{
    convertFromMilliseconds();
    const _UnitWords &words = _wordsFor(language);
    // Returns before the prefix is used, so `before` never precedes the zero text.
    if (milliseconds < 1)
        return zero ? *zero : QStringLiteral("0 ") + words.millisecond;

    QString text = before.value_or(QString());
    const auto append = [&](int value, const QString &unit) {
        if (value != 0)
            text += QString::number(value) + u' ' + unit + u' ' + words.joiner + u' ';
    };
    append(day, words.day);
    append(h, words.hour);
    append(m, words.minute);
    append(s, words.second);
    append(ms, words.millisecond);

    // At least one part is non-zero here, so the last joiner is the one just
    // appended; the text keeps the blank in front of it.
    const qsizetype cut = text.lastIndexOf(words.joiner);
    // The search must run from the end: the Persian joiner is also a letter inside the word for
    // day.
    return cut < 0 ? text : text.left(cut);
}
