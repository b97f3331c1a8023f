// The keyboard alone walks every dialog, picker and popup of the module: Tab
// goes round the dialog's controls in reading order (right to left in
// Persian) without leaving it, reaches every button shown, each stop is in
// view and carries the window's one focus mark (a text field its cursor),
// and Enter presses the focused button (the close button: the dialog goes).
// Every dialog also lies whole inside the window. One row per popup type and
// language, opened as the client opens it (ModulePopups); the rows of a
// language share one page: Persian in a portrait window of 800 x 1280,
// English in a small one of 1024 x 600. Every page of the client is walked
// the same way in both, and Enter presses one of its buttons.

#include "toolkit/dialog_host.h"
#include "models/building.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/test_session.h"
#include "toolkit/loc.h"
#include "toolkit/view_parts.h"
#include "support/fast_animations.h"
#include "support/module_popups.h"
#include "support/render_check.h"

#include <QFile>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int kMostStops = 80;
constexpr double kSlack = 2; // pixels two neighbours may overlap by

QString named(const QQuickItem *item)
{
    if (!item)
        return QStringLiteral("nothing");
    QString name = item->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(item->metaObject()->className());
    const QString text = item->property("text").toString();
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.left(24));
    return name;
}

QRectF sceneRect(const QQuickItem *item) { return item->mapRectToScene(item->boundingRect()); }

// The popup's own item: what holds its background and content.
QQuickItem *popupItemOf(QObject *popup)
{
    auto *item = qvariant_cast<QQuickItem *>(popup->property("contentItem"));
    while (item && !item->inherits("QQuickPopupItem"))
        item = item->parentItem();
    return item;
}

// Whether the item is drawn where a person sees it: shown, not see-through,
// inside the window and inside every clipping ancestor.
bool inView(const QQuickItem *item, const QQuickWindow *window)
{
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return false;
    const QRectF rect = sceneRect(item);
    const QPointF centre = rect.center();
    if (!QRectF(QPointF(0, 0), window->size()).contains(centre))
        return false;
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (up->opacity() <= 0.01)
            return false;
        if (up != item && up->clip() && !sceneRect(up).adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(centre))
            return false;
    }
    return true;
}

// Whether `next` comes before `at` for a reader: above it in the same
// column, or beside it on the side the line starts from.
bool readBefore(const QRectF &next, const QRectF &at, bool rightToLeft)
{
    const bool sameColumn = next.left() < at.right() - kSlack && at.left() < next.right() - kSlack;
    if (next.bottom() <= at.top() + kSlack)
        return sameColumn;
    if (at.bottom() <= next.top() + kSlack)
        return false;
    // On one line; one inside the other (a card and its button) is no order.
    if (next.contains(at) || at.contains(next))
        return false;
    return rightToLeft ? next.left() >= at.right() - kSlack : next.right() <= at.left() + kSlack;
}

// Laid out right to left: a row of a right-to-left language, but for what
// is deliberately left to right in every language (times, digits).
bool mirrored(QQuickItem *item)
{
    const QQmlProperty property(item, QStringLiteral("LayoutMirroring.enabled"), qmlContext(item));
    return !property.isValid() || property.read().toBool();
}

bool isTextInput(const QQuickItem *item)
{
    return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

} // namespace

class TestTabOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_animations = std::make_unique<FastAnimations>(10);
        m_popups = std::make_unique<ModulePopups>();
        QVERIFY(m_popups->ready());
        QVERIFY(m_scratch.isValid());
        QFile scene(m_scratch.filePath(QStringLiteral("TabScene.qml")));
        QVERIFY(scene.open(QIODevice::WriteOnly));
        scene.write("import QtQuick\nRectangle { objectName: \"tabScene\"; color: \"white\" }\n");
    }
    void cleanupTestCase()
    {
        m_rc.reset();
        m_animations.reset();
        m_popups.reset();
    }

    void tabWalksEveryPopup_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("language");
        // A tooltip is read, not walked.
        const QMap<QString, QString> roots = ModulePopups::moduleRoots();
        QStringList tabbed = ModulePopups::types();
        tabbed.removeIf([&roots](const QString &type) {
            return ModulePopups::builtOn(roots, type, {QStringLiteral("ToolTip")});
        });
        for (const char *language : {"fa", "en"})
            for (const QString &type : tabbed)
                QTest::addRow("%s %s", qPrintable(type), language) << type << QString::fromLatin1(language);
    }

    void tabWalksEveryPopup()
    {
        QFETCH(QString, type);
        QFETCH(QString, language);
        QQuickItem *page = pageIn(language);
        QVERIFY2(page, qPrintable(m_rc->error()));
        RenderCheck &rc = *m_rc;
        QQuickWindow *window = rc.window();

        QPointer<QObject> dialog = m_popups->open(type, page);
        QVERIFY2(dialog, qPrintable(type + QStringLiteral(" does not open")));
        QVERIFY2(rc.settle(), qPrintable(rc.error()));
        QQuickItem *box = popupItemOf(dialog);
        QVERIFY(box);
        const bool rightToLeft = language != QLatin1String("en");
        const QRectF shown = sceneRect(box);
        if (!QRectF(QPointF(0, 0), window->size()).adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(shown))
            QFAIL(qPrintable(QStringLiteral("the dialog (%1,%2 %3x%4) runs past the window")
                                 .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));

        const Walk walked = walk(window, box, rightToLeft, QStringLiteral("the dialog"));
        QStringList problems = walked.problems;
        const QList<QQuickItem *> &round = walked.round;

        // Enter presses the focused close button.
        QQuickItem *close = RenderCheck::findIn(box, QStringLiteral("dialogCloseButton"), true);
        if (close && round.contains(close)) {
            for (int i = 0; i < round.size() && window->activeFocusItem() != close; ++i)
                QTest::keyClick(window, Qt::Key_Tab);
            QTest::keyClick(window, Qt::Key_Return);
            if (!QTest::qWaitFor([&] { return !dialog || !dialog->property("visible").toBool(); }, 5000))
                problems << QStringLiteral("Enter on the close button leaves the dialog open");
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    // Every page of the client as the keyboard walks it: the pages of the
    // route table (the building list with its cards, the building page with
    // its regions and tiles, the structure editor's three tabs...) and the
    // support conversation pushed over the building page. Enter on `press`
    // clicks it; a page with no control has none (and no stop).
    void tabWalksThePages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariantMap>("set");
        QTest::addColumn<QString>("press");
        // The structure editor and the support conversation are Persian,
        // right to left, in every language.
        QTest::addColumn<bool>("persianAlways");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        struct Row
        {
            const char *name;
            const char *page;
            QVariantMap set;
            const char *press;
            bool persianAlways = false;
        };
        const QList<Row> rows{
            {"SplashPage (retry)", "SplashPage", {{QStringLiteral("fade"), false}, {QStringLiteral("retry"), true}},
             "retryButton"},
            {"CheckPhonePage", "CheckPhonePage", {}, "languageButton"},
            {"DashboardPage", "DashboardPage", {}, "helpButton"},
            {"BuildingPage", "BuildingPage", {}, "supportButton"},
            {"UpdatePage", "UpdatePage", {}, "webAppButton"},
            {"GuestWaitingPage", "GuestWaitingPage", {}, ""},
            {"GuestExpirePage", "GuestExpirePage", {}, ""},
            {"TouchPanelRegistrationPage", "TouchPanelRegistrationPage", {}, ""},
            {"BuildingManagerPage (floors)", "BuildingManagerPage", {{QStringLiteral("tab"), 0}}, "structureTab1", true},
            {"BuildingManagerPage (regions)", "BuildingManagerPage", {{QStringLiteral("tab"), 1}}, "structureTab2", true},
            {"BuildingManagerPage (items)", "BuildingManagerPage", {{QStringLiteral("tab"), 2}}, "structureTab0", true},
            {"MusicPlayerPage", "MusicPlayerPage", {}, "musicTab_1"},
            {"TicketConversationPage", "TicketConversationPage", {}, "backButton", true},
        };
        for (const Row &row : rows) {
            QTest::addRow("%s fa", row.name) << QString::fromLatin1(row.page) << row.set
                                             << QString::fromLatin1(row.press) << row.persianAlways << "fa"
                                             << QSize(800, 1280);
            QTest::addRow("%s en", row.name) << QString::fromLatin1(row.page) << row.set
                                             << QString::fromLatin1(row.press) << row.persianAlways << "en"
                                             << QSize(1024, 600);
        }
    }
    void tabWalksThePages()
    {
        QFETCH(QString, page);
        QFETCH(QVariantMap, set);
        QFETCH(QString, press);
        QFETCH(bool, persianAlways);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        m_rc.reset(); // a page of its own, not the dialogs' blank one
        m_page = nullptr;
        m_rc = std::make_unique<RenderCheck>();
        currentSession().auth().selectedBuildingId = currentSession().auth().user()->buildings.front()->id;
        QQuickItem *root = m_rc->render(page, size, language, true);
        QVERIFY2(root, qPrintable(m_rc->error()));
        for (auto it = set.cbegin(); it != set.cend(); ++it)
            QVERIFY(root->setProperty(qPrintable(it.key()), it.value()));
        m_rc->window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_rc->window()));
        QVERIFY2(m_rc->settle(), qPrintable(m_rc->error()));
        QQuickWindow *window = m_rc->window();
        const Walk walked = walk(window, root, persianAlways || language != QLatin1String("en"), QStringLiteral("the page"));
        QVERIFY2(walked.problems.isEmpty(), qPrintable(walked.problems.join(QStringLiteral("; "))));
        if (press.isEmpty()) {
            QVERIFY(walked.round.isEmpty());
            return;
        }
        QVERIFY(!walked.round.isEmpty());

        // Enter presses the focused button.
        QQuickItem *button = RenderCheck::findIn(root, press, true);
        QVERIFY2(button && walked.round.contains(button), qPrintable(press + QStringLiteral(" is no stop")));
        for (int i = 0; i < walked.round.size() && window->activeFocusItem() != button; ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), button);
        QSignalSpy clicked(button, SIGNAL(clicked()));
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(clicked.size(), 1);
        m_rc.reset();
    }

    void cleanup()
    {
        if (!m_rc)
            return;
        DialogHost &host = RenderCheck::views().dialogs();
        const auto open = host.openDialogs();
        for (QObject *dialog : open)
            QMetaObject::invokeMethod(dialog, "close");
        const bool clean = QTest::qWaitFor([&host] { return host.openDialogs().isEmpty(); }, 5000);
        if (!clean || QTest::currentTestFailed())
            m_rc.reset();
    }

