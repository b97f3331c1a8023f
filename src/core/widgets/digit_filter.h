#pragma once
// The input filter of code fields: whatever is typed or pasted, the field
// keeps only its leading run of digits, up to a length. Persian and Arabic
// digits count as digits and are kept as ASCII ones, so a code typed on a
// Persian keyboard reaches the board as the number it shows.

#include <QString>

namespace digitfilter {

// The leading run of at most maxDigits digits of text, as ASCII digits.
QString leadingDigits(const QString &text, int maxDigits);

} // namespace digitfilter
