// The whole client walked as a person walks it, against the cloud emulator
// and the board emulator playing both buildings of the demo account: sign in
// through the phone page, every route of the route table, every row of the
// drawer, every entry of the quick-access bar and of the main menu, and every
// tile's dialog in both buildings. Every dialog met has its safe buttons
// pressed (never delete, sign-out or restart), and the dialogs they open are
// walked in turn, one level down; each closes by its close button and, opened
// again, by Escape. Then the account signs out and in again. In Persian and
// in English; in English no text a person reads is Persian but those the
// client keeps in Persian and the account's own names.
//
// It fails on any warning of the QML engine (the client's QML is held to its
// lint, which tolerates no warning of a kind the engine prints at run time),
// on a dialog left open over a page that was left, and, in the sanitized
// tree, on any sanitizer report.

#include "classes/app_localizations.h"
#include "classes/navigator.h"
#include "constants/app_config.h"
#include "constants/json.h"
#include "constants/routes.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/communications/local_udp.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "toolkit/dialog_host.h"
#include "toolkit/loc.h"
#include "toolkit/view_parts.h"
#include "services/auth.h"
#include "services/session.h"
#include "services/transport_wiring.h"
#include "support/board_emulator_process.h"
#include "support/cloud_session.h"
#include "support/fast_animations.h"
#include "support/loopback_link.h"
#include "support/persian_texts.h"
#include "support/render_check.h"
#include "views/splash_sign_in.h"

#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

namespace {

constexpr int kWaitMs = 15000;
const QString kGroup = QStringLiteral("127.0.0.3"); // stands for the multicast group

// The QML engine's warnings, gathered while the walk runs.
QStringList s_qmlWarnings;
QtMessageHandler s_previousHandler = nullptr;

bool isQmlWarning(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return false;
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    const QString category = QString::fromUtf8(context.category ? context.category : "");
    static const QRegularExpression qmlSource(QStringLiteral("(qrc:/|file:/)\\S*\\.(qml|js)(:\\d+)?"));
    return file.endsWith(QLatin1String(".qml")) || category.startsWith(QLatin1String("qt.qml"))
           || category == QLatin1String("qml") || category == QLatin1String("js") || qmlSource.match(text).hasMatch()
           || text.startsWith(QLatin1String("UI error:"));
}

void gatherQmlWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (isQmlWarning(type, context, text))
        s_qmlWarnings << text;
    if (s_previousHandler)
        s_previousHandler(type, context, text);
}

// Buttons a walk never presses: they delete, sign out, restart or reset.
bool unsafe(const QQuickItem *button)
{
    static const QRegularExpression words(
        QStringLiteral("delete|remove|logout|log out|sign ?out|restart|reboot|reset|factory|erase|clear|format|"
                       "unlink|\\x{062D}\\x{0630}\\x{0641}|\\x{062E}\\x{0631}\\x{0648}\\x{062C}|"
                       "\\x{0631}\\x{0627}\\x{0647}\\s?\\x{0627}\\x{0646}\\x{062F}\\x{0627}\\x{0632}\\x{06CC}|"
                       "\\x{067E}\\x{0627}\\x{06A9}"),
        QRegularExpression::CaseInsensitiveOption);
    return button->objectName().contains(words) || button->property("text").toString().contains(words);
}

// The account's own names (buildings, regions, items...): Persian in every
// language, as the server keeps them.
QStringList accountNames()
{
    QStringList names;
    QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    std::function<void(const Json &)> walk = [&](const Json &j) {
        if (j.is_string()) {
            const QString s = QString::fromStdString(j.get<std::string>());
            if (persiantexts::hasPersian(s))
                names << s;
        } else if (j.is_structured()) {
            for (const Json &child : j)
                walk(child);
        }
    };
    if (const std::optional<Json> account = json::parse(file.readAll().toStdString()))
        walk(*account);
    return names;
}

void buttonsUnder(QQuickItem *item, QList<QQuickItem *> &out)
{
    if (!item || !item->isVisible())
        return;
    if (item->inherits("QQuickAbstractButton") && item->isEnabled() && item->width() > 0 && item->height() > 0) {
        out << item;
        return; // a button's own insides are not buttons of the dialog
    }
    for (QQuickItem *child : item->childItems())
        buttonsUnder(child, out);
}

