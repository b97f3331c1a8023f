/*
 * Checks how ThemeManager turns the stored isDark text into a dark or light theme, and which
 * colours and button styles each variant carries. QtTest runs init() before each data row and
 * cleanup() after it, so every row starts with a new session, data directory and store. The tests
 * build a ThemeManager on that store, then either read the variant its constructor chose or switch
 * it with initTheme(). Expected values sit in the _data slots and are looked up by column name.
 */
#include "classes/storage_manager.h"
#include "classes/theme_manager.h"
#include "support/test_dirs.h"
#include "support/new_start.h"

#include <QTest>

#include <memory>

class TestThemeManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void storedVariant_data();
    void storedVariant();
    void palette_data();
    void palette();
    void buttonStyles_data();
    void buttonStyles();
    void initThemeDefaultsToDark();
    void simpleInputTextStyle();

private:
    std::unique_ptr<Session> m_session; // a new start for each test
    // Declared after m_session, so it is destroyed first by default too, the same order cleanup()
    // uses.
    std::unique_ptr<ScopedDataDir> m_dir;
};

void TestThemeManager::init()
{
    m_session = newStart();
    m_dir = std::make_unique<ScopedDataDir>();
    // Comes last so that the store is initialised while the ScopedDataDir already exists.
    m_session->store().init();
}

void TestThemeManager::cleanup()
{
    // QtTest keeps one test object for the whole run, so both members are released by hand here,
    // in reverse order of init().
    m_dir.reset();
    m_session.reset();
}

void TestThemeManager::storedVariant_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("dark");

    QTest::newRow("absent") << false << QString() << true;
    QTest::newRow("false") << true << "false" << false;
    // Only the exact text "false" selects light. Case and trailing blanks count, so "False" and
    // "false " end up dark, just like an absent key.
    QTest::newRow("False") << true << "False" << true;
    QTest::newRow("FALSE") << true << "FALSE" << true;
    QTest::newRow("false with blank") << true << "false " << true;
    QTest::newRow("true") << true << "true" << true;
    QTest::newRow("empty") << true << "" << true;
    QTest::newRow("0") << true << "0" << true;
}

void TestThemeManager::storedVariant()
{
    QFETCH(bool, present);
    QFETCH(QString, stored);
    QFETCH(bool, dark);
    // The write has to come before loadTheme() and the constructor, since both read the store. The
    // absent row skips it and leaves the key unset.
    if (present)
        QVERIFY(m_session->store().writeString("isDark", stored));

    QCOMPARE(ThemeManager::loadTheme(m_session->store()), dark);

    // The constructor ends on the stored variant, fully built.
    const ThemeManager theme(m_session->store());
    QCOMPARE(theme.isDark, dark);
    // A reference built by explicit choice. If the constructor set isDark but left colours or
    // styles from the other variant, the comparisons below would catch it.
    ThemeManager expected(m_session->store());
    expected.initTheme(dark);
    QCOMPARE(theme.dialogBackground, expected.dialogBackground);
    QCOMPARE(theme.textColor, expected.textColor);
    QCOMPARE(theme.simpleButtonStyle, expected.simpleButtonStyle);
    QCOMPARE(theme.groupButtonStyle, expected.groupButtonStyle);
}

void TestThemeManager::palette_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<quint32>("dialogBackground");
    QTest::addColumn<quint32>("buildingBackground");
    QTest::addColumn<quint32>("textColor");
    QTest::addColumn<quint32>("textColor36");
    QTest::addColumn<quint32>("appBarColor");
    QTest::addColumn<quint32>("flowMenuColor");

    // The u suffix matters: 0x36ffffff without it is an int, and QtTest rejects a row value whose
    // type differs from the column's quint32.
    QTest::newRow("dark") << true << 0xff1d1d1du << 0xff171717u << 0xfff5f5f5u << 0x36ffffffu
                          << 0xff202020u << 0xff252525u;
    QTest::newRow("light") << false << 0xffe8e8e8u << 0xfff4f4f2u << 0xc0151515u << 0x36171717u
                           << 0xffe8e8e8u << 0xffd3d3d3u;
}

void TestThemeManager::palette()
{
    QFETCH(bool, dark);
    // Nothing is stored here, so the constructor picks dark. The light row therefore also proves
    // that initTheme(false) replaces the dark colours.
    ThemeManager theme(m_session->store());
    theme.initTheme(dark);
    QCOMPARE(theme.isDark, dark);
    QTEST(theme.dialogBackground, "dialogBackground");
    QTEST(theme.buildingBackground, "buildingBackground");
    QTEST(theme.textColor, "textColor");
    QTEST(theme.textColor36, "textColor36");
    QTEST(theme.appBarColor, "appBarColor");
    QTEST(theme.flowMenuColor, "flowMenuColor");
}

