/*
 * Checks how a language is chosen and what then follows from it: the texts of the table, the font
 * of the theme and the codes that name a language. The lookups in AppLocalizations are static and
 * take the language as an argument, while a session holds a current language and a store with the
 * saved "locale". Tests of the start write that entry first and then read the language and theme
 * back from the same store. Session, data directory and store are set up anew for each test and
 * each data row, so no saved locale carries over.
 */
#include "classes/app_localizations.h"
#include "classes/storage_manager.h"
#include "constants/locales.h"
#include "constants/themes.h"
#include "support/test_dirs.h"
#include "support/new_start.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>
#include "support/test_session.h"

class TestAppLocalizations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void texts_data();
    void texts();
    void currentLanguage();
    void unknownKeyAnswersItselfAndWarnsOnce();
    void tableIsWellFormed();
    void codes_data();
    void codes();
    void defaultLocale_data();
    void defaultLocale();
    void fontFamily_data();
    void fontFamily();
    void supportedLocales();

private:
    std::unique_ptr<Session> m_session; // a new start for each test
    std::unique_ptr<ScopedDataDir> m_dir;
};

void TestAppLocalizations::init()
{
    m_session = newStart();
    m_dir = std::make_unique<ScopedDataDir>();
    // The store is initialised last, once both the session and its scoped directory exist;
    // cleanup() takes the two down in the opposite order.
    m_session->store().init();
}

void TestAppLocalizations::cleanup()
{
    m_dir.reset();
    m_session.reset();
}

// Pins exact texts, fallbacks included. The language travels as an int and is cast back in
// texts().
void TestAppLocalizations::texts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");

    const int fa = int(Language::fa), en = int(Language::en), ar = int(Language::ar);
    QTest::newRow("call fa") << "call" << fa << "تماس";
    QTest::newRow("call en") << "call" << en << "Call";
    QTest::newRow("call ar") << "call" << ar << "نداء";
    QTest::newRow("key fa") << "key" << fa << "کلید";
    QTest::newRow("key en") << "key" << en << "Key";
    QTest::newRow("key ar") << "key" << ar << "مفتاح";
    QTest::newRow("name fa") << "name" << fa << "نام";
    QTest::newRow("name en") << "name" << en << "name";
    // A key without Arabic text answers in English, not in Persian and not with the key.
    QTest::newRow("name ar falls back to English") << "name" << ar << "name";
    QTest::newRow("no Arabic text: English") << "showLogout" << ar << "Show Logout";
    QTest::newRow("language picker ar") << "selectLanguage" << ar << "اختر اللغة";
    QTest::newRow("settings ar") << "settings" << ar << "إعدادات";
    QTest::newRow("language name fa") << "languageName" << fa << "فارسی";
    QTest::newRow("language name en") << "languageName" << en << "English";
    QTest::newRow("language name ar") << "languageName" << ar << "العربیة";
    QTest::newRow("version word ar") << "version" << ar << "الإصدار";
    QTest::newRow("retry ar") << "retry" << ar << "أعد المحاولة";
    QTest::newRow("product name ar") << "appName" << ar << "Quorvel";
    // These rows expect Persian whatever language is asked for; translating such an entry means
    // changing its row as well.
    QTest::newRow("update text stays Persian in English") << "goToDownloadPage" << en << "انتقال به صفحه دانلود";
    QTest::newRow("update text stays Persian in Arabic") << "useWebApplication" << ar << "استفاده از وب اپلیکیشن";
    QTest::newRow("sign-in text stays Persian") << "continue" << en << "ادامه";
    // The blank at the end is part of the text, like the one that opens the Arabic e-mail line
    // below, so trimming the table would fail here.
    QTest::newRow("trailing blank kept") << "noBuildingDefined" << en << "برای شما هیچ ساختمانی تعریف نشده ";
    QTest::newRow("dashboard ar") << "dashboard" << ar << "لوحة القيادة";
    QTest::newRow("e-mail line en") << "codeAlsoSentToEmail" << en << "Also verification code sent to %1";
    QTest::newRow("e-mail line ar") << "codeAlsoSentToEmail" << ar << " تم أيضًا إرسال رمز التحقق إلى %1";
}