// The visible items at and under `item` in the visual tree (delegates of
// views included, which are no QObject children of their view) whose name
// starts with `prefix`.
void namedUnder(QQuickItem *item, const QString &prefix, QList<QQuickItem *> &out)
{
    if (!item || !item->isVisible())
        return;
    if (item->objectName().startsWith(prefix))
        out << item;
    for (QQuickItem *child : item->childItems())
        namedUnder(child, prefix, out);
}

QStringList namesUnder(QQuickItem *item, const QString &prefix)
{
    QList<QQuickItem *> found;
    namedUnder(item, prefix, found);
    QStringList names;
    for (const QQuickItem *i : found)
        names << i->objectName();
    names.removeDuplicates();
    return names;
}

QString keyOf(const QQuickItem *button)
{
    return button->objectName().isEmpty()
               ? QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(button->metaObject()->className()),
                                                 button->property("text").toString())
               : button->objectName();
}

QString typeOf(const QObject *dialog)
{
    QString name = QString::fromLatin1(dialog->metaObject()->className());
    return name.left(name.indexOf(QLatin1String("_QML")));
}

} // namespace

class TestWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void routes_data();
    void routes();
    void drawer_data() { languages(); }
    void drawer();
    void quickAccessAndMainMenu_data();
    void quickAccessAndMainMenu();
    void tiles_data();
    void tiles();
    void signOutAndInAgain();

private:
    static void languages()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("fa") << QStringLiteral("fa");
        QTest::newRow("en") << QStringLiteral("en");
    }
    Session &session() { return m_cloud->session(); }
    DialogHost &host() { return RenderCheck::views().dialogs(); }
    QList<QObject *> openDialogs() { return host().openDialogs(); }
    QQuickItem *shown(const QString &name, QQuickItem *under = nullptr)
    {
        QQuickItem *found = nullptr;
        (void)QTest::qWaitFor([&] {
            found = RenderCheck::findIn(under ? under : m_rc->window()->contentItem(), name, true);
            return found && found->width() > 0;
        }, kWaitMs);
        return found;
    }
    bool click(QQuickItem *item);
    void typeText(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_rc->window(), c.toLatin1());
    }
    bool signInThroughThePage();
    bool openBuilding(int buildingId);
    // On the building's page, not recording a scene.
    bool onBuilding(int buildingId);
    bool toDashboard();
    // The list page's drawer, opened by its menu button; null when it would not open.
    QObject *openDrawer();
    bool setLanguage(const QString &language);
    // Every stray Persian text of the window, in English.
    void checkTexts(const QString &where);
    // A popup of the window shown that is no dialog of the host (a menu, a
    // combo box's list): Escape closes it.
    bool closeLoosePopups();

    // Walks the newest dialog, opened by `open` (which opens it again when a
    // button closed it): its safe buttons, the dialogs they open (to `depth`
    // levels), its close button, then Escape on it opened again. False with
    // a failure recorded.
    // `alreadyOpen`: the newest dialog is the one, opened before the call.
    bool walkDialog(const std::function<bool()> &open, const QString &what, int depth = 1, bool alreadyOpen = false);
    // Holds the mouse on an item past its long-press time.
    bool longPress(QQuickItem *item);

    std::unique_ptr<FastAnimations> m_animations;
    std::unique_ptr<CloudSession> m_cloud;
    std::unique_ptr<BoardEmulatorProcess> m_board;
    std::unique_ptr<RenderCheck> m_rc;
    QStringList m_names;
    QString m_language = QStringLiteral("fa");
    QStringList m_problems; // stray Persian texts, dialogs left open
    QSet<QString> m_metDialogs;
};

