// The C++ side of the views: texts, palette, fonts, pictures, versions, routes.

#include "classes/images_list.h"
#include "classes/navigator.h"
#include "classes/storage_manager.h"
#include "constants/routes.h"
#include "shell/app_setup.h"
#include "toolkit/dialog_host.h"
#include "items/item_objects.h"
#include "toolkit/loc.h"
#include "toolkit/pictures.h"
#include "toolkit/qml_statics.h"
#include "shell/router.h"
#include "toolkit/theme.h"
#include "toolkit/view_parts.h"
#include "support/fake_clock.h"
#include "support/test_dirs.h"
#include "services/session.h"

#include <memory>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include "support/test_session.h"

// Checks the view parts of one session, mostly by comparing their answers with fixed values or
// with the bundled resources. Qt Test uses a single object and runs the slots in order of
// declaration, so language and page stack carry over from one test to the next; a test that
// depends on them sets its own starting point first. A slot ending in _data supplies the rows for
// the slot of the same name.
class TestAppShell : public QObject
{
    Q_OBJECT
    TestSession m_session; // the test's own settings and store
    ScopedDataDir m_dir;

    // ViewParts::of() gives the same object for the same session, so changes made through one call
    // are seen by the next.
    ViewParts &views() { return ViewParts::of(m_session); }

private slots:
    // Runs once before the other tests, so the store and the application-wide setup are there when
    // the first view part is used.
    void initTestCase()
    {
        currentSession().store().init();
        appsetup::prepare();
    }

