#pragma once
// What the numeric keypad does with each digit, delete and key press, kept
// apart from the view so the rules are tested as tables. The keypad's text
// always starts with its fixed prefix ("09" for mobile numbers); with an empty
// prefix a single space holds the line's height until the first digit.

#include <QString>

namespace KeypadRules {

// The text a keypad starts with: its prefix, or one space without a prefix.
QString initialText(const QString &prefix);

// True exactly when the text has its full length (prefix included).
bool isComplete(const QString &text, int length);

// A digit typed: appended (after dropping the placeholder space) while the
// text is shorter than `length`; otherwise the text stays as it is.
QString typeDigit(const QString &text, QChar digit, int length);

// Delete: the last character goes, but never a character of the prefix. The
// placeholder space of an empty prefix can go too, which empties the line.
QString deleteLast(const QString &text, const QString &prefix);

// What a masked keypad shows: the prefix as it is, then one • per further
// character; the placeholder space of an empty line stays a space, so
// nothing typed shows nothing.
QString maskedText(const QString &text, const QString &prefix);

// What a key press means to the keypad. Only the main Enter key (Qt::Key_Return)
// is Done; the numeric pad's Enter (Qt::Key_Enter) is a different key and is
// ignored. A key whose text ends in a digit 0-9 (main row or numeric pad)
// types that digit.
enum class KeyAction { None, Delete, Done, Digit };
struct Key
{
    KeyAction action = KeyAction::None;
    QChar digit;
};
// `key` is a Qt::Key value, `text` the event's text. Done is offered only while
// the text is complete; otherwise Enter falls through to the digit test (and
// is ignored, as its text carries no digit).
Key keyPress(int key, const QString &text, bool complete);

} // namespace KeypadRules