void TestWalk::initTestCase()
{
    m_animations = std::make_unique<FastAnimations>(10);
    m_names = accountNames();
    // The language picker names each language in its own script.
    for (const Language language : {Language::fa, Language::ar})
        m_names << AppLocalizations::text("languageName", language);
    s_previousHandler = qInstallMessageHandler(gatherQmlWarnings);

    m_cloud = std::make_unique<CloudSession>();
    QVERIFY2(m_cloud->start(), qPrintable(m_cloud->emulator.errorString()));
    // The brokers the cloud hands out: a closed port on loopback, never a name
    // to look up (the boards are reached on the local link).
    const Json closed{{"url", "127.0.0.1"}, {"port", 9}, {"username", "walk"}, {"password", "walk"}};
    QVERIFY(m_cloud->emulator.control(Json{{"cmd", "set"},
                                           {"brokerSettings", Json{{"version", 1}, {"mqtt", closed},
                                                                   {"mqtt_backup", closed}, {"wss", closed},
                                                                   {"wss_backup", closed}}}}));
    QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/board_description.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    Json description = *json::parse(file.readAll().toStdString());
    for (Json &board : description["boards"])
        board.erase("host"); // every board on the emulator's one loopback address
    m_board = std::make_unique<BoardEmulatorProcess>();
    QVERIFY2(m_board->start(description, {QStringLiteral("--group"), kGroup}, kGroup),
             qPrintable(m_board->errorString()));
    loopbackBoardLink(session().settings(), m_board->port(), kGroup);
    session().settings().brokers = Json::array(
        {Json{{"name", "Brennow"}, {"address", "127.0.0.1"}, {"port", 9}, {"username", "walk"}, {"password", "walk"}},
         Json{{"name", "Quorvel"}, {"address", "127.0.0.1"}, {"port", 9}, {"username", "walk"}, {"password", "walk"}}});

    // As the client's start-up builds it: the transports wired, the sign-in
    // made before the first page, the root view.
    services::wireTransports(session());
    SplashSignIn::signInBeforeSplash(session());
    m_rc = std::make_unique<RenderCheck>();
    QVERIFY2(m_rc->render(QStringLiteral("views/Main.qml"), {1280, 800}, QStringLiteral("fa"), true),
             qPrintable(m_rc->error()));
    m_rc->window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_rc->window()));
    QVERIFY(signInThroughThePage());
}

void TestWalk::cleanupTestCase()
{
    qInstallMessageHandler(s_previousHandler);
    if (m_cloud) {
        session().links().stopListening();
        if (const auto &user = session().auth().user())
            for (const auto &b : user->buildings)
                for (const auto &d : b->devices)
                    d->timerDisconnectStop();
    }
    m_rc.reset();
    m_board.reset();
    m_cloud.reset();
    m_animations.reset();
    if (!m_metDialogs.isEmpty())
        qInfo().noquote() << "dialogs met:" << QStringList(m_metDialogs.begin(), m_metDialogs.end()).join(' ');
}

void TestWalk::init()
{
    s_qmlWarnings.clear();
    m_problems.clear();
}

void TestWalk::cleanup()
{
    // What this function met: QML warnings and the problems it listed.
    QStringList warnings = s_qmlWarnings;
    warnings.removeDuplicates();
    for (const QString &w : warnings)
        qWarning().noquote() << "QML warning:" << w;
    for (const QString &p : m_problems)
        qWarning().noquote() << "problem:" << p;
    const bool clean = warnings.isEmpty() && m_problems.isEmpty();
    // Back to a known state for the next function.
    for (QObject *d : openDialogs())
        QMetaObject::invokeMethod(d, "close");
    (void)QTest::qWaitFor([this] { return openDialogs().isEmpty(); }, kWaitMs);
    closeLoosePopups();
    if (!QTest::currentTestFailed())
        QVERIFY2(clean, qPrintable(QStringLiteral("%1 QML warnings, %2 problems, listed above")
                                       .arg(warnings.size())
                                       .arg(m_problems.size())));
}

bool TestWalk::click(QQuickItem *item)
{
    if (!item || !item->window())
        return false;
    const QPointF at = RenderCheck::sceneCenter(item);
    if (!QRectF(QPointF(0, 0), item->window()->size()).contains(at))
        return false; // scrolled out of the window
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, at.toPoint());
    return true;
}

bool TestWalk::setLanguage(const QString &language)
{
    m_language = language;
    RenderCheck::views().loc().setLanguage(language);
    return m_rc->settle(5000) || true;
}

void TestWalk::checkTexts(const QString &where)
{
    if (m_language != QLatin1String("en"))
        return;
    for (const QString &p : persiantexts::strayPersian(m_rc->window()->contentItem(), m_names))
        // The online catalogue's songs and artists are named by the server.
        if (!p.contains(QLatin1String("/musicServerView/")))
            m_problems << where + QStringLiteral(": ") + p;
}

