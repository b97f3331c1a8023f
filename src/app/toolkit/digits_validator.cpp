/*
 * Cuts the text of an input field down to its leading digits, with the same filter in validate and
 * fixup so that both agree on what is kept.
 */
#include "toolkit/digits_validator.h"

#include "classes/digit_filter.h"

#include <algorithm>

void DigitsValidator::setMaxDigits(int maxDigits)
{
    maxDigits = std::max(0, maxDigits);
    if (maxDigits == m_maxDigits)
        return;
    m_maxDigits = maxDigits;
    emit maxDigitsChanged();
    emit changed();
}

QValidator::State DigitsValidator::validate(QString &input, int &pos) const
{
    const QString kept = digitfilter::leadingDigits(input, m_maxDigits);
    if (kept != input) {
        input = kept;
        // The cursor may not stand past the shortened text: with 6 digits kept, position 9 becomes
        // 6.
        pos = std::min<int>(pos, int(kept.size()));
    }
    // Empty is Intermediate, so the field can be cleared but not accepted.
    return kept.isEmpty() ? Intermediate : Acceptable;
}

void DigitsValidator::fixup(QString &input) const
{
    input = digitfilter::leadingDigits(input, m_maxDigits);
}