    void textsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("fa") << "fa" << "fa" << "تماس" << true;
        QTest::newRow("en") << "en" << "en" << "Call" << false;
        QTest::newRow("ar") << "ar" << "ar" << "نداء" << true;
        // A code with a region falls back to its language: "en_US" is accepted and language() then
        // answers "en".
        QTest::newRow("en_US") << "en_US" << "en" << "Call" << false;
    }
    void textsFollowTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, language);
        QFETCH(QString, call);
        QFETCH(bool, rtl);
        Loc *loc = &views().loc();
        QVERIFY(loc->setLanguage(code));
        QCOMPARE(loc->language(), language);
        // The same text is read in two ways, as a property of the text object and by key, and both
        // must follow the switch.
        QCOMPARE(loc->s()->property("call").toString(), call);
        QCOMPARE(loc->text("call"), call);
        QCOMPARE(loc->isRtl(), rtl);
        QCOMPARE(loc->layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // The logical family depends on the language, with Arabic sharing the Persian one, while
        // the family actually used is the same for all rows.
        QCOMPARE(views().theme().logicalFontFamily(),
                 QString(language == "en" ? "IranYekanEnglish" : "IranYekan"));
        QCOMPARE(views().theme().fontFamily(), QString("Vazirmatn"));
    }

    void languageSwitchNotifiesAndRejectsUnknownCodes()
    {
        Loc *loc = &views().loc();
        // The rows of the previous test end in English, so without this step the switch to "en"
        // below would change nothing and emit no signal.
        QVERIFY(loc->setLanguage("fa"));
        QSignalSpy changed(loc, &Loc::languageChanged);
        QVERIFY(loc->setLanguage("en"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(loc->s()->property("retry").toString(), QString("Retry"));
        QVERIFY(loc->setLanguage("en")); // the same language again: no change
        QCOMPARE(changed.count(), 1);
        // The expected warning must be announced before the call that logs it; the test also fails
        // if it does not come. The checks after it show that a refused code leaves the language as
        // it was and emits nothing.
        QTest::ignoreMessage(QtWarningMsg, "Loc: no texts for language xx");
        QVERIFY(!loc->setLanguage("xx"));
        QCOMPARE(loc->language(), QString("en"));
        QCOMPARE(changed.count(), 1);
        const ChoiceListModel *offered = loc->supportedLocales();
        // Fewer languages are offered than accepted: setLanguage() also takes "ar", as the rows
        // above show, but the list holds just these two.
        QCOMPARE(offered->count(), 2);
        QCOMPARE(offered->keyAt(0), QString("en"));
        QCOMPARE(offered->keyAt(1), QString("fa"));
    }

    // The picture table names exactly the pictures of ImagesList.
    void pictureTableMatchesImagesList()
    {
        QFile file(":/quorvel/pictures/pictures.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
        Pictures *pictures = &views().pictures();
        // Equal counts here, together with the lookup of each name in the loop, rule out extra
        // entries in the table as well as missing ones.
        QCOMPARE(pictures->names().size(), kImagesListCount);
        QCOMPARE(table.size(), kImagesListCount);
        int withPicture = 0;
        for (const QString &name : pictures->names()) {
            QVERIFY2(table.contains(name), qPrintable(name));
            // An entry that is not a string stands for a name without a picture of its own, and
            // has() must then answer false.
            const bool mapped = table.value(name).isString();
            QCOMPARE(pictures->has(name), mapped); // every mapped icon is bundled
            withPicture += mapped;
        }
        // Exactly three names go without a picture. Giving one of them an icon, or adding another
        // name without one, means changing this number.
        QCOMPARE(withPicture, kImagesListCount - 3);
    }

    void picturesResolveEveryName()
    {
        Pictures *pictures = &views().pictures();
        QCOMPARE(pictures->source("LampOn"), QUrl("qrc:/quorvel/pictures/mdi/lightbulb-on.svg"));
        QCOMPARE(pictures->source("Wifi"), QUrl("qrc:/quorvel/pictures/mdi/wifi.svg"));
        QCOMPARE(pictures->source("Door"), QUrl("qrc:/quorvel/pictures/mdi/door.svg"));
        // This name gets the placeholder with no warning announced, unlike the misspelt one below,
        // for which a warning is required.
        QCOMPARE(pictures->source("IOS_1"), pictures->placeholder());
        QVERIFY(QFile::exists(":/quorvel/pictures/placeholder.svg"));
        QTest::ignoreMessage(QtWarningMsg, "Pictures: no picture named lampon - showing the placeholder");
        QCOMPARE(pictures->source("lampon"), pictures->placeholder()); // names are case-sensitive
        // The colour travels in the address as alpha, red, green and blue in hex, so opaque red
        // reads ffff0000.
        QCOMPARE(pictures->icon("Curtain_V_3", QColor(Qt::red)),
                 QUrl("image://quorvel/Curtain_V_3?color=ffff0000"));
    }

    // A one-path picture comes as its outline and view box (the empty floor
    // plan is drawn from it); names without a picture of their own give none.
    void picturesAsOutlines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("NoPlan") << "NoPlan" << true;
        QTest::newRow("LampOn") << "LampOn" << true;
        QTest::newRow("not a name") << "lampon" << false;
        QTest::newRow("empty") << "" << false;
    }
    void picturesAsOutlines()
    {
        QFETCH(QString, name);
        QFETCH(bool, outlined);
        const QVariantMap outline = views().pictures().outline(name);
        // Names without an outline must give an empty map, and the remaining checks make sense
        // only for the other rows.
        QCOMPARE(!outline.isEmpty(), outlined);
        if (!outlined)
            return;
        // The size is that of the drawing's view box, in whose units the path coordinates are
        // given.
        QCOMPARE(outline.value("width").toDouble(), 24.0);
        QCOMPARE(outline.value("height").toDouble(), 24.0);
        const QString path = outline.value("path").toString();
        QVERIFY(path.startsWith(QLatin1Char('M')));
        // The same drawing as the file: its path data verbatim.
        QFile file(views().pictures().resourceFile(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The quotes are part of the search, so the outline must be the whole path attribute and
        // not just a piece of it.
        QVERIFY(file.readAll().contains(("d=\"" + path + "\"").toUtf8()));
    }

    // These rows belong to iconsAreRecoloured() further down; Qt Test pairs the two by name, not
    // by position.
    void iconsAreRecoloured_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QRgb>("tint");
        QTest::newRow("icon") << "LampOn?color=ffff0000" << qRgb(255, 0, 0);
        QTest::newRow("placeholder") << "Mci?color=ff00ff00" << qRgb(0, 255, 0);
        // An unknown name still draws something in the asked colour, so the pixel counts of the
        // test hold for it as well.
        QTest::newRow("unknown name") << "_?color=ff0000ff" << qRgb(0, 0, 255);
        // "zz" cannot be read as a colour, and the picture is then drawn in black rather than left
        // out.
        QTest::newRow("bad colour is black") << "Wifi?color=zz" << qRgb(0, 0, 0);
        QTest::newRow("symbol") << "symbol/sun?color=ffff0000" << qRgb(255, 0, 0);
        QTest::newRow("overlapping symbol") << "symbol/snowflake?color=ff00ff00" << qRgb(0, 255, 0);
    }

    // The toolkit's symbols by name; any other name gives no address.
    void symbolAddresses()
    {
        // The colour parts 11, 22 and 33 gain a full alpha in front, giving ff112233.
        QCOMPARE(views().pictures().symbol(QStringLiteral("arrowUp"), QColor(0x11, 0x22, 0x33)),
                 QUrl(QStringLiteral("image://quorvel/symbol/arrowUp?color=ff112233")));
        QVERIFY(views().pictures().symbol(QStringLiteral("../LampOn"), Qt::red).isEmpty());
        QVERIFY(views().pictures().symbol(QString(), Qt::red).isEmpty());
        // A name the table lacks draws nothing.
        PictureProvider provider;
        // Symbols differ from pictures here: an unknown picture name is drawn as a placeholder, an
        // unknown symbol stays fully transparent.
        const QImage image = provider.requestImage(QStringLiteral("symbol/nothing?color=ffff0000"), nullptr,
                                                   QSize(24, 24));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(qAlpha(image.pixel(x, y)), 0);
    }
    void iconsAreRecoloured()
    {
        QFETCH(QString, id);
        QFETCH(QRgb, tint);
        PictureProvider provider;
        QSize size;
        const QImage image = provider.requestImage(id, &size, QSize(48, 48));
        // The provider reports the size through the pointer, and it must match the one asked for.
        QCOMPARE(size, QSize(48, 48));
        int opaque = 0, clear = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Only fully opaque pixels must have the exact tint. Partly transparent edge
                // pixels count in neither group, as rounding with alpha can shift their colour.
                if (qAlpha(p) == 255) {
                    ++opaque;
                    QCOMPARE(qRgb(qRed(p), qGreen(p), qBlue(p)), tint);
                } else if (qAlpha(p) == 0) {
                    ++clear;
                }
            }
        // Of the 2304 pixels in a 48 by 48 image, more than 50 must be filled and more than 50
        // empty, so neither a blank image nor a solid square passes.
        QVERIFY(opaque > 50);
        QVERIFY(clear > 50);
    }

    // A drawing read ahead serves every size and colour: what it draws is
    // what a provider reading the SVG anew draws.
    void keptDrawingsDrawTheSame()
    {
        PictureProvider kept;
        // One drawing alone is read ahead; the other names in the list below go through the same
        // provider without being held.
        kept.prepare(QStringLiteral("LampOn"));
        QVERIFY(kept.holdsDrawing(QStringLiteral("LampOn")));
        QVERIFY(!kept.holdsDrawing(QStringLiteral("LampOff")));
        const QStringList ids{QStringLiteral("LampOn?color=ffff0000"), QStringLiteral("LampOn?color=ff0000ff"),
                              QStringLiteral("LampOff?color=ff00ff00"), QStringLiteral("symbol/sun?color=ff000000"),
                              QStringLiteral("_?color=ff000000")};
        // The first size comes back at the end, so a kept drawing that was altered by drawing it
        // at 17 by 17 or in another colour would show up.
        for (const QSize size : {QSize(48, 48), QSize(17, 17), QSize(48, 48)})
            for (const QString &id : ids) {
                // A new provider for each comparison holds nothing, so its image comes from a
                // fresh read.
                PictureProvider fresh;
                const QImage once = kept.requestImage(id, nullptr, size);
                // Two null images compare equal, so the comparison below would prove nothing
                // without this check.
                QVERIFY2(!once.isNull(), qPrintable(id));
                QCOMPARE(once, fresh.requestImage(id, nullptr, size));
            }
        // Only what was read ahead is kept.
        QVERIFY(!kept.holdsDrawing(QStringLiteral("LampOff")));
        QVERIFY(!kept.holdsDrawing(QStringLiteral("symbol/sun")));
    }

    void versionsAndRoutes()
    {
        const std::unique_ptr<QmlStatics> statics(QmlStatics::create(nullptr, nullptr));
        // Both versions are written out here, so a change of either has to be made in this test
        // too.
        QCOMPARE(statics->appVersion(), QString("9.6.8"));
        QCOMPARE(statics->serverVersion(), QString("0.0.0"));
        Router *router = &views().router();
        QCOMPARE(router->routes(), routes::all());
        QCOMPARE(router->initialRoute(), QString("/"));
        // Each route must lead to a page file among the bundled resources, so a route added
        // without its page fails here by name.
        for (const QString &route : router->routes())
            QVERIFY2(QFile::exists(":/Quorvel/" + router->pageFile(route)), qPrintable(route));
        QCOMPARE(router->pageName("/guestExpired"), QString("GuestExpirePage"));
        // An unknown route gives an empty address instead of falling back to some page.
        QCOMPARE(router->pageUrl("/nowhere"), QString());
    }

    // A sign-in navigates and then finishes its own work (the splash starts
    // the board link after the restore): the page stack, and with it the new
    // page's first requests, must follow only after that call has returned.
    void pagesFollowOnTheNextTurn()
    {
        Router *router = &views().router();
        QSignalSpy replaced(router, &Router::replacedAll);
        QSignalSpy pushed(router, &Router::pushed);
        // The router watched is that of m_session, so the test relies on currentSession() being
        // that same session.
        currentSession().navigator().replaceAll(routes::dashboard);
        currentSession().navigator().push(routes::building);
        QCOMPARE(router->current(), routes::building); // the state is there at once
        QCOMPARE(replaced.count(), 0);
        QCOMPARE(pushed.count(), 0);
        // This wait runs the event loop. It waits for the later of the two signals, so the earlier
        // one must have arrived by the next line.
        QTRY_COMPARE(pushed.count(), 1);
        QCOMPARE(replaced.count(), 1);
        // The delayed signal still carries the route of its own call, dashboard, although
        // current() had moved on to building by then.
        QCOMPARE(replaced.first().first().toString(), routes::dashboard);
    }

    // A second session (another test's, say) has view parts of its own: its
    // router follows its own navigator only, and its parts end with it.
    void eachSessionHasItsOwnViewParts()
    {
        auto second = std::make_unique<TestSession>(std::make_unique<FakeClock>());
        ViewParts &mine = views();
        ViewParts &theirs = ViewParts::of(*second);
        QVERIFY(&mine != &theirs);
        QCOMPARE(&ViewParts::of(m_session), &mine); // made once
        QVERIFY(&mine.router() != &theirs.router());
        QVERIFY(&mine.items() != &theirs.items());
        QVERIFY(&mine.dialogs() != &theirs.dialogs());
        QVERIFY(&mine.pictures() != &theirs.pictures());

        // Done before the spy exists, so this move is not counted and any count below could only
        // come from the second session.
        m_session.navigator().replaceAll(routes::dashboard);
        QSignalSpy mineMoved(&mine.router(), &Router::stackChanged);
        second->navigator().replaceAll(routes::building);
        QCOMPARE(theirs.router().current(), routes::building);
        QCOMPARE(mine.router().current(), routes::dashboard);
        QCOMPARE(mineMoved.count(), 0);

        // References into the second session dangle once it is gone; a QPointer turns null when
        // its object is destroyed, so these can still be asked afterwards.
        const QPointer<Router> router(&theirs.router());
        const QPointer<DialogHost> dialogs(&theirs.dialogs());
        const QPointer<ItemObjects> items(&theirs.items());
        second.reset();
        QVERIFY(!router);
        QVERIFY(!dialogs);
        QVERIFY(!items);
        // The end of the other session must leave this one's page stack untouched.
        QCOMPARE(mine.router().current(), routes::dashboard);
    }
};

// Supplies main() with the application object the tests need. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAppShell)
#include "tst_app_shell.moc"