bool TestWalk::closeLoosePopups()
{
    const auto popups = m_rc->window()->contentItem()->findChildren<QObject *>();
    bool any = false;
    for (int round = 0; round < 4; ++round) {
        bool open = false;
        for (QObject *o : m_rc->window()->contentItem()->findChildren<QObject *>())
            if (o->inherits("QQuickPopup") && o->property("visible").toBool() && !openDialogs().contains(o)
                && o->objectName() != QLatin1String("snackbar"))
                open = true;
        if (!open)
            return any;
        any = true;
        QTest::keyClick(m_rc->window(), Qt::Key_Escape);
        m_rc->settle(1000);
    }
    Q_UNUSED(popups);
    return any;
}

bool TestWalk::signInThroughThePage()
{
    if (!QTest::qWaitFor([this] { return session().navigator().current() == routes::checkPhone; }, kWaitMs))
        return false;
    m_rc->settle(5000);
    QQuickItem *mobile = shown(QStringLiteral("mobileField"));
    if (!click(mobile))
        return false;
    typeText(CloudSession::kMobile);
    if (!click(shown(QStringLiteral("continueButton"))))
        return false;
    QQuickItem *code = shown(QStringLiteral("codeInput"));
    if (!code || !QTest::qWaitFor([code] { return code->isEnabled(); }, kWaitMs))
        return false;
    click(code);
    code->forceActiveFocus();
    typeText(CloudSession::kCode);
    const bool signedIn = QTest::qWaitFor([this] { return session().navigator().current() == routes::dashboard; },
                                          kWaitMs);
    m_rc->settle(5000);
    return signedIn;
}

bool TestWalk::toDashboard()
{
    if (session().navigator().current() != routes::dashboard)
        session().navigator().replaceAll(routes::dashboard);
    m_rc->settle(5000);
    return QTest::qWaitFor([this] { return shown(QStringLiteral("DashboardPage")) != nullptr; }, kWaitMs);
}

bool TestWalk::openBuilding(int buildingId)
{
    if (!toDashboard())
        return false;
    // The building's card on the list, as a person taps it.
    QQuickItem *page = shown(QStringLiteral("DashboardPage"));
    QList<QQuickItem *> areas;
    namedUnder(page, QStringLiteral("tileArea"), areas);
    bool tapped = false;
    for (QQuickItem *area : areas) {
        QQuickItem *card = area->parentItem();
        if (card && card->property("buildingId").toInt() == buildingId)
            tapped = click(area);
    }
    if (!tapped) {
        qWarning() << "no card of building" << buildingId << "to tap";
        return false;
    }
    if (!QTest::qWaitFor([this] { return session().navigator().current() == routes::building; }, kWaitMs))
        return false;
    m_rc->settle(5000);
    return shown(QStringLiteral("BuildingPage")) != nullptr;
}

bool TestWalk::onBuilding(int buildingId)
{
    if ((session().navigator().current() != routes::building || session().auth().selectedBuildingId != buildingId)
        && !openBuilding(buildingId))
        return false;
    QQuickItem *buildingPage = shown(QStringLiteral("BuildingPage"));
    // A button before may have started recording a scene: it ends here.
    if (QQuickItem *leave = buildingPage ? RenderCheck::findIn(buildingPage, QStringLiteral("closeRecordingButton"), true)
                                         : nullptr) {
        click(leave);
        m_rc->settle(1000);
        for (QObject *d : openDialogs())
            if (QQuickItem *ok = RenderCheck::findIn(qvariant_cast<QQuickItem *>(d->property("contentItem")),
                                                     QStringLiteral("confirmationOk"), true))
                click(ok);
        m_rc->settle(1000);
    }
    return buildingPage != nullptr;
}

bool TestWalk::longPress(QQuickItem *item)
{
    if (!item || !item->window())
        return false;
    const QPointF at = RenderCheck::sceneCenter(item);
    if (!QRectF(QPointF(0, 0), item->window()->size()).contains(at))
        return false;
    // The item may go while the button is held (a board's report rebuilds
    // a region's cells): the window stays.
    QQuickWindow *window = item->window();
    QTest::mousePress(window, Qt::LeftButton, {}, at.toPoint());
    QTest::qWait(850); // past the long-press time of 0.8 s
    QTest::mouseRelease(window, Qt::LeftButton, {}, at.toPoint());
    return true;
}

