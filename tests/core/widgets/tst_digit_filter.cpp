// The code fields' input filter: the leading run of digits, up to a length,
// whatever is typed or pasted; Persian and Arabic digits read as ASCII ones.

#include "widgets/digit_filter.h"

#include <QTest>

// Checks the digit filter against a table of texts: each row gives a text, a length limit and the
// part that must be kept. Qt Test runs the data slot first, then calls the test slot once for each
// row.
class TestDigitFilter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leadingDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("kept");
        QTest::newRow("empty") << "" << 6 << "";
        QTest::newRow("digits") << "482913" << 6 << "482913";
        QTest::newRow("leading zeros stay") << "007" << 6 << "007";
        QTest::newRow("seventh digit") << "1234567" << 6 << "123456";
        QTest::newRow("letter typed last") << "12a" << 6 << "12";
        // The scan stops at the first character it does not accept and does not skip it: "12a34"
        // keeps "12", not "1234". A bad first character therefore leaves nothing, as the rows
        // below show.
        QTest::newRow("letter in the middle") << "12a34" << 6 << "12";
        QTest::newRow("pasted with a letter first") << "a123" << 6 << "";
        QTest::newRow("space") << " 12" << 6 << "";
        QTest::newRow("sign") << "-12" << 6 << "";
        QTest::newRow("Persian digits") << QString::fromUtf8("\u06F4\u06F8\u06F2") << 6 << "482";
        QTest::newRow("Arabic digits") << QString::fromUtf8("\u0664\u0668\u0662") << 6 << "482";
        // The characters are ASCII 1, Persian 2, ASCII 2 and Arabic 3, so each is converted by
        // itself, whichever set its neighbours belong to.
        QTest::newRow("mixed sets") << QString::fromUtf8("1\u06F22\u0663") << 6 << "1223";
        QTest::newRow("other digit set") << QString::fromUtf8("1\u0967") << 6 << "1"; // Devanagari
        QTest::newRow("full-width digit") << QString::fromUtf8("\uFF11") << 6 << "";
        QTest::newRow("no room") << "12" << 0 << "";
    }
    void leadingDigits()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(QString, kept);
        QCOMPARE(digitfilter::leadingDigits(text, max), kept);
    }
};

QTEST_GUILESS_MAIN(TestDigitFilter)
#include "tst_digit_filter.moc"
