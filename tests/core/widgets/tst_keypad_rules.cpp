// The keypad's rules as tables: the starting line, digits up to the length,
// deletes that never eat the prefix, which key presses count, and what a
// masked (password) pad shows.

#include "widgets/keypad_rules.h"

#include <QTest>

using KeypadRules::KeyAction;

// The test tables store KeyAction through Qt's meta type system, both in addColumn<KeyAction> and
// in QFETCH. The macro has to stand at global scope, outside any namespace, and before the first
// use of the type in a table.
Q_DECLARE_METATYPE(KeyAction)

class TestKeypadRules : public QObject
{
    Q_OBJECT

private slots:
    void initialText_data();
    void initialText();
    void typing_data();
    void typing();
    void deleting_data();
    void deleting();
    void keys_data();
    void keys();
    void masked_data();
    void masked();
};

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row. QFETCH finds a column by its name and type, so a renamed column or a changed type must be
// altered in both functions.
void TestKeypadRules::initialText_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("expected");
    // Without a prefix the starting line is one blank, not an empty string. The blank is only a
    // placeholder: the typing rows start from it and expect "123", not " 123".
    QTest::newRow("no prefix keeps the line with a space") << "" << " ";
    QTest::newRow("mobile prefix") << "09" << "09";
}

void TestKeypadRules::initialText()
{
    QFETCH(QString, prefix);
    QFETCH(QString, expected);
    QCOMPARE(KeypadRules::initialText(prefix), expected);
}

// A sequence of digits typed from the starting line of a prefix.
void TestKeypadRules::typing_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("complete");
    // The length counts the whole line, prefix included. With "09" and length 11, nine more digits
    // fill the line: eight give 10 characters and are incomplete, nine give 11 and are complete.
    QTest::newRow("length 4, three digits") << "" << 4 << "123" << "123" << false;
    QTest::newRow("length 4, four digits") << "" << 4 << "1234" << "1234" << true;
    QTest::newRow("length 4, a fifth is ignored") << "" << 4 << "12345" << "1234" << true;
    QTest::newRow("length 5 code") << "" << 5 << "00000" << "00000" << true;
    QTest::newRow("mobile, eight more digits") << "09" << 11 << "12345678" << "0912345678" << false;
    QTest::newRow("mobile, nine more digits") << "09" << 11 << "123456789" << "09123456789" << true;
    QTest::newRow("mobile, a tenth is ignored") << "09" << 11 << "1234567890" << "09123456789" << true;
    // The first key turns the placeholder blank into "1"; the letter then hands the text back
    // unchanged, so one of four places is filled and the line is not complete.
    QTest::newRow("not a digit") << "" << 4 << "1a" << "1" << false;
}

// Each result of typeDigit is fed into the next call, so a row tests the whole sequence, including
// the step from the starting line to the first digit. Completeness is checked on the final text
// only.
void TestKeypadRules::typing()
{
    QFETCH(QString, prefix);
    QFETCH(int, length);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(bool, complete);
    QString text = KeypadRules::initialText(prefix);
    for (QChar c : typed)
        text = KeypadRules::typeDigit(text, c, length);
    QCOMPARE(text, expected);
    QCOMPARE(KeypadRules::isComplete(text, length), complete);
}

void TestKeypadRules::deleting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("expected");
    QTest::newRow("last digit goes") << "1234" << "" << "123";
    QTest::newRow("first digit of a code goes too") << "1" << "" << "";
    // The blank is removed like any other character and does not come back, so after a delete the
    // line can be truly empty. The next row deletes from that empty line and must get it back
    // unchanged.
    QTest::newRow("the placeholder space goes") << " " << "" << "";
    QTest::newRow("empty stays empty") << "" << "" << "";
    QTest::newRow("digit after the prefix goes") << "091" << "09" << "09";
    // The text is no longer than its prefix here, so nothing was typed that could be taken away.
    // In the row above, "091" still loses its last digit because it lies beyond "09".
    QTest::newRow("bare prefix stays") << "09" << "09" << "09";
}