bool TestWalk::walkDialog(const std::function<bool()> &open, const QString &what, int depth, bool alreadyOpen)
{
    const int below = openDialogs().size() - (alreadyOpen ? 1 : 0);
    const QString before = session().navigator().current();
    if (!open())
        return true; // nothing to walk (an entry that opens no dialog)
    if (!QTest::qWaitFor([&] { return openDialogs().size() > below || session().navigator().current() != before; },
                         kWaitMs)) {
        m_problems << what + QStringLiteral(": no dialog opened");
        return false;
    }
    if (openDialogs().size() <= below) {
        // It shows a page instead: read it, nothing to close.
        m_rc->settle(5000);
        checkTexts(what + QStringLiteral(" ") + session().navigator().current());
        return true;
    }
    QPointer<QObject> dialog = openDialogs().constLast();
    const QString type = typeOf(dialog);
    m_metDialogs << type;
    const QString where = what + QStringLiteral(" ") + type;
    m_rc->settle(1000);
    checkTexts(where);
    const QString route = session().navigator().current();

    auto dialogItem = [&dialog]() -> QQuickItem * {
        auto *content = dialog ? qvariant_cast<QQuickItem *>(dialog->property("contentItem")) : nullptr;
        return content ? content->parentItem() : nullptr; // the popup's own item: header, content, footer
    };
    QList<QQuickItem *> first;
    buttonsUnder(dialogItem(), first);
    QStringList keys;
    for (QQuickItem *b : first)
        if (b->objectName() != QLatin1String("dialogCloseButton") && !unsafe(b) && !keys.contains(keyOf(b)))
            keys << keyOf(b);

    // In English the walk reads what the Persian walk pressed through.
    if (m_language == QLatin1String("en"))
        keys.clear();
    int reopened = 0;
    for (const QString &key : keys) {
        if (!dialog || !dialog->property("visible").toBool()) {
            // A button before closed it (its Ok, a choice): open it again for
            // the rest, a few times at most.
            if (++reopened > 2 || session().navigator().current() != route)
                break;
            const int n = openDialogs().size();
            if (!open() || !QTest::qWaitFor([&] { return openDialogs().size() > n; }, kWaitMs))
                break;
            dialog = openDialogs().constLast();
            m_rc->settle(1000);
        }
        QList<QQuickItem *> now;
        buttonsUnder(dialogItem(), now);
        QQuickItem *button = nullptr;
        for (QQuickItem *b : now)
            if (keyOf(b) == key)
                button = b;
        if (!button)
            continue;
        const int n = openDialogs().size();
        if (!click(button))
            continue;
        m_rc->settle(1000);
        if (session().navigator().current() != route) {
            // The button left the page: nothing opened over it stays.
            if (!QTest::qWaitFor([&] { return !dialog; }, kWaitMs))
                m_problems << where + QStringLiteral(": left open after ") + key + QStringLiteral(" showed ")
                                  + session().navigator().current();
            return true;
        }
        // The dialogs the button opened: walked, or closed by Escape.
        while (openDialogs().size() > n && dialog) {
            QObject *top = openDialogs().constLast();
            if (top == dialog)
                break;
            QPointer<QObject> opened = top;
            if (depth > 0) {
                bool first = true;
                walkDialog([&first, opened] {
                    // Opened once by the button; again through it when needed.
                    const bool again = !first;
                    first = false;
                    return !again && opened;
                }, where + QStringLiteral(" > ") + key, 0, true);
                // A walked child closed itself; what it could not reopen is done.
                if (opened && opened->property("visible").toBool())
                    QMetaObject::invokeMethod(opened, "close");
            } else {
                m_metDialogs << typeOf(opened);
                checkTexts(where + QStringLiteral(" > ") + key + QStringLiteral(" ") + typeOf(opened));
                QTest::keyClick(m_rc->window(), Qt::Key_Escape);
            }
            if (!QTest::qWaitFor([&] { return !opened || !opened->property("visible").toBool(); }, kWaitMs)) {
                m_problems << where + QStringLiteral(" > ") + key + QStringLiteral(": Escape leaves it open");
                QMetaObject::invokeMethod(opened, "close");
            }
            (void)QTest::qWaitFor([&] { return !opened || !openDialogs().contains(opened); }, kWaitMs);
        }
        closeLoosePopups();
    }

    // Its close button, when it still shows (or open it again first).
    if (!dialog || !dialog->property("visible").toBool()) {
        const int n = openDialogs().size();
        if (session().navigator().current() != route || !open()
            || !QTest::qWaitFor([&] { return openDialogs().size() > n; }, kWaitMs))
            return true;
        dialog = openDialogs().constLast();
        m_rc->settle(1000);
    }
    if (QQuickItem *close = RenderCheck::findIn(dialogItem(), QStringLiteral("dialogCloseButton"), true)) {
        click(close);
        if (!QTest::qWaitFor([&] { return !dialog || !dialog->property("visible").toBool(); }, kWaitMs))
            m_problems << where + QStringLiteral(": its close button leaves it open");
    } else {
        QMetaObject::invokeMethod(dialog, "close");
    }
    (void)QTest::qWaitFor([&] { return !dialog || !openDialogs().contains(dialog.data()); }, kWaitMs);
    m_rc->settle(1000);

    // Opened again, Escape closes it.
    const int n = openDialogs().size();
    if (!open() || !QTest::qWaitFor([&] { return openDialogs().size() > n; }, kWaitMs))
        return true;
    dialog = openDialogs().constLast();
    m_rc->settle(1000);
    QTest::keyClick(m_rc->window(), Qt::Key_Escape);
    if (!QTest::qWaitFor([&] { return !dialog || !dialog->property("visible").toBool(); }, kWaitMs)) {
        m_problems << where + QStringLiteral(": Escape leaves it open");
        QMetaObject::invokeMethod(dialog, "close");
    }
    (void)QTest::qWaitFor([&] { return !dialog || !openDialogs().contains(dialog.data()); }, kWaitMs);
    m_rc->settle(1000);
    return true;
}

