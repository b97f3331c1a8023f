/*
 * Turns digits of three scripts into ASCII ones, with digitValue deciding for both text functions
 * what counts as a digit.
 */
#include "classes/digit_filter.h"

namespace digitfilter {

int digitValue(QChar c)
{
    // Only the three digit sets a person types here: ASCII, Arabic-Indic
    // and Persian (extended Arabic-Indic).
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= 0x0660 && u <= 0x0669)
        return u - 0x0660;
    if (u >= 0x06F0 && u <= 0x06F9)
        return u - 0x06F0;
    return -1;
}

QString asciiDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const int value = digitValue(c);
        if (value >= 0)
            c = QChar(u'0' + value);
    }
    return out;
}

// Stops at the first other character instead of skipping it: "۱۲a3" with a limit of 4 gives "12".
// A limit of 0 or less gives an empty text.
QString leadingDigits(const QString &text, int maxDigits)
{
    QString out;
    for (const QChar c : text) {
        if (out.size() >= maxDigits)
            break;
        const int value = digitValue(c);
        if (value < 0)
            break;
        out.append(QChar(u'0' + value));
    }
    return out;
}

} // namespace digitfilter