void TestKeypadRules::deleting()
{
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(QString, expected);
    QCOMPARE(KeypadRules::deleteLast(text, prefix), expected);
}

void TestKeypadRules::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<KeyAction>("action");
    QTest::addColumn<QString>("digit");
    // Only Key_Return on a complete line gives Done. The numeric pad's Key_Enter sends the same
    // "\r" and still gives None, so the key code has to be looked at, not just the text.
    QTest::newRow("main Enter, complete") << int(Qt::Key_Return) << "\r" << true << KeyAction::Done << "";
    QTest::newRow("main Enter, incomplete") << int(Qt::Key_Return) << "\r" << false << KeyAction::None << "";
    QTest::newRow("numeric pad Enter, complete") << int(Qt::Key_Enter) << "\r" << true << KeyAction::None << "";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << false << KeyAction::Delete << "";
    // The text is empty here, so Delete has to be recognised by its key code. The line being
    // complete does not block it either.
    QTest::newRow("delete") << int(Qt::Key_Delete) << "" << true << KeyAction::Delete << "";
    QTest::newRow("main row digit") << int(Qt::Key_7) << "7" << false << KeyAction::Digit << "7";
    QTest::newRow("numeric pad digit") << int(Qt::Key_3) << "3" << false << KeyAction::Digit << "3";
    // A full line does not turn the digit into None. The limit is kept by typeDigit, which ignores
    // the surplus digit, so the two rules work one after the other.
    QTest::newRow("digit while complete") << int(Qt::Key_0) << "0" << true << KeyAction::Digit << "0";
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << false << KeyAction::None << "";
    QTest::newRow("arrow") << int(Qt::Key_Left) << "" << false << KeyAction::None << "";
    // The key code says nothing here and the last character of the text decides: "x5" yields the
    // digit 5.
    QTest::newRow("text ending in a digit") << int(Qt::Key_unknown) << "x5" << false << KeyAction::Digit << "5";
    // QChar::isDigit is true for this character, so that test alone would let it through. The rule
    // has to compare with the range 0 to 9.
    QTest::newRow("Persian digit is not 0-9") << int(Qt::Key_unknown) << QString(QChar(0x06F5)) << false
                                             << KeyAction::None << "";
}

void TestKeypadRules::keys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, complete);
    QFETCH(KeyAction, action);
    QFETCH(QString, digit);
    const KeypadRules::Key k = KeypadRules::keyPress(key, text, complete);
    QCOMPARE(k.action, action);
    // The digit is compared only when the row expects one. The empty digit column of the other
    // rows is a filler and says nothing about what k.digit holds then.
    if (action == KeyAction::Digit)
        QCOMPARE(QString(k.digit), digit);
}


void TestKeypadRules::masked_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString dot(QChar(0x2022));
    QTest::newRow("nothing typed keeps the line's space") << "" << " " << " ";
    QTest::newRow("one digit") << "" << "7" << dot;
    QTest::newRow("four digits") << "" << "1234" << dot.repeated(4);
    QTest::newRow("everything deleted") << "" << "" << "";
    // Only what follows the prefix is replaced, one dot for each character: "09123" has three
    // characters after "09" and shows "09" with three dots.
    QTest::newRow("the prefix stays readable") << "09" << "09123" << "09" + dot.repeated(3);
    QTest::newRow("only the prefix") << "09" << "09" << "09";
}

// The loop after the comparison skips the prefix by its size, because "09" consists of digits that
// are meant to stay readable. An unprefixed line is checked from its first character.
void TestKeypadRules::masked()
{
    QFETCH(QString, prefix);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(KeypadRules::maskedText(text, prefix), shown);
    // No typed digit ever shows.
    for (QChar c : KeypadRules::maskedText(text, prefix).mid(prefix.size()))
        QVERIFY(!c.isDigit());
}

QTEST_APPLESS_MAIN(TestKeypadRules)
#include "tst_keypad_rules.moc"