void TestWalk::routes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("route");
    for (const char *language : {"fa", "en"})
        for (const QString &route : routes::all())
            QTest::addRow("%s %s", language, qPrintable(route)) << QString::fromLatin1(language) << route;
}

void TestWalk::routes()
{
    QFETCH(QString, language);
    QFETCH(QString, route);
    setLanguage(language);
    Navigator &nav = session().navigator();
    // The pages pushed over the building page are reached from it.
    const bool pushed = route == routes::buildingManager || route == routes::musicPlayer;
    if (pushed) {
        QVERIFY(openBuilding(1));
        QVariantMap arguments;
        if (route == routes::musicPlayer)
            arguments = {{QStringLiteral("buildingId"), 1}};
        session().auth().selectedBuildingId = 1;
        QVERIFY(nav.push(route, arguments));
    } else {
        QVERIFY(nav.replaceAll(route));
    }
    m_rc->settle(5000);
    checkTexts(route);
    // Leaving it leaves no dialog of it open.
    QVERIFY(toDashboard());
    QVERIFY(QTest::qWaitFor([this] { return openDialogs().isEmpty(); }, kWaitMs));
    // The splash page signs in again from the store: wait for it to be done.
    QVERIFY(QTest::qWaitFor([this] { return session().auth().user() != nullptr; }, kWaitMs));
}

QObject *TestWalk::openDrawer()
{
    // Found again each time: a row may have made the list page anew.
    if (!toDashboard())
        return nullptr;
    QQuickItem *page = shown(QStringLiteral("DashboardPage"));
    QPointer<QObject> drawer = page ? page->findChild<QObject *>(QStringLiteral("sideMenu")) : nullptr;
    if (!drawer)
        return nullptr;
    if (!drawer->property("opened").toBool()) {
        click(shown(QStringLiteral("menuButton"), page));
        (void)QTest::qWaitFor([&] { return !drawer || drawer->property("opened").toBool(); }, kWaitMs);
        m_rc->settle(1000);
    }
    return drawer && drawer->property("opened").toBool() ? drawer.data() : nullptr;
}

void TestWalk::drawer()
{
    QFETCH(QString, language);
    setLanguage(language);
    QObject *drawer = openDrawer();
    QVERIFY(drawer);
    checkTexts(QStringLiteral("drawer"));
    const QStringList rows =
        namesUnder(qvariant_cast<QQuickItem *>(drawer->property("contentItem")), QStringLiteral("sideMenuRow_"));
    QVERIFY(rows.size() > 3);
    for (const QString &row : rows) {
        if (row == QLatin1String("sideMenuRow_logout") || row == QLatin1String("sideMenuRow_downloadVersion"))
            continue;
        QVERIFY(walkDialog([&] {
            const int before = openDialogs().size();
            QObject *d = openDrawer();
            if (!d || !click(shown(row, qvariant_cast<QQuickItem *>(d->property("contentItem")))))
                return false;
            // A row that does its work without a dialog (synchronise).
            return QTest::qWaitFor([&] { return openDialogs().size() > before; }, 3000);
        }, row));
        m_rc->settle(1000);
    }
    QPointer<QObject> last = openDrawer();
    QVERIFY(last);
    QTest::keyClick(m_rc->window(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !last || !last->property("visible").toBool(); }, kWaitMs));
}

