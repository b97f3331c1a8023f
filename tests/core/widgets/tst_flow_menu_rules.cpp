// The quick-access bar's and the main menu's entries by the user's rights,
// and their sizes by window.

#include "widgets/flow_menu_rules.h"

#include <QStringList>
#include <QTest>

using namespace FlowMenuRules;

namespace {
// Joins the entry names in the order given, so one string comparison checks both which entries are
// present and their order.
QString names(const std::vector<Entry> &entries)
{
    QStringList out;
    for (const Entry e : entries)
        out << entryName(e);
    return out.join(QLatin1Char(' '));
}

// Rights from letters: c scenes, p programs, a alarm, s settings, g guests,
// l logs, m music, v voltage manager, t thermostat, r remotes.
Rights rightsFrom(const QString &letters)
{
    // Each right is set from its own letter, so the order of the letters does not matter and an
    // empty text switches every listed right off.
    Rights r;
    r.scenario = letters.contains(QLatin1Char('c'));
    r.smartScenario = letters.contains(QLatin1Char('p'));
    r.security = letters.contains(QLatin1Char('a'));
    r.settings = letters.contains(QLatin1Char('s'));
    r.guest = letters.contains(QLatin1Char('g'));
    r.logs = letters.contains(QLatin1Char('l'));
    r.music = letters.contains(QLatin1Char('m'));
    r.power = letters.contains(QLatin1Char('v'));
    r.thermostat = letters.contains(QLatin1Char('t'));
    r.remotes = letters.contains(QLatin1Char('r'));
    return r;
}
} // namespace

// Checks the entry lists and the size rules without a window: rights come as letters, expected
// entries as a line of names, and sizes as plain numbers. A change to the order of the entries
// fails here just as a missing entry does.
class TestFlowMenuRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entries_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("menu");
        // The two lists order some entries differently: the bar puts scenarios before programs,
        // the menu programs before scenarios. Guest, logs, remotes, powerManager and tempHum are
        // found in the menu only.
        QTest::newRow("every right")
            << "cpasglmvtr" << "menu scenarios programs security music settings"
            << "devices programs scenarios security music powerManager tempHum settings guest logs remotes";
        // Without any right, the bar still holds "menu" and the menu still holds "devices";
        // neither depends on a letter.
        QTest::newRow("nothing") << "" << "menu" << "devices";
        QTest::newRow("settings only (a plain user)") << "s" << "menu settings" << "devices settings";
        QTest::newRow("no music player") << "cpas" << "menu scenarios programs security settings"
                                         << "devices programs scenarios security settings";
        QTest::newRow("panel without settings") << "c" << "menu scenarios" << "devices scenarios";
        QTest::newRow("menu-only kinds") << "vtr" << "menu" << "devices powerManager tempHum remotes";
        QTest::newRow("administrator, not by role") << "cpsg" << "menu scenarios programs settings"
                                                    << "devices programs scenarios settings guest";
        QTest::newRow("logs by role") << "sl" << "menu settings" << "devices settings logs";
    }
    void entries()
    {
        QFETCH(QString, rights);
        QFETCH(QString, bar);
        QFETCH(QString, menu);
        const Rights r = rightsFrom(rights);
        QCOMPARE(names(barEntries(r)), bar);
        QCOMPARE(names(menuEntries(r)), menu);
        // With the second argument true the bar is empty whatever the rights are, so even "menu"
        // goes.
        QCOMPARE(names(barEntries(r, true)), QString()); // recording a scene
    }

    void barSize_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QSizeF>("size");
        // A button is a square of at most 70, and the bar's long side is shared among the buttons:
        // six need 6 x 70 = 420, which just fits here.
        QTest::newRow("six fit, portrait") << 6 << true << QSizeF(420, 800) << QSizeF(420, 70);
        QTest::newRow("six, wide portrait") << 6 << true << QSizeF(1000, 1200) << QSizeF(420, 70);
        // Too narrow for full buttons: each side becomes 280 / 6, about 46.67, and the bar's
        // thickness shrinks with it so the buttons stay square.
        QTest::newRow("six in 280 px") << 6 << true << QSizeF(280, 600) << QSizeF(280, 280.0 / 6);
        QTest::newRow("five, no music") << 5 << true << QSizeF(1000, 1200) << QSizeF(350, 70);
        QTest::newRow("six fit, landscape") << 6 << false << QSizeF(1200, 800) << QSizeF(70, 420);
        // In landscape the bar stands upright, so the window's height is what limits it: 300 / 6 =
        // 50 for each button.
        QTest::newRow("six in 300 px high") << 6 << false << QSizeF(800, 300) << QSizeF(50, 300);
        QTest::newRow("one") << 1 << true << QSizeF(50, 100) << QSizeF(50, 50);
        // No buttons must give an empty size and not a division by zero.
        QTest::newRow("none") << 0 << true << QSizeF(500, 500) << QSizeF(0, 0);
    }
    void barSize()
    {
        QFETCH(int, buttons);
        QFETCH(bool, portrait);
        QFETCH(QSizeF, window);
        QFETCH(QSizeF, size);
        // The namespace has to be written out: inside this class the plain name finds the test
        // slot barSize() first, in spite of the using directive.
        const QSizeF got = FlowMenuRules::barSize(buttons, portrait, window.width(), window.height());
        // Sides such as 280 / 6 have no exact binary form, so a small difference is allowed; on
        // failure the size obtained is printed.
        QVERIFY2(qAbs(got.width() - size.width()) < 1e-9 && qAbs(got.height() - size.height()) < 1e-9,
                 qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
    }

    void menuDialogSize_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QSizeF>("size");
        // The figures fit a width of 90% of the window up to 600, and a height of 80% up to 800 in
        // portrait or 600 in landscape. Here 900 is cut to 600, while 0.8 x 900 = 720 stays under
        // the portrait limit.
        QTest::newRow("portrait 1000 x 900") << true << QSizeF(1000, 900) << QSizeF(600, 720);
        QTest::newRow("landscape 1600 x 900") << false << QSizeF(1600, 900) << QSizeF(600, 600);
        QTest::newRow("portrait, tall") << true << QSizeF(1000, 1200) << QSizeF(600, 800);
        // Both limits are out of reach: 0.9 x 500 = 450 and 0.8 x 400 = 320.
        QTest::newRow("small window") << false << QSizeF(500, 400) << QSizeF(450, 320);
    }
    void menuDialogSize()
    {
        QFETCH(bool, portrait);
        QFETCH(QSizeF, window);
        QFETCH(QSizeF, size);
        QCOMPARE(FlowMenuRules::menuDialogSize(portrait, window.width(), window.height()), size);
    }
};

QTEST_GUILESS_MAIN(TestFlowMenuRules)
#include "tst_flow_menu_rules.moc"