void TestAppLocalizations::texts()
{
    QFETCH(QString, key);
    QFETCH(int, language);
    QFETCH(QString, text);
    QCOMPARE(AppLocalizations::text(key.toLatin1().constData(), Language(language)), text);
}

void TestAppLocalizations::currentLanguage()
{
    // Each session speaks its own language: switching one leaves the other.
    TestSession other;
    QCOMPARE(m_session->text("call"), QStringLiteral("تماس"));
    m_session->setLanguage(Language::en);
    QCOMPARE(m_session->text("call"), QStringLiteral("Call"));
    QCOMPARE(other.text("call"), QStringLiteral("تماس"));
    // The table hands out %1 untouched; filling it in is left to the caller.
    QCOMPARE(m_session->text("codeAlsoSentToEmail").arg("a***@b.com"),
             QStringLiteral("Also verification code sent to a***@b.com"));
}

// The order carries the test: the first lookup must warn, and only then is the same warning made a
// failure, so the second lookup must stay silent. It asks in another language, which shows that
// the warning is counted per key and not per language.
void TestAppLocalizations::unknownKeyAnswersItselfAndWarnsOnce()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("noSuchTextKey"));
    QCOMPARE(AppLocalizations::text("noSuchTextKey", Language::en), QStringLiteral("noSuchTextKey"));
    QTest::failOnWarning(QRegularExpression("noSuchTextKey"));
    QCOMPARE(AppLocalizations::text("noSuchTextKey", Language::ar), QStringLiteral("noSuchTextKey"));
    // contains() tells a real entry from a key that merely answers itself, and takes a null key as
    // absent.
    QVERIFY(!AppLocalizations::contains("noSuchTextKey"));
    QVERIFY(!AppLocalizations::contains(nullptr));
}

void TestAppLocalizations::tableIsWellFormed()
{
    const QStringList keys = AppLocalizations::keys();
    QVERIFY(!keys.isEmpty());
    // Lets "goToDownloadPage" through but not "GoTo" or "go_to". It also keeps keys to plain
    // ASCII, so the toLatin1() below loses nothing.
    const QRegularExpression lowerCamel("^[a-z][A-Za-z0-9]*$");
    QSet<QString> seen;
    for (const QString &key : keys) {
        QVERIFY2(lowerCamel.match(key).hasMatch(), qPrintable(key));
        QVERIFY2(!seen.contains(key), qPrintable(key));
        seen.insert(key);
        // Held in a variable because the raw pointer is used in several statements.
        const QByteArray k = key.toLatin1();
        QVERIFY2(AppLocalizations::contains(k.constData()), qPrintable(key));
        // Asks for the text after fallback: a missing Arabic entry passes as long as the English
        // one is there.
        for (Language l : {Language::fa, Language::en, Language::ar})
            QVERIFY2(!AppLocalizations::text(k.constData(), l).isEmpty(), qPrintable(key));
    }
}

// Codes match exactly: "EN" is as unknown as "de".
void TestAppLocalizations::codes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("language"); // -1: not a language of the table
    QTest::newRow("fa") << "fa" << int(Language::fa);
    QTest::newRow("en") << "en" << int(Language::en);
    QTest::newRow("ar") << "ar" << int(Language::ar);
    QTest::newRow("de") << "de" << -1;
    QTest::newRow("upper case") << "EN" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestAppLocalizations::codes()
{
    QFETCH(QString, code);
    QFETCH(int, language);
    // Preset to a language so that a refused code can be seen to leave the caller's value
    // untouched.
    Language out = Language::ar;
    const bool known = AppLocalizations::fromCode(code, &out);
    QCOMPARE(known, language >= 0);
    if (known) {
        QCOMPARE(int(out), language);
        // The way back must give the very code that was read.
        QCOMPARE(AppLocalizations::code(out), code);
    } else {
        QCOMPARE(out, Language::ar); // left alone
    }
}

