// The client's one palette: both variants' colours and button styles, the
// stored choice between them, and the colour of each status tone the core
// hands the views.

#include "classes/storage_manager.h"
#include "constants/status_tone.h"
#include "toolkit/theme.h"
#include "toolkit/view_parts.h"
#include "support/new_start.h"
#include "support/test_dirs.h"
#include "services/session.h"

#include <QColor>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Drives the theme of a fresh session through both variants and checks the stored choice, the
// exact colours, the button and input styles and the contrast of text on its background. init()
// and cleanup() run around each data row as well as each plain test, so a variant set in one never
// reaches the next. Table-driven tests come in pairs: the _data slot fills the rows and the slot
// of the same name fetches them. Exact colours are compared as 0xAARRGGBB numbers, readability as
// a ratio from Theme::contrast().
class TestThemePalette : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedDataDir> m_dir;
    // Declared after the folder, so even without cleanup() it would be destroyed before it.
    std::unique_ptr<Session> m_session; // a new start for each test

    // Looked up from the current session at each call; the reference is good only until cleanup()
    // ends that session.
    Theme &theme() { return ViewParts::of(*m_session).theme(); }

private slots:
    void init()
    {
        // The order matters: the folder comes first, then the session, then its store, which the
        // tests read and write.
        m_dir = std::make_unique<ScopedDataDir>();
        m_session = newStart();
        m_session->store().init();
    }

    void cleanup()
    {
        // The reverse of init(): the session ends while its data folder still exists.
        m_session.reset();
        m_dir.reset();
    }

    void storedVariant_data()
    {
        // Only the exact text "false" chooses light. Another case, a trailing blank, "0" or no
        // entry at all gives dark, so a looser comparison would fail here.
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("dark");

        // With present false nothing is written, and the text in this row is not used.
        QTest::newRow("absent") << false << QString() << true;
        QTest::newRow("false") << true << "false" << false;
        QTest::newRow("False") << true << "False" << true;
        QTest::newRow("FALSE") << true << "FALSE" << true;
        QTest::newRow("false with blank") << true << "false " << true;
        QTest::newRow("true") << true << "true" << true;
        QTest::newRow("empty") << true << "" << true;
        QTest::newRow("0") << true << "0" << true;
    }
    void storedVariant()
    {
        QFETCH(bool, present);
        QFETCH(QString, stored);
        QFETCH(bool, dark);
        if (present)
            QVERIFY(m_session->store().writeString("isDark", stored));
        // The same answer is asked for twice: from the static reader, then from the theme itself.
        // The store is written before either, because the theme takes its variant from there when
        // it starts.
        QCOMPARE(Theme::storedDark(m_session->store()), dark);
        QCOMPARE(theme().isDark(), dark); // the theme starts on the stored variant
    }

    void palette_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<quint32>("dialogBackground");
        QTest::addColumn<quint32>("buildingBackground");
        QTest::addColumn<quint32>("textColor");
        QTest::addColumn<quint32>("textColor36");
        QTest::addColumn<quint32>("appBarColor");
        QTest::addColumn<quint32>("flowMenuColor");

        // The first byte is the alpha: 0x36ffffff is white at 54 of 255, about 21%, and 0xc0151515
        // a near-black at 192 of 255, about 75%. A colour that loses its alpha fails even when its
        // red, green and blue are right.
        QTest::newRow("dark") << true << 0xff1d1d1du << 0xff171717u << 0xfff5f5f5u << 0x36ffffffu << 0xff202020u
                              << 0xff252525u;
        QTest::newRow("light") << false << 0xffe8e8e8u << 0xfff4f4f2u << 0xc0151515u << 0x36171717u << 0xffe8e8e8u
                               << 0xffd3d3d3u;
    }
    void palette()
    {
        QFETCH(bool, dark);
        Theme &t = theme();
        // Starting from the opposite variant makes the next setDark() a real change, whichever
        // variant the session began with. The spy is created after this call, so its signal is not
        // counted.
        t.setDark(!dark);
        QSignalSpy changed(&t, &Theme::paletteChanged);
        t.setDark(dark);
        QCOMPARE(changed.count(), 1);
        t.setDark(dark); // the same variant again: no change
        QCOMPARE(changed.count(), 1);
        QCOMPARE(t.isDark(), dark);
        // QTEST compares with the named column of the current row, so the name must match one
        // added in palette_data().
        QTEST(t.dialogBackground().rgba(), "dialogBackground");
        QTEST(t.buildingBackground().rgba(), "buildingBackground");
        QTEST(t.textColor().rgba(), "textColor");
        QTEST(t.textColor36().rgba(), "textColor36");
        QTEST(t.appBarColor().rgba(), "appBarColor");
        QTEST(t.flowMenuColor().rgba(), "flowMenuColor");
        QCOMPARE(t.onSurface(), t.textColor());
        // Secondary text is its own, readable colour (the table below), not the faint one.
        QVERIFY(t.muted() != t.textColor36());
        // Two names for one colour, like onSurface and textColor above: changing only one of a
        // pair fails here.
        QCOMPARE(t.surface(), t.flowMenuColor());
        // A conversation's date shows on its raised card in both variants.
        QVERIFY(qAbs(t.messageDate().lightness() - t.surfaceRaised().lightness()) > 100);
    }

    void buttonStyles_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("style");
        QTest::addColumn<quint32>("background");
        QTest::addColumn<quint32>("textColor");
        QTest::addColumn<int>("padding");
        QTest::addColumn<bool>("border");

        // The same values as textColor in palette_data(); a new text colour has to be entered in
        // both tables.
        const quint32 darkText = 0xfff5f5f5u;
        const quint32 lightText = 0xc0151515u;
        QTest::newRow("simple dark") << true << "simple" << 0xe8212121u << darkText << 10 << false;
        QTest::newRow("simple light") << false << "simple" << 0xdce2e2e2u << lightText << 10 << false;
        QTest::newRow("zero padding dark") << true << "zeroPadding" << 0xc1242424u << darkText << 0 << false;
        QTest::newRow("zero padding light") << false << "zeroPadding" << 0x9ad8d8d8u << lightText << 0 << false;
        // The one style with a border. Like zeroPadding it has no padding, while the others have
        // 10.
        QTest::newRow("group dark") << true << "group" << 0xff3f51b5u << darkText << 0 << true;
        QTest::newRow("group light") << false << "group" << 0x42000000u << lightText << 0 << true;
        // Accent and delete keep their fill and white label in both variants.
        QTest::newRow("accent dark") << true << "accent" << 0xfff44336u << 0xffffffffu << 10 << false;
        QTest::newRow("accent light") << false << "accent" << 0xfff44336u << 0xffffffffu << 10 << false;
        QTest::newRow("delete dark") << true << "delete" << 0xffff5252u << 0xffffffffu << 10 << false;
        QTest::newRow("delete light") << false << "delete" << 0xffff5252u << 0xffffffffu << 10 << false;
        // Info shares its backgrounds with simple (0xe8212121 dark, 0xdce2e2e2 light) and differs
        // in its text colour alone.
        QTest::newRow("info dark") << true << "info" << 0xe8212121u << 0xff448affu << 10 << false;
        QTest::newRow("info light") << false << "info" << 0xdce2e2e2u << 0xff448affu << 10 << false;
    }
    void buttonStyles()
    {
        QFETCH(bool, dark);
        QFETCH(QString, style);
        Theme &t = theme();
        t.setDark(dark);
        // Built after setDark(), since each map carries the colours of the variant in force when
        // it is asked for.
        const QHash<QString, QVariantMap> styles = {
            {"simple", t.simpleButtonStyle()}, {"zeroPadding", t.zeroPaddingButtonStyle()},
            {"group", t.groupButtonStyle()},   {"accent", t.accentButtonStyle()},
            {"delete", t.deleteButtonStyle()}, {"info", t.infoButtonStyle()},
        };
        const QVariantMap s = styles.value(style);
        // A key missing from the map gives an invalid QColor, which reads as opaque black,
        // 0xff000000. That matches neither border value expected below, so a missing borderColor
        // is noticed.
        const auto argb = [&s](const char *key) { return s.value(key).value<QColor>().rgba(); };
        QTEST(argb("background"), "background");
        // Each style also carries a colour under a key for its variant, and background has to
        // equal the one in force: backgroundDark for "simple dark", for example.
        QCOMPARE(argb(dark ? "backgroundDark" : "backgroundLight"), argb("background"));
        QTEST(argb("textColor"), "textColor");
        QTEST(s.value("padding").toInt(), "padding");
        QTEST(s.value("hasBorder").toBool(), "border");
        // Opaque white with a border; without one the colour is still present, as fully
        // transparent 0.
        QCOMPARE(argb("borderColor"), s.value("hasBorder").toBool() ? 0xffffffffu : 0u);
        QCOMPARE(s.value("radius").toInt(), 10);
    }

    void simpleInputTextStyle()
    {
        const QVariantMap style = theme().simpleInputTextStyle(QStringLiteral("نام"));
        QCOMPARE(style.value("hintText").toString(), QStringLiteral("نام"));
        QCOMPARE(style.value("radius").toInt(), 15);
        // Black at alpha 0x8a, 138 of 255 or about 54%. Only the starting variant is checked.
        QCOMPARE(style.value("outlineColor").value<QColor>().rgba(), 0x8a000000u);
    }

    // Every text role against every surface it is drawn on, in both
    // variants, at 4.5:1: the label on the accent and status fills too.
    void textContrast_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("surface");
        QTest::addColumn<double>("least");
        const QStringList surfaces = {"dialogBackground", "buildingBackground", "appBarColor", "flowMenuColor",
                                      "surfaceRaised"};
        // The accent and status colours are held to the ratio as text on these three only, not on
        // flowMenuColor or surfaceRaised.
        const QStringList pages = {"dialogBackground", "buildingBackground", "appBarColor"};
        // Each entry crosses all its texts with all its surfaces: 15 + 12 + 1 + 4 + 1 + 4 = 37
        // rows for a variant, 74 for both. The names are looked up as properties of the theme, so
        // they must be spelled as it declares them.
        const QList<std::pair<QStringList, QStringList>> pairs = {
            {{"textColor", "onSurface", "muted"}, surfaces},
            {{"accent", "danger", "warning", "success"}, pages},
            {{"messageDate"}, {"surfaceRaised"}},
            {{"onMessage", "messageLink"}, {"ownMessage", "otherMessage"}},
            {{"onScrim"}, {"scrim"}},
            {{"onAccent"}, {"accent", "danger", "success", "warning"}},
        };
        for (const bool dark : {true, false})
            for (const auto &[texts, on] : pairs)
                for (const QString &text : texts)
                    for (const QString &surface : on)
                        QTest::addRow("%s %s on %s", dark ? "dark" : "light", qPrintable(text), qPrintable(surface))
                            << dark << text << surface << 4.5;
        // Light: the tooltip's words, and a value's figures in its tone (or
        // unlit) on a tile ("tone N": the tone's value colour).
        QTest::newRow("light onTooltip on tooltip") << false << "onTooltip" << "tooltip" << 4.5;
        // The loop relies on Idle being the first tone and Stopped the last; a tone added after
        // Stopped would not be walked.
        for (int tone = int(StatusTone::Idle); tone <= int(StatusTone::Stopped); ++tone)
            QTest::addRow("light tone %d on tile", tone) << false << QStringLiteral("tone %1").arg(tone) << "tile" << 4.5;
        QTest::newRow("light unlit value on tile") << false << "unlit value" << "tile" << 4.5;
    }
    void textContrast()
    {
        QFETCH(bool, dark);
        QFETCH(QString, text);
        QFETCH(QString, surface);
        QFETCH(double, least);
        Theme &t = theme();
        t.setDark(dark);
        // Three kinds of text name: "tone 3" drops its first five characters and asks for tone 3,
        // "unlit value" takes the off colour as shown on a tile, and any other is a property name.
        const QColor fg = text.startsWith(QLatin1String("tone ")) ? t.toneText(text.mid(5).toInt())
                          : text == QLatin1String("unlit value")  ? t.valueOnTile(t.off())
                                                                   : t.property(qPrintable(text)).value<QColor>();
        QColor bg = t.property(qPrintable(surface)).value<QColor>();
        // A misspelt property name gives an invalid colour and stops here, before a ratio is
        // worked out from it.
        QVERIFY(fg.isValid() && bg.isValid());
        // A see-through surface (the scrim) over the lightest page under it.
        if (bg.alpha() < 255)
            bg = QColor::fromRgbF(bg.redF() * bg.alphaF() + (1 - bg.alphaF()), bg.greenF() * bg.alphaF() + (1 - bg.alphaF()),
                                  bg.blueF() * bg.alphaF() + (1 - bg.alphaF()));
        // bg is opaque by now. A see-through one was laid over white, each channel becoming c * a
        // + (1 - a): black at alpha 0.6 ends at 0.4.
        const double ratio = Theme::contrast(fg, bg);
        // The message rounds to two decimals, so a ratio of 4.496 fails although it prints as
        // 4.50:1.
        QVERIFY2(ratio >= least, qPrintable(QStringLiteral("%1:1").arg(ratio, 0, 'f', 2)));
    }

    // A fill the same in both variants (the program bands) takes the label
    // that reads on it.
    void textOnFills()
    {
        Theme &t = theme();
        for (const bool dark : {true, false}) {
            t.setDark(dark);
            // The list is built after setDark(), so each fill belongs to the variant under test.
            // darker(220) divides the colour's HSV value by 2.2, for example 220 to 100.
            for (const QColor &fill : {t.programRepeatBand(), t.programIfBand(), t.programConditionsBand(),
                                       t.programThenBand(), t.danger().darker(220)})
                QVERIFY2(Theme::contrast(t.onFill(fill), fill) >= 4.5, qPrintable(fill.name()));
        }
    }

    // Words and symbols on a region's own colour (its action bar in the
    // light variant): whatever colour the building gave it.
    void onFillOnAnyColour()
    {
        theme().setDark(false);
        // 24 hues by 7 lightness steps, 168 fills. Lightness 0 and 255 are black and white at any
        // hue; the steps between include the middle tones, where neither a dark nor a light label
        // has much room.
        for (int hue = 0; hue < 360; hue += 15)
            for (const int lightness : {0, 40, 90, 128, 170, 215, 255}) {
                const QColor fill = QColor::fromHsl(hue, 200, lightness);
                QVERIFY2(Theme::contrast(theme().onFill(fill), fill) >= 4.5, qPrintable(fill.name()));
            }
    }

    // The text over a status tone reads on every tone, in both variants.
    void textOnTones()
    {
        for (const bool dark : {true, false}) {
            theme().setDark(dark);
            for (int tone = int(StatusTone::Idle); tone <= int(StatusTone::Stopped); ++tone)
                QVERIFY2(Theme::contrast(theme().onToneOf(tone), theme().tone(tone)) >= 4.5,
                         qPrintable(QString::number(tone)));
        }
    }

    // The tones keep their colours in both variants.
    void tones_data()
    {
        // No column for the variant: tones() checks each row in both.
        QTest::addColumn<int>("tone");
        QTest::addColumn<quint32>("colour");
        QTest::newRow("idle") << int(StatusTone::Idle) << 0xff9e9e9eu;
        QTest::newRow("pending") << int(StatusTone::Pending) << 0xff673ab7u;
        QTest::newRow("good") << int(StatusTone::Good) << 0xff4caf50u;
        QTest::newRow("busy") << int(StatusTone::Busy) << 0xffffeb3bu;
        QTest::newRow("fault") << int(StatusTone::Fault) << 0xfff44336u;
        QTest::newRow("stopped") << int(StatusTone::Stopped) << 0xffff5252u;
    }
    void tones()
    {
        QFETCH(int, tone);
        for (const bool dark : {true, false}) {
            theme().setDark(dark);
            QTEST(theme().tone(tone).rgba(), "colour");
        }
    }

    // The tunable-white scale shows the light's colours in either variant.
    void lightScale()
    {
        for (const bool dark : {true, false}) {
            theme().setDark(dark);
            QCOMPARE(theme().coolLight().rgba(), 0xff81d4fau);
            QCOMPARE(theme().neutralLight().rgba(), 0xffffffffu);
            QCOMPARE(theme().warmLight().rgba(), 0xffff9800u);
        }
    }

    // A number that is no tone (no building shown yet) has no colour.
    void unknownToneHasNoColour()
    {
        // One number below the range and one just past it. The result must be an invalid colour,
        // not black, so that a view can tell it from a real one.
        QVERIFY(!theme().tone(-1).isValid());
        QVERIFY(!theme().tone(int(StatusTone::Stopped) + 1).isValid());
    }
};

// Supplies main(). The moc file is included after it because the Q_OBJECT class is defined in this
// source file, not in a header.
QTEST_MAIN(TestThemePalette)
#include "tst_theme_palette.moc"
