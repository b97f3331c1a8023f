// The start pages on screen, through the render check: each page in Persian
// and English (the sign-in page also in Arabic and in the light palette), at
// the window sizes of the client, with their direction checked and their
// pictures kept under tests/app/renders/.

#include "classes/navigator.h"
#include "services/session.h"
#include "support/idle_sign_in.h"
#include "support/render_check.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include "support/test_session.h"

namespace {
// Gives the item's centre in scene coordinates, so items with different parents can be compared
// directly. A name that find() does not know gives -1, a position left of the window. Visibility
// is not checked here.
qreal centerX(RenderCheck &rc, const char *name)
{
    QQuickItem *item = rc.find(QString::fromLatin1(name));
    return item ? RenderCheck::sceneCenter(item).x() : -1;
}
} // namespace

// Each test builds its own RenderCheck, so no page outlives its row. The session is shared by the
// whole run.
class TestShellPages : public QObject
{
    Q_OBJECT

private slots:
    // Pages show without signing in (no session, no socket).
    void initTestCase() { currentSession().setSignInSteps(std::make_unique<IdleSignIn>()); }
    // QtTest calls this before every data row, so a route left by one row cannot carry over into
    // the next.
    void init() { currentSession().navigator().resetForTesting(); }

    // Five pages in two languages and two sizes make 20 rows, named like "SplashPage fa 1280x800".
    void pagesInBothLanguages_data()
    {
        // Values are streamed in the order the columns are added, and QFETCH needs the same names
        // and types.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        const QList<std::pair<QString, QString>> pages = {
            {"SplashPage", "productName"},       {"UpdatePage", "updateText"},
            {"GuestWaitingPage", "guestWaitingText"}, {"GuestExpirePage", "guestExpiredText"},
            {"CheckPhonePage", "mobileField"},
        };
        for (const auto &[page, part] : pages)
            for (const char *language : {"fa", "en"})
                for (const QSize size : {QSize(1280, 800), QSize(800, 600)})
                    QTest::addRow("%s %s %dx%d", qPrintable(page), language, size.width(), size.height())
                        << page << part << QString::fromLatin1(language) << size;
    }
    // The part's centre must lie less than a quarter of the width from the middle: between 320 and
    // 960 in a 1280 window, between 200 and 600 in an 800 one.
    void pagesInBothLanguages()
    {
        QFETCH(QString, page);
        QFETCH(QString, part);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        RenderCheck rc;
        // The two-string arg() fills %1 and %2 in one pass, leaving %3 and %4 for the numbers, as
        // in "SplashPage_fa_1280x800.png".
        const QString png = RenderCheck::outputPath(QStringLiteral("%1_%2_%3x%4.png")
                                                        .arg(page, language)
                                                        .arg(size.width())
                                                        .arg(size.height()));
        QQuickItem *root = rc.render(page, size, language, true, png);
        QVERIFY2(root, qPrintable(rc.error()));
        QCOMPARE(root->size(), QSizeF(size));
        QQuickItem *item = rc.find(part);
        QVERIFY(item);
        QVERIFY(item->isVisible());
        // The page's main content stands in the middle of the window.
        QVERIFY(qAbs(RenderCheck::sceneCenter(item).x() - size.width() / 2.0) < size.width() / 4.0);
    }

    void signInPageFollowsTheDirection_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("fa dark") << "fa" << true << true;
        QTest::newRow("fa light") << "fa" << false << true;
        QTest::newRow("en dark") << "en" << true << false;
        QTest::newRow("en light") << "en" << false << false;
        QTest::newRow("ar dark") << "ar" << true << true;
    }
    void signInPageFollowsTheDirection()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        QFETCH(bool, rightToLeft);
        RenderCheck rc;
        const QSize size(1280, 800);
        // No picture path is passed here: the picture is saved further down, once the number is in
        // the field.
        QVERIFY2(rc.render("CheckPhonePage", size, language, dark), qPrintable(rc.error()));
        // A complete number shows the continue button at the field's end.
        QObject *state = rc.rootObject()->findChild<QObject *>(QStringLiteral("checkPhoneState"));
        QVERIFY(state);
        const QString number = QStringLiteral("09121234567");
        // The prefixes grow from "0" to all 11 digits. setProperty() returns false for an
        // undeclared property, so a renamed "mobile" fails here.
        for (int n = 1; n <= number.size(); ++n) // typed one digit at a time
            QVERIFY(state->setProperty("mobile", number.left(n)));
        QVERIFY2(rc.settle(), qPrintable(rc.error()));
        const QString png = RenderCheck::outputPath(
            QStringLiteral("CheckPhonePage_%1_%2.png").arg(language, dark ? "dark" : "light"));
        QVERIFY(rc.image().save(png));

        const qreal middle = size.width() / 2.0;
        // The underscore keeps this apart from the fetched language string.
        const qreal language_ = centerX(rc, "languageButton");
        const qreal field = centerX(rc, "mobileField");
        const qreal button = centerX(rc, "continueButton");
        QVERIFY(rc.find("continueButton")->isVisible());
        // The number was written to the state object, so this shows that it reached the field.
        QCOMPARE(rc.find("mobileField")->property("text").toString(), QStringLiteral("09121234567"));
        if (rightToLeft) {
            QVERIFY2(language_ > middle, qPrintable(QString::number(language_)));
            QVERIFY(button < field); // the field's end is on the left
        } else {
            QVERIFY2(language_ < middle, qPrintable(QString::number(language_)));
            QVERIFY(button > field);
        }
        // The palette: the page background follows the variant.
        const QColor corner = rc.image().pixelColor(size.width() / 2, size.height() - 4);
        // For this window the sample is the pixel at (640, 796), near the bottom edge. Lightness
        // runs from 0 to 255, and a value from 60 to 200 fails both variants.
        QVERIFY2(dark ? corner.lightness() < 60 : corner.lightness() > 200,
                 qPrintable(corner.name()));
    }

    void splashShowsItsContentAfterTheFade()
    {
        RenderCheck rc;
        QVERIFY2(rc.render("SplashPage", {1280, 800}, "en", true), qPrintable(rc.error()));
        QQuickItem *row = rc.find("versionRow");
        QVERIFY(row);
        // Checked before the fade is switched off; otherwise a row that was visible from the start
        // would pass too.
        QCOMPARE(row->opacity(), 0.0);
        QVERIFY(rc.rootObject()->setProperty("fade", false)); // what the 1-second timer does
        // Polls until the opacity is 1, for at most 5 seconds, so an animated change has time to
        // finish.
        QTRY_COMPARE_WITH_TIMEOUT(row->opacity(), 1.0, 5000);
        QVERIFY2(rc.settle(), qPrintable(rc.error()));
        QVERIFY(rc.image().save(RenderCheck::outputPath("SplashPage_en_faded_in.png")));
    }
};

// Supplies main() with the application object that windows need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestShellPages)
#include "tst_shell_pages.moc"