void TestWalk::quickAccessAndMainMenu_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("buildingId");
    for (const char *language : {"fa", "en"})
        for (const int building : {1, 2})
            QTest::addRow("%s building %d", language, building) << QString::fromLatin1(language) << building;
}

void TestWalk::quickAccessAndMainMenu()
{
    QFETCH(QString, language);
    QFETCH(int, buildingId);
    setLanguage(language);
    QVERIFY(openBuilding(buildingId));
    QVERIFY(onBuilding(buildingId));
    checkTexts(QStringLiteral("building %1").arg(buildingId));
    QQuickItem *page = shown(QStringLiteral("BuildingPage"));
    QVERIFY(page);
    const QStringList entries = namesUnder(page, QStringLiteral("flowMenuButton_"));
    QVERIFY(!entries.isEmpty());
    for (const QString &entry : entries) {
        if (entry == QLatin1String("flowMenuButton_menu"))
            continue; // below, cell by cell
        QVERIFY(walkDialog([&] {
            if (!onBuilding(buildingId))
                return false;
            return click(shown(entry, shown(QStringLiteral("BuildingPage"))));
        }, entry));
        if (session().navigator().current() != routes::building)
            QVERIFY(openBuilding(buildingId));
    }

    // The main menu, and each of its cells.
    auto openMenu = [&]() -> QObject * {
        if (!onBuilding(buildingId))
            return nullptr;
        const int n = openDialogs().size();
        if (!click(shown(QStringLiteral("flowMenuButton_menu"), shown(QStringLiteral("BuildingPage"))))
            || !QTest::qWaitFor([&] { return openDialogs().size() > n; }, kWaitMs))
            return nullptr;
        m_rc->settle(1000);
        return openDialogs().constLast();
    };
    QObject *menu = openMenu();
    QVERIFY(menu);
    checkTexts(QStringLiteral("main menu"));
    auto *menuContent = qvariant_cast<QQuickItem *>(menu->property("contentItem"));
    QVERIFY(menuContent);
    const QStringList cells = namesUnder(menuContent, QStringLiteral("flowMenuCell_"));
    QVERIFY(!cells.isEmpty());
    QTest::keyClick(m_rc->window(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return openDialogs().isEmpty(); }, kWaitMs));
    for (const QString &cell : cells) {
        QVERIFY(walkDialog([&] {
            QObject *m = openDialogs().isEmpty() ? openMenu() : openDialogs().constLast();
            if (!m)
                return false;
            auto *content = qvariant_cast<QQuickItem *>(m->property("contentItem"));
            return click(shown(cell, content));
        }, cell));
        // The menu under the entry's dialog goes too.
        for (QObject *d : openDialogs())
            QMetaObject::invokeMethod(d, "close");
        QVERIFY(QTest::qWaitFor([&] { return openDialogs().isEmpty(); }, kWaitMs));
        if (session().navigator().current() != routes::building)
            QVERIFY(openBuilding(buildingId));
    }
}

// Every tile in Persian; in English the office's (its dialogs' texts; the
// home's kinds are met in English through the menus): the long press each
// tile takes keeps the walk within CI's time.
void TestWalk::tiles_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("buildingId");
    QTest::newRow("fa building 1") << QStringLiteral("fa") << 1;
    QTest::newRow("fa building 2") << QStringLiteral("fa") << 2;
    QTest::newRow("en building 2") << QStringLiteral("en") << 2;
}

