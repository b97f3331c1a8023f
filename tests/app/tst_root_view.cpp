// The root view on screen: the page stack follows the router, every route
// shows its page, the layout mirrors with the language, and UI faults fail.

#include "classes/navigator.h"
#include "services/session.h"
#include "support/idle_sign_in.h"
#include "constants/routes.h"
#include "toolkit/dialog_host.h"
#include "toolkit/loc.h"
#include "toolkit/theme.h"
#include "shell/router.h"
#include "toolkit/view_parts.h"
#include "support/render_check.h"

#include <QFont>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include "support/test_session.h"

namespace {
QObject *currentPage(RenderCheck &rc)
{
    QQuickItem *stack = rc.find(QStringLiteral("routeStack"));
    return stack ? qvariant_cast<QObject *>(stack->property("currentItem")) : nullptr;
}
int depth(RenderCheck &rc)
{
    QQuickItem *stack = rc.find(QStringLiteral("routeStack"));
    return stack ? stack->property("depth").toInt() : -1;
}
} // namespace

class TestRootView : public QObject
{
    Q_OBJECT

private slots:
    // The splash page shows without signing in (no session, no socket).
    void initTestCase() { currentSession().setSignInSteps(std::make_unique<IdleSignIn>()); }
    void init() { currentSession().navigator().resetForTesting(); }

