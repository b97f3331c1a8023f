#pragma once
// The input filter of code fields: whatever is typed or pasted, the field
// keeps only its leading run of digits, up to a length. Persian and Arabic
// digits count as digits and are kept as ASCII ones, so a code typed on a
// Persian keyboard reaches the board as the number it shows.

#include <QString>

namespace digitfilter {

// The value of one digit of the three sets a person types here (ASCII,
// Arabic-Indic ٠–٩ and Persian ۰–۹), or -1 for any other character.
int digitValue(QChar c);

// The text with every Arabic-Indic and Persian digit written as its ASCII
// digit; every other character stays as it is (so a field's own rule still
// sees the letters it refuses).
QString asciiDigits(const QString &text);

// The leading run of at most maxDigits digits of text, as ASCII digits.
QString leadingDigits(const QString &text, int maxDigits);

} // namespace digitfilter