void TestWalk::tiles()
{
    QFETCH(QString, language);
    QFETCH(int, buildingId);
    setLanguage(language);
    QVERIFY(openBuilding(buildingId));
    QQuickItem *page = shown(QStringLiteral("BuildingPage"));
    QVERIFY(page);
    // Every region card of the floors shown, and every tile of its dialog.
    const QStringList regions = namesUnder(page, QStringLiteral("regionView_"))
                                + namesUnder(page, QStringLiteral("planRegion_"));
    QVERIFY(!regions.isEmpty());
    int tiles = 0;
    for (const QString &region : regions) {
        auto openRegion = [&]() -> QObject * {
            if (session().navigator().current() != routes::building && !openBuilding(buildingId))
                return nullptr;
            if (!openDialogs().isEmpty())
                return openDialogs().constFirst();
            // Beside its cells, whose tiles take their own taps: the card's bottom edge.
            QQuickItem *card = shown(region, shown(QStringLiteral("BuildingPage")));
            if (!card)
                return nullptr;
            // A plan's card, full of cells, opens from its name along its top.
            bool opened = false;
            if (QQuickItem *name = RenderCheck::findIn(card, QStringLiteral("regionBandName"), true)) {
                click(name);
            } else {
                const QPointF at = card->mapToScene(QPointF(card->width() / 2, card->height() - 2));
                QTest::mouseClick(m_rc->window(), Qt::LeftButton, {}, at.toPoint());
            }
            opened = QTest::qWaitFor([&] { return !openDialogs().isEmpty(); }, kWaitMs)
                     && typeOf(openDialogs().constFirst()) == QLatin1String("RegionDialog");
            if (!opened) {
                qWarning().noquote() << region << "at" << card->mapRectToScene(card->boundingRect());
                return nullptr;
            }
            m_rc->settle(1000);
            return openDialogs().constFirst();
        };
        QObject *regionDialog = openRegion();
        if (!regionDialog) {
            m_problems << region + QStringLiteral(": no region dialog");
            continue;
        }
        m_metDialogs << typeOf(regionDialog);
        checkTexts(region);
        auto *content = qvariant_cast<QQuickItem *>(regionDialog->property("contentItem"));
        const QStringList cells = namesUnder(content, QStringLiteral("regionCell_"));
        for (const QString &cell : cells) {
            ++tiles;
            QVERIFY(walkDialog([&] {
                QObject *d = openRegion();
                if (!d)
                    return false;
                QQuickItem *c = shown(cell, qvariant_cast<QQuickItem *>(d->property("contentItem")));
                if (!c)
                    return false;
                // The tile's own button, else the cell: a long press opens
                // the dialog of most kinds, a tap the rest.
                // Held weakly: the waits below let a board's report rebuild the cells.
                QPointer<QQuickItem> button = RenderCheck::findIn(c, QStringLiteral("tileButton"), true);
                if (!button)
                    button = RenderCheck::findIn(c, QStringLiteral("groupButton"), true);
                if (!button)
                    button = c;
                const int n = openDialogs().size();
                if (!longPress(button))
                    return false;
                if (QTest::qWaitFor([&] { return openDialogs().size() > n; }, 1000))
                    return true;
                const QString route = session().navigator().current();
                // A kind without a dialog (a sensor that only shows) opens nothing.
                return click(button) && QTest::qWaitFor([&] {
                           return openDialogs().size() > n || session().navigator().current() != route;
                       }, 1000);
            }, region + QStringLiteral(" ") + cell));
        }
        for (QObject *d : openDialogs())
            QMetaObject::invokeMethod(d, "close");
        QVERIFY(QTest::qWaitFor([&] { return openDialogs().isEmpty(); }, kWaitMs));
    }
    QVERIFY(tiles > 0);
}

void TestWalk::signOutAndInAgain()
{
    setLanguage(QStringLiteral("fa"));
    QObject *drawer = openDrawer();
    QVERIFY(drawer);
    auto *content = qvariant_cast<QQuickItem *>(drawer->property("contentItem"));
    QVERIFY(click(shown(QStringLiteral("sideMenuRow_logout"), content)));
    QVERIFY(QTest::qWaitFor([this] { return !openDialogs().isEmpty(); }, kWaitMs));
    m_rc->settle(1000);
    QVERIFY(click(RenderCheck::inNewestDialog(QStringLiteral("confirmationOk"), true)));
    QVERIFY(QTest::qWaitFor([this] { return session().navigator().current() == routes::checkPhone; }, kWaitMs));
    QVERIFY(QTest::qWaitFor([this] { return openDialogs().isEmpty(); }, kWaitMs));
    QVERIFY(!session().auth().user());
    QVERIFY(signInThroughThePage());
    QVERIFY(session().auth().user());
    QCOMPARE(session().auth().user()->buildings.size(), size_t(2));
}

QTEST_MAIN(TestWalk)
#include "tst_walk.moc"