    void mirrorsWithTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("fa") << "fa" << true;
        QTest::newRow("en") << "en" << false;
        QTest::newRow("ar") << "ar" << true;
    }
    void mirrorsWithTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, rightToLeft);
        RenderCheck rc;
        const QSize size(1280, 800);
        QQuickItem *root = rc.render("views/Main.qml", size, language, true,
                                     RenderCheck::outputPath("root_view_" + language + ".png"));
        QVERIFY2(root, qPrintable(rc.error()));

        QCOMPARE(rc.window()->title(), QString("Quorvel"));
        QCOMPARE(rc.rootObject()->objectName(), QString("MyApp"));
        QCOMPARE(depth(rc), 1);
        QCOMPARE(currentPage(rc)->objectName(), QString("SplashPage"));

        // A page with an app bar shows where the reading starts: its title.
        QVERIFY(currentSession().navigator().replaceAll(routes::tpRegistration));
        QVERIFY2(rc.settle(), qPrintable(rc.error()));
        QQuickItem *title = rc.find("pageTitle");
        QVERIFY(title && rc.find("qrCode"));
        const qreal middle = size.width() / 2.0;
        const qreal titleX = RenderCheck::sceneCenter(title).x();
        QVERIFY2(rightToLeft ? titleX > middle : titleX < middle, qPrintable(QString::number(titleX)));
        // So do the dialogs, drawn in the window's overlay beside the pages.
        QObject *dialog = RenderCheck::views().dialogs().openWith(QStringLiteral("ConfirmationDialog"), {},
                                                                rc.window()->contentItem());
        QVERIFY(dialog);
        QCOMPARE(dialog->property("mirrored").toBool(), rightToLeft);
    }

    // Switching the language while the view is up re-binds texts and mirrors.
    void languageSwitchUpdatesTheView()
    {
        RenderCheck rc;
        QVERIFY2(rc.render("views/Main.qml", {800, 600}, "fa", true), qPrintable(rc.error()));
        QVERIFY(currentSession().navigator().replaceAll(routes::tpRegistration));
        QVERIFY2(rc.settle(), qPrintable(rc.error()));
        QQuickItem *title = rc.find("pageTitle");
        QVERIFY(title && RenderCheck::sceneCenter(title).x() > 400);
        QVERIFY(RenderCheck::views().loc().setLanguage("en"));
        QVERIFY2(rc.settle(), qPrintable(rc.error()));
        QVERIFY(RenderCheck::sceneCenter(title).x() < 400);
        // The pages and the dialogs in the overlay take the language's font.
        QCOMPARE(rc.find("appContent")->property("font").value<QFont>().family(), QString("Vazirmatn"));
        QObject *dialog = RenderCheck::views().dialogs().openWith(QStringLiteral("ConfirmationDialog"), {},
                                                                rc.window()->contentItem());
        QVERIFY(dialog);
        QCOMPARE(dialog->property("font").value<QFont>().family(), QString("Vazirmatn"));
    }

    // The dialogs sit in the window's overlay, beside the pages: they take
    // the theme's light or dark style from the window.
    void overlayTakesTheTheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }
    void overlayTakesTheTheme()
    {
        QFETCH(bool, dark);
        RenderCheck rc;
        QVERIFY2(rc.render("views/Main.qml", {800, 600}, "fa", dark), qPrintable(rc.error()));
        QQuickItem *overlay = nullptr;
        for (QQuickItem *child : rc.window()->contentItem()->childItems())
            if (child->inherits("QQuickOverlay"))
                overlay = child;
        QVERIFY(overlay);
        QQmlComponent probe(rc.engine());
        probe.setData("import QtQuick\nimport QtQuick.Controls.Material\n"
                      "Item { readonly property bool dark: Material.theme === Material.Dark }\n",
                      QUrl(QStringLiteral("qrc:/Quorvel/overlay_probe.qml")));
        std::unique_ptr<QObject> item(probe.beginCreate(rc.engine()->rootContext()));
        QVERIFY2(item, qPrintable(probe.errorString()));
        qobject_cast<QQuickItem *>(item.get())->setParentItem(overlay);
        probe.completeCreate();
        QCOMPARE(item->property("dark").toBool(), dark);
        RenderCheck::views().theme().setDark(!dark);
        QCOMPARE(item->property("dark").toBool(), !dark);
    }

    void stackFollowsTheRouter()
    {
        RenderCheck rc;
        QVERIFY2(rc.render("views/Main.qml", {960, 600}, "fa", true), qPrintable(rc.error()));
        Navigator &nav = currentSession().navigator();

        // Every route shows its own page, each replacing the whole stack.
        for (const QString &route : routes::all()) {
            QVERIFY(nav.replaceAll(route));
            QVERIFY2(rc.settle(), qPrintable(rc.error()));
            QCOMPARE(depth(rc), 1);
            QCOMPARE(currentPage(rc)->objectName(), RenderCheck::views().router().pageName(route));
            QCOMPARE(currentPage(rc)->property("route").toString(), route);
        }

        // A building opened from the list goes over it; anything else replaces.
        QVERIFY(nav.navigate(routes::dashboard));
        QVERIFY(nav.navigate(routes::building));
        QVERIFY2(rc.settle(), qPrintable(rc.error()));
        QCOMPARE(depth(rc), 2);
        QCOMPARE(currentPage(rc)->objectName(), QString("BuildingPage"));
        QVERIFY(nav.pop());
        QVERIFY2(rc.settle(), qPrintable(rc.error()));
        QCOMPARE(depth(rc), 1);
        QCOMPARE(currentPage(rc)->objectName(), QString("DashboardPage"));
        QVERIFY(nav.navigate(routes::building));
        QVERIFY(nav.navigate(routes::update));
        QVERIFY2(rc.settle(), qPrintable(rc.error()));
        QCOMPARE(depth(rc), 1);
        QCOMPARE(currentPage(rc)->objectName(), QString("UpdatePage"));
    }

    // Back the way a person asks for it, in both reading directions: Escape,
    // Alt+Left and the mouse's back button leave the building for the list;
    // on the first page they do nothing; over an open dialog Escape closes
    // the dialog and leaves the page where it is.
    void backKeysGoBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("language");
        for (const char *language : {"fa", "en"})
            for (const char *how : {"escape", "alt+left", "mouse back button"})
                QTest::addRow("%s %s", how, language) << how << language;
    }
    void backKeysGoBack()
    {
        QFETCH(QString, how);
        QFETCH(QString, language);
        RenderCheck rc;
        QVERIFY2(rc.render("views/Main.qml", {960, 600}, language, true), qPrintable(rc.error()));
        rc.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(rc.window()));
        const QPoint middle(480, 300);
        auto back = [&] {
            if (how == "escape")
                QTest::keyClick(rc.window(), Qt::Key_Escape);
            else if (how == "alt+left")
                QTest::keyClick(rc.window(), Qt::Key_Left, Qt::AltModifier);
            else
                QTest::mouseClick(rc.window(), Qt::BackButton, {}, middle);
        };
        Navigator &nav = currentSession().navigator();
        QVERIFY(nav.replaceAll(routes::dashboard));
        QVERIFY(nav.navigate(routes::building));
        QVERIFY2(rc.settle(), qPrintable(rc.error()));
        QCOMPARE(depth(rc), 2);

        if (how == "escape") {
            QObject *dialog = RenderCheck::views().dialogs().openWith(QStringLiteral("ConfirmationDialog"), {},
                                                           rc.window()->contentItem());
            QVERIFY(dialog);
            QVERIFY2(rc.settle(), qPrintable(rc.error()));
            QPointer<QObject> open(dialog);
            back();
            QTRY_VERIFY(!open || !open->property("visible").toBool());
            QVERIFY2(rc.settle(), qPrintable(rc.error()));
            QCOMPARE(depth(rc), 2); // the dialog went, the page stayed
        }

        back();
        QVERIFY2(rc.settle(), qPrintable(rc.error()));
        QCOMPARE(depth(rc), 1);
        QCOMPARE(currentPage(rc)->objectName(), QString("DashboardPage"));
        QCOMPARE(nav.current(), routes::dashboard);
        // The first page stays.
        back();
        QVERIFY2(rc.settle(), qPrintable(rc.error()));
        QCOMPARE(depth(rc), 1);
        QCOMPARE(nav.current(), routes::dashboard);
        // The area over the pages takes the back button only: every other
        // button, the wheel and hovering reach the page under it.
        QQuickItem *area = rc.find(QStringLiteral("backButtonArea"));
        QVERIFY(area);
        QCOMPARE(area->acceptedMouseButtons(), Qt::MouseButtons(Qt::BackButton));
        QVERIFY(!area->acceptHoverEvents());
    }

    void pagesRenderAlone_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("part"); // an item the page shows
        QTest::newRow("type name") << "GuestWaitingPage" << "guestWaitingText";
        QTest::newRow("module file") << "views/touch_panel/TouchPanelRegistrationPage.qml"
                                     << "qrCode";
    }
    void pagesRenderAlone()
    {
        QFETCH(QString, what);
        QFETCH(QString, part);
        RenderCheck rc;
        QQuickItem *root = rc.render(what, {640, 480}, "en", false);
        QVERIFY2(root, qPrintable(rc.error()));
        QCOMPARE(root->size(), QSizeF(640, 480));
        QVERIFY(rc.find(part));
    }

    // A JavaScript exception is a fault; a value that cannot be assigned is not.
    void uiFaultsFailTheRender()
    {
        QTemporaryDir dir;
        auto write = [&dir](const QString &name, const QByteArray &qml) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(qml);
            return QUrl::fromLocalFile(f.fileName()).toString();
        };
        const QString faulty = write("Faulty.qml", "import QtQuick\nItem { Component.onCompleted: notAFunction() }\n");
        const QString harmless = write("Harmless.qml", "import QtQuick\nText { text: undefined }\n");
        const QString broken = write("Broken.qml", "import QtQuick\nItem { noSuchProperty: 1 }\n");

        RenderCheck rc;
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("UI error: .*ReferenceError"));
        QVERIFY(!rc.render(faulty, {200, 100}));
        QVERIFY2(rc.error().contains("ReferenceError"), qPrintable(rc.error()));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unable to assign \\[undefined\\]"));
        QVERIFY2(rc.render(harmless, {200, 100}), qPrintable(rc.error()));

        QVERIFY(!rc.render(broken, {200, 100}));
        QVERIFY2(rc.error().contains("noSuchProperty"), qPrintable(rc.error()));
    }
};

QTEST_MAIN(TestRootView)
#include "tst_root_view.moc"