private:
    struct Walk
    {
        QStringList problems;
        QList<QQuickItem *> round;
    };
    // Tab round `box` (a dialog, a page): each stop in view and marked, in
    // reading order, every button shown among them.
    static Walk walk(QQuickWindow *window, QQuickItem *box, bool rightToLeft, const QString &where)
    {
        // Round the container: the stops until one comes again, each in view
        // and marked when it takes the focus.
        QQuickItem *ring = RenderCheck::findIn(window->contentItem(), QStringLiteral("focusRing"));
        QList<QQuickItem *> stops;
        Walk walked;
        QStringList &problems = walked.problems;
        int cycleFrom = -1;
        for (int i = 0; i < kMostStops && cycleFrom < 0; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *stop = window->activeFocusItem();
            // Nothing in it takes the focus (nor anything else in the window).
            if (stop == box || (stops.isEmpty() && stop == window->contentItem()))
                break;
            if (!stop || !box->isAncestorOf(stop)) {
                problems << QStringLiteral("Tab leaves %1 for %2").arg(where, named(stop));
                break;
            }
            cycleFrom = int(stops.indexOf(stop));
            if (cycleFrom >= 0)
                break;
            stops << stop;
            QTest::qWait(0);
            if (!inView(stop, window))
                problems << QStringLiteral("%1 takes the focus out of view").arg(named(stop));
            else if (!isTextInput(stop)) {
                const bool marked = ring && ring->isVisible()
                                    && sceneRect(ring).adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(sceneRect(stop));
                if (!marked)
                    problems << QStringLiteral("%1 has the focus with no mark").arg(named(stop));
            }
        }
        const QList<QQuickItem *> round = cycleFrom < 0 ? stops : stops.mid(cycleFrom);
        walked.round = round;
        if (problems.isEmpty() && cycleFrom < 0 && !stops.isEmpty())
            problems << QStringLiteral("Tab never comes round (%1 stops)").arg(stops.size());

        // Each stop after the one before it for a reader.
        int backwards = 0;
        QString firstBackward;
        for (int i = 1; i < round.size(); ++i)
            if (readBefore(sceneRect(round.at(i)), sceneRect(round.at(i - 1)),
                           rightToLeft && mirrored(round.at(i)) && mirrored(round.at(i - 1)))
                && ++backwards == 1)
                firstBackward = QStringLiteral("%1 after %2").arg(named(round.at(i)), named(round.at(i - 1)));
        // The round may start anywhere: once it goes back to its beginning.
        if (backwards > 1)
            problems << QStringLiteral("Tab goes against the reading %1 times, first %2").arg(backwards).arg(firstBackward);

        // Every button and every item's cell shown is a stop; a button that
        // takes no focus is a picture that answers no press (the brokers'
        // status).
        const QList<QQuickItem *> all = box->findChildren<QQuickItem *>();
        for (QQuickItem *item : all)
            if (((item->inherits("QQuickAbstractButton") && item->property("focusPolicy").toInt() != Qt::NoFocus)
                 || item->objectName().startsWith(QLatin1String("itemView_")))
                && item->isEnabled() && inView(item, window) && !round.contains(item))
                problems << QStringLiteral("Tab never reaches %1").arg(named(item));

        return walked;
    }

    QQuickItem *pageIn(const QString &language)
    {
        if (m_rc && m_pageLanguage == language && RenderCheck::views().loc().language() == language && m_page)
            return m_page;
        if (!m_rc)
            m_rc = std::make_unique<RenderCheck>();
        m_page = m_rc->render(QUrl::fromLocalFile(m_scratch.filePath(QStringLiteral("TabScene.qml"))).toString(),
                              language == QLatin1String("en") ? QSize(1024, 600) : QSize(800, 1280), language,
                              true);
        m_pageLanguage = language;
        if (!m_page)
            return nullptr;
        m_rc->window()->requestActivate();
        if (!QTest::qWaitForWindowActive(m_rc->window())) {
            m_page = nullptr;
            return nullptr;
        }
        return m_page;
    }

    std::unique_ptr<ModulePopups> m_popups;
    QTemporaryDir m_scratch;
    std::unique_ptr<RenderCheck> m_rc;
    std::unique_ptr<FastAnimations> m_animations;
    QPointer<QQuickItem> m_page;
    QString m_pageLanguage;
};

QTEST_MAIN(TestTabOrder)
#include "tst_tab_order.moc"
