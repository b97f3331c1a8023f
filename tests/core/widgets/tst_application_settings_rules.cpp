// The application settings dialog's rules: the show-logout value as stored
// ("true"/"false", anything else counts as true) and its switch, and the
// language choice: "locale" written first, then the views switched, then the
// light theme made for the new language; a code without texts changes nothing.

#include "classes/app_localizations.h"
#include "classes/storage_manager.h"
#include "constants/locales.h"
#include "support/test_dirs.h"
#include "widgets/application_settings_rules.h"
#include "support/new_start.h"

#include <QTest>

#include <memory>

// Tests the settings rules through the store of a fresh session, checking both what a call returns
// and what it leaves stored, since later calls read the stored text. The tables pair an input with
// the expected result, and the language test also records what the store held at the moment its
// callback ran.
class TestApplicationSettingsRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showLogout_data();
    void showLogout();
    void toggleTwice();
    void chooseLanguage_data();
    void chooseLanguage();
    void unknownLanguageChangesNothing();

private:
    std::unique_ptr<Session> m_session; // a new start for each test
    std::unique_ptr<ScopedDataDir> m_dir;
};

void TestApplicationSettingsRules::init()
{
    m_session = newStart();
    m_dir = std::make_unique<ScopedDataDir>();
}

// Releases in the reverse order of init(), so the data directory goes while the session still
// exists.
void TestApplicationSettingsRules::cleanup()
{
    m_dir.reset();
    m_session.reset();
}

void TestApplicationSettingsRules::showLogout_data()
{
    // The dash is a marker for this table only and is not written to the store; it keeps a missing
    // key apart from the stored empty string of the last row.
    QTest::addColumn<QString>("stored"); // "-": no key
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("afterToggle");
    QTest::newRow("missing") << "-" << true << "false";
    QTest::newRow("true") << "true" << true << "false";
    QTest::newRow("false") << "false" << false << "true";
    QTest::newRow("other text") << "yes" << true << "false";
    // The comparison is case-sensitive: only the exact text "false" switches the value off.
    QTest::newRow("False is not false") << "False" << true << "false";
    QTest::newRow("empty") << "" << true << "false";
}

void TestApplicationSettingsRules::showLogout()
{
    QFETCH(QString, stored);
    QFETCH(bool, value);
    QFETCH(QString, afterToggle);
    if (stored != QLatin1String("-"))
        m_session->store().writeString(QStringLiteral("showLogout"), stored);
    QCOMPARE(ApplicationSettingsRules::showLogout(m_session->store()), value);
    // The switch returns the new value, not the old one.
    QCOMPARE(ApplicationSettingsRules::toggleShowLogout(m_session->store()), !value);
    // Odd text is normalised on the first switch: "yes" counts as true, so "false" is written.
    QCOMPARE(m_session->store().readString(QStringLiteral("showLogout")), afterToggle);
    QCOMPARE(ApplicationSettingsRules::showLogout(m_session->store()), !value);
}

void TestApplicationSettingsRules::toggleTwice()
{
    // Starts with no key stored. Switching back writes "true" and does not remove the key.
    QVERIFY(ApplicationSettingsRules::showLogout(m_session->store()));
    QVERIFY(!ApplicationSettingsRules::toggleShowLogout(m_session->store()));
    QCOMPARE(m_session->store().readString(QStringLiteral("showLogout")), QStringLiteral("false"));
    QVERIFY(ApplicationSettingsRules::toggleShowLogout(m_session->store()));
    QCOMPARE(m_session->store().readString(QStringLiteral("showLogout")), QStringLiteral("true"));
}

void TestApplicationSettingsRules::chooseLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("font");
    QTest::newRow("English") << "en" << "en" << "IranYekanEnglish";
    QTest::newRow("Persian") << "fa" << "fa" << "IranYekan";
    QTest::newRow("Arabic") << "ar" << "ar" << "IranYekan";
    // A full locale name is reduced to its language before it is stored, so "en_US" becomes "en".
    QTest::newRow("locale name") << "en_US" << "en" << "IranYekanEnglish";
}

void TestApplicationSettingsRules::chooseLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, stored);
    QFETCH(QString, font);
    QStringList steps;
    const bool chosen = ApplicationSettingsRules::chooseLanguage(m_session->store(), code, [&](const QString &c) {
        // The views switch after "locale" has been written.
        steps << m_session->store().readString(QStringLiteral("locale")) + "|" + c;
        return true;
    });
    QVERIFY(chosen);
    // A list of exactly one entry also proves that the callback ran once.
    QCOMPARE(steps, QStringList{stored + "|" + stored});
    QCOMPARE(m_session->store().readString(QStringLiteral("locale")), stored);
    const themes::ToolkitTheme theme = ApplicationSettingsRules::installedLightTheme(m_session->store());
    QCOMPARE(theme.brightness, themes::Brightness::light);
    // The font follows the language: English has its own, while Persian and Arabic share one.
    QCOMPARE(theme.fontFamily, font);
    // The choice is what the next start reads.
    QCOMPARE(AppLocalizations::code(getDefaultLocale(m_session->store())), stored);
}

void TestApplicationSettingsRules::unknownLanguageChangesNothing()
{
    // A known value is stored first, so that an unwanted write would show.
    m_session->store().writeString(QStringLiteral("locale"), QStringLiteral("fa"));
    int switched = 0;
    QVERIFY(!ApplicationSettingsRules::chooseLanguage(m_session->store(), QStringLiteral("de"), [&](const QString &) {
        ++switched;
        return true;
    }));
    // The callback would return true, so a count of zero shows that the refusal comes before the
    // views are asked.
    QCOMPARE(switched, 0);
    QCOMPARE(m_session->store().readString(QStringLiteral("locale")), QStringLiteral("fa"));
}

QTEST_GUILESS_MAIN(TestApplicationSettingsRules)
#include "tst_application_settings_rules.moc"
