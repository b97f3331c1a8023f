// The rule that keeps names typed by a person, or taken from files of this
// computer, from steering a path on a board's SD card.

#include "models/items/music_player/board_file_names.h"

#include <QTest>

// Runs sample names through boardFileNameProblem and checks which problem is reported, then that
// isBoardFileName says yes exactly when there is none. A last test ties each problem to a message
// key. The rows also fix which problem wins when a name has several.
class TestBoardFileNames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void names_data();
    void names();
    void everyProblemHasAMessage();
};

void TestBoardFileNames::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("problem");
    using P = BoardFileNameProblem;
    QTest::newRow("song file") << "Song 01.mp3" << int(P::none);
    QTest::newRow("persian name") << QStringLiteral("آهنگ شاد.mp3") << int(P::none);
    QTest::newRow("one dot inside") << "a.b.c" << int(P::none);
    QTest::newRow("64 characters") << QString(64, QLatin1Char('x')) << int(P::none);
    // The limit counts characters, not encoded bytes, so 64 letters that need more than one byte
    // each still pass.
    QTest::newRow("64 persian characters") << QString(64, QChar(0x0622)) << int(P::none);
    // Each of these takes two UTF-16 units, so the QString has size 128. Counting units instead of
    // code points would report tooLong here.
    QTest::newRow("64 characters outside the basic plane")
        << QString::fromUcs4(std::u32string(64, U'\U0001F3B5').c_str(), 64) << int(P::none);
    QTest::newRow("65 characters") << QString(65, QLatin1Char('x')) << int(P::tooLong);
    QTest::newRow("empty") << "" << int(P::empty);
    QTest::newRow("spaces only") << "   " << int(P::empty);
    QTest::newRow("slash") << "a/b.mp3" << int(P::separator);
    QTest::newRow("backslash") << "a\\b.mp3" << int(P::separator);
    QTest::newRow("drive mark") << "1:x.mp3" << int(P::drive);
    QTest::newRow("step up") << ".." << int(P::parent);
    // Two dots in a row are refused anywhere, not only as the whole name.
    QTest::newRow("two dots inside") << "a..mp3" << int(P::parent);
    QTest::newRow("newline") << "a\nb" << int(P::control);
    QTest::newRow("tab") << "a\tb" << int(P::control);
    // Built from a QChar because a zero in a plain literal would end the text before the "x".
    QTest::newRow("nul") << QString(QChar(0)) + "x" << int(P::control);
    QTest::newRow("delete character") << "a\x7f" << int(P::control);
    QTest::newRow("C1 control") << QString("a") + QChar(0x85) << int(P::control);
    // Seventy slashes break both the separator and the length rule, and the separator must be the
    // one reported.
    QTest::newRow("separator before length") << QString(70, QLatin1Char('/')) << int(P::separator);
}

void TestBoardFileNames::names()
{
    QFETCH(QString, name);
    QFETCH(int, problem);
    QCOMPARE(int(boardFileNameProblem(name)), problem);
    QCOMPARE(isBoardFileName(name), problem == int(BoardFileNameProblem::none));
}

void TestBoardFileNames::everyProblemHasAMessage()
{
    using P = BoardFileNameProblem;
    QCOMPARE(QString(boardFileNameProblemKey(P::none)), QString());
    // The list is written by hand, so a new problem value is tested only once it is added here.
    for (P p : {P::empty, P::separator, P::drive, P::parent, P::control, P::tooLong})
        QVERIFY(!QString(boardFileNameProblemKey(p)).isEmpty());
}

// The tested functions are plain calls on strings, so no application object is created.
QTEST_APPLESS_MAIN(TestBoardFileNames)
#include "tst_board_file_names.moc"
