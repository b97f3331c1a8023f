/*
 * Works out what the keypad shows next from the text it shows now: the functions take the current
 * text and return a value without keeping state, so the caller has to store each result and pass
 * it back in.
 */
#include "widgets/keypad_rules.h"

#include <Qt>

namespace KeypadRules {

QString initialText(const QString &prefix) { return prefix.isEmpty() ? QStringLiteral(" ") : prefix; }

bool isComplete(const QString &text, int length) { return text.size() == length; }

QString typeDigit(const QString &text, QChar digit, int length)
{
    if (text.size() >= length || digit < QLatin1Char('0') || digit > QLatin1Char('9'))
        return text;
    QString next = text;
    next.remove(QLatin1Char(' '));
    return next + digit;
}

QString deleteLast(const QString &text, const QString &prefix)
{
    if (text.isEmpty() || text.size() <= prefix.size())
        return text;
    return text.left(text.size() - 1);
}

QString maskedText(const QString &text, const QString &prefix)
{
    // Without this test the placeholder space would be masked like a typed character and show one
    // bullet.
    if (prefix.isEmpty() && text == initialText(prefix))
        return text;
    // A text that does not start with the prefix is masked whole; "0912" with the prefix "09"
    // gives "09••".
    const qsizetype kept = text.startsWith(prefix) ? prefix.size() : 0;
    return text.left(kept) + QString(text.size() - kept, QChar(0x2022));
}

Key keyPress(int key, const QString &text, bool complete)
{
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return {KeyAction::Delete, {}};
    if (key == Qt::Key_Return && complete)
        return {KeyAction::Done, {}};
    if (!text.isEmpty()) {
        const QChar last = text.back();
        if (last >= QLatin1Char('0') && last <= QLatin1Char('9'))
            return {KeyAction::Digit, last};
    }
    return {KeyAction::None, {}};
}

} // namespace KeypadRules