// The present column separates a store with no locale entry from one that holds an empty text;
// both start in Persian.
void TestAppLocalizations::defaultLocale_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("callText");

    const int fa = int(Language::fa), en = int(Language::en), ar = int(Language::ar);
    QTest::newRow("absent") << false << QString() << fa << "IranYekan" << "تماس";
    QTest::newRow("fa") << true << "fa" << fa << "IranYekan" << "تماس";
    QTest::newRow("en") << true << "en" << en << "IranYekanEnglish" << "Call";
    QTest::newRow("ar") << true << "ar" << ar << "IranYekan" << "نداء";
    // The region is dropped: "en_US" starts as "en", with the English font.
    QTest::newRow("en with region") << true << "en_US" << en << "IranYekanEnglish" << "Call";
    QTest::newRow("unknown code") << true << "de" << fa << "IranYekan" << "تماس";
    QTest::newRow("empty") << true << "" << fa << "IranYekan" << "تماس";
    QTest::newRow("not a code") << true << "{\"x\":1}" << fa << "IranYekan" << "تماس";
}

void TestAppLocalizations::defaultLocale()
{
    QFETCH(bool, present);
    QFETCH(QString, stored);
    QFETCH(int, language);
    if (present)
        QVERIFY(m_session->store().writeString("locale", stored));

    const Language start = getDefaultLocale(m_session->store());
    QCOMPARE(int(start), language);
    // QTEST compares with the named column directly, so callText and font need no QFETCH.
    QTEST(AppLocalizations::text("call", start), "callText");
    // The toolkit theme's font follows the language at start.
    const themes::ToolkitTheme light = themes::themeGenerator(themes::Brightness::light, m_session->store());
    QTEST(light.fontFamily, "font");
    QCOMPARE(light.brightness, themes::Brightness::light);
}

// Only English has a font of its own. The region is joined by a hyphen here and by an underscore
// in defaultLocale_data(), and both forms count as English.
void TestAppLocalizations::fontFamily_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("font");
    QTest::newRow("en") << "en" << "IranYekanEnglish";
    QTest::newRow("en-GB") << "en-GB" << "IranYekanEnglish";
    QTest::newRow("fa") << "fa" << "IranYekan";
    QTest::newRow("ar") << "ar" << "IranYekan";
    QTest::newRow("deprecated Hebrew") << "iw" << "IranYekan";
    QTest::newRow("empty") << "" << "IranYekan";
}

void TestAppLocalizations::fontFamily()
{
    QFETCH(QString, locale);
    QTEST(themes::fontFamilyFor(locale), "font");
    // An explicit locale wins over the stored one.
    QVERIFY(m_session->store().writeString("locale", "en"));
    // With "en" stored, the "fa" row would get IranYekanEnglish if the store decided; IranYekan
    // shows that the argument does. The empty locale counts as explicit too.
    QTEST(themes::themeGenerator(themes::Brightness::dark, locale).fontFamily, "font");
}

// The list offers two languages, English first, although the table also has Arabic; size and order
// are both fixed here.
void TestAppLocalizations::supportedLocales()
{
    const auto &list = constants::supportedLocales();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].name, QStringLiteral("English"));
    QCOMPARE(list[0].code, QStringLiteral("en"));
    QCOMPARE(list[1].name, QStringLiteral("فارسی"));
    QCOMPARE(list[1].code, QStringLiteral("fa"));
    // The outdated code "iw" becomes "he", and the region is cut off.
    QCOMPARE(constants::languageCode("iw_IL"), QStringLiteral("he"));
}

QTEST_GUILESS_MAIN(TestAppLocalizations)
#include "tst_app_localizations.moc"
