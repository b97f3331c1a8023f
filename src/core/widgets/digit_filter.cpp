#include "widgets/digit_filter.h"

namespace digitfilter {

QString leadingDigits(const QString &text, int maxDigits)
{
    QString out;
    for (const QChar c : text) {
        if (out.size() >= maxDigits)
            break;
        // Only the three digit sets a person types here: ASCII, Arabic-Indic
        // and Persian (extended Arabic-Indic).
        const char16_t u = c.unicode();
        int value = -1;
        if (u >= u'0' && u <= u'9')
            value = u - u'0';
        else if (u >= 0x0660 && u <= 0x0669)
            value = u - 0x0660;
        else if (u >= 0x06F0 && u <= 0x06F9)
            value = u - 0x06F0;
        if (value < 0)
            break;
        out.append(QChar(u'0' + value));
    }
    return out;
}

} // namespace digitfilter