void TestThemeManager::buttonStyles_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("style");
    QTest::addColumn<quint32>("background");
    QTest::addColumn<quint32>("textColor");
    QTest::addColumn<int>("padding");
    QTest::addColumn<bool>("border");

    // The same values as textColor in palette_data(); the simple, zeroPadding and group styles
    // take their text colour from the theme.
    const quint32 darkText = 0xfff5f5f5u;
    const quint32 lightText = 0xc0151515u;
    QTest::newRow("simple dark") << true << "simple" << 0xe8212121u << darkText << 10 << false;
    QTest::newRow("simple light") << false << "simple" << 0xdce2e2e2u << lightText << 10 << false;
    QTest::newRow("zero padding dark") << true << "zeroPadding" << 0xc1242424u << darkText << 0 << false;
    QTest::newRow("zero padding light") << false << "zeroPadding" << 0x9ad8d8d8u << lightText << 0 << false;
    QTest::newRow("group dark") << true << "group" << 0xff3f51b5u << darkText << 0 << true;
    QTest::newRow("group light") << false << "group" << 0x42000000u << lightText << 0 << true;
    // Accent and delete keep one background and one text colour in both variants, while info
    // shares the backgrounds of simple and differs in its text.
    QTest::newRow("accent dark") << true << "accent" << 0xfff44336u << 0xffffffffu << 10 << false;
    QTest::newRow("accent light") << false << "accent" << 0xfff44336u << 0xffffffffu << 10 << false;
    QTest::newRow("delete dark") << true << "delete" << 0xffff5252u << 0xffffffffu << 10 << false;
    QTest::newRow("delete light") << false << "delete" << 0xffff5252u << 0xffffffffu << 10 << false;
    QTest::newRow("info dark") << true << "info" << 0xe8212121u << 0xff448affu << 10 << false;
    QTest::newRow("info light") << false << "info" << 0xdce2e2e2u << 0xff448affu << 10 << false;
}

void TestThemeManager::buttonStyles()
{
    QFETCH(bool, dark);
    QFETCH(QString, style);
    ThemeManager theme(m_session->store());
    theme.initTheme(dark);
    // Maps the row's style name to the member itself, without copying. The pointers hold because
    // theme lives until the end of the function.
    const QHash<QString, const ButtonStyle *> styles = {
        {"simple", &theme.simpleButtonStyle},     {"zeroPadding", &theme.zeroPaddingButtonStyle},
        {"group", &theme.groupButtonStyle},       {"accent", &theme.accentButtonStyle},
        {"delete", &theme.deleteButtonStyle},     {"info", &theme.infoButtonStyle},
    };
    // value() gives a null pointer for an unknown key, so each style name used in
    // buttonStyles_data() needs an entry in the table above.
    const ButtonStyle &s = *styles.value(style);
    QTEST(s.background, "background");
    // The active background must equal the field for its variant: for "simple light",
    // backgroundLight and background are both 0xdce2e2e2.
    QCOMPARE(dark ? s.backgroundDark : s.backgroundLight, s.background);
    QTEST(s.textColor, "textColor");
    QTEST(s.padding, "padding");
    QTEST(s.hasBorder, "border");
    // Border colour is compared just for the group rows, the ones that expect a border.
    if (s.hasBorder)
        QCOMPARE(s.borderColor, MaterialColors::white);
    QCOMPARE(s.radius, 10);
}

void TestThemeManager::initThemeDefaultsToDark()
{
    QVERIFY(m_session->store().writeString("isDark", "false"));
    ThemeManager theme(m_session->store());
    QVERIFY(!theme.isDark);
    // Without an argument the call goes dark and doesn't consult the store, which still holds
    // "false".
    theme.initTheme();
    QVERIFY(theme.isDark);
    QCOMPARE(theme.buildingBackground, 0xff171717u);
}

void TestThemeManager::simpleInputTextStyle()
{
    const ThemeManager theme(m_session->store());
    // Non-Latin text shows that the hint comes through unchanged.
    const InputTextStyle style = theme.simpleInputTextStyle(QStringLiteral("نام"));
    QCOMPARE(style.hintText, QStringLiteral("نام"));
    QCOMPARE(style.radius, 15);
    QCOMPARE(style.outlineColor, 0x8a000000u);
}

QTEST_GUILESS_MAIN(TestThemeManager)
#include "tst_theme_manager.moc"
