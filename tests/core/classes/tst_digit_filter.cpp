// The code fields' input filter: the leading run of digits, up to a length,
// whatever is typed or pasted; Persian and Arabic digits read as ASCII ones.

#include "classes/digit_filter.h"

#include <QTest>

// Each test function runs once for every row of the function with the same name and _data. Plain
// literals can fill the QString columns because QTest converts them.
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
        // The input is treated as text, not as a number, so the zeros are kept.
        QTest::newRow("leading zeros stay") << "007" << 6 << "007";
        QTest::newRow("seventh digit") << "1234567" << 6 << "123456";
        QTest::newRow("letter typed last") << "12a" << 6 << "12";
        // The run ends at the first character that is not a digit; later digits are dropped,
        // giving "12" and not "1234".
        QTest::newRow("letter in the middle") << "12a34" << 6 << "12";
        QTest::newRow("pasted with a letter first") << "a123" << 6 << "";
        // Leading spaces and signs are not skipped as a number parser might do; they end the run
        // before it starts.
        QTest::newRow("space") << " 12" << 6 << "";
        QTest::newRow("sign") << "-12" << 6 << "";
        QTest::newRow("Persian digits") << QString::fromUtf8("\u06F4\u06F8\u06F2") << 6 << "482";
        QTest::newRow("Arabic digits") << QString::fromUtf8("\u0664\u0668\u0662") << 6 << "482";
        QTest::newRow("mixed sets") << QString::fromUtf8("1\u06F22\u0663") << 6 << "1223";
        // Unicode counts this as a digit too, so a general test such as QChar::isDigit would
        // accept too much.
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

    // What the phone field and the code boxes read: every typed digit as the
    // ASCII digit it is, every other character left for the field's own rule.
    void asciiDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ascii");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("ASCII stays") << "09123456789" << "09123456789";
        QTest::newRow("Persian zero to nine")
            << QString::fromUtf8("\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9")
            << "0123456789";
        QTest::newRow("Arabic-Indic zero to nine")
            << QString::fromUtf8("\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669")
            << "0123456789";
        QTest::newRow("Persian mobile number")
            << QString::fromUtf8("\u06F0\u06F9\u06F1\u06F2\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7")
            << "09121234567";
        QTest::newRow("mixed sets") << QString::fromUtf8("0\u06F9\u06611") << "0911";
        QTest::newRow("letters stay") << QString::fromUtf8("a\u06F1b") << "a1b";
        QTest::newRow("Persian letter stays") << QString::fromUtf8("\u0633\u06F2") << QString::fromUtf8("\u06332");
        // U+066A comes right after Arabic nine, U+0669, so this row checks the upper end of that
        // range.
        QTest::newRow("Arabic percent sign stays") << QString::fromUtf8("\u066A") << QString::fromUtf8("\u066A");
        QTest::newRow("Devanagari digit stays") << QString::fromUtf8("\u0967") << QString::fromUtf8("\u0967");
        QTest::newRow("full-width digit stays") << QString::fromUtf8("\uFF11") << QString::fromUtf8("\uFF11");
        QTest::newRow("one past Persian nine") << QString::fromUtf8("\u06FA") << QString::fromUtf8("\u06FA");
        // With the row above, this guards against a range check that is off by one.
        QTest::newRow("one before Arabic zero") << QString::fromUtf8("\u065F") << QString::fromUtf8("\u065F");
    }
    void asciiDigits()
    {
        QFETCH(QString, text);
        QFETCH(QString, ascii);
        QCOMPARE(digitfilter::asciiDigits(text), ascii);
    }
};

QTEST_GUILESS_MAIN(TestDigitFilter)
#include "tst_digit_filter.moc"
