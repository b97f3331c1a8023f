// The building list and the ticket page on screen, in Persian and English,
// dark and light: grid columns at the widths of the list, mirrored order,
// the access warning, the ticket bubbles and badges, and the answer row of a
// building without a ticket.

#include "classes/navigator.h"
#include "constants/app_config.h"
#include "constants/json.h"
#include "constants/routes.h"
#include "models/building.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/account_stand_in.h"
#include "support/fake_clock.h"
#include "models/knx_device.h"
#include "toolkit/loc.h"
#include "toolkit/view_parts.h"
#include "support/printed_lines.h"
#include "support/render_check.h"
#include "views/ticket/ticket_conversation_page_controller.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <set>
#include "support/test_session.h"

namespace {
// A full file URL, where other tests pass render a bare page name such as "DashboardPage".
const QString kScene = QStringLiteral("file:" QUORVEL_SOURCE_DIR "/tests/app/dashboard/DashboardScene.qml");

// Builds the account from the JSON test data and adjusts it before any page sees it. Gives null
// when the file cannot be opened or parsed. The data must hold at least one building with at least
// one user, since both are read with front().
std::shared_ptr<User> sampleUser(int extraBuildings, bool withOffice, bool keepBoards = false)
{
    QFile f(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    auto j = json::parse(QString::fromUtf8(f.readAll()));
    if (!j)
        return nullptr;
    auto user = User::fromJson(*j);
    for (const auto &b : user->buildings) {
        if (!keepBoards)
            b->device_id = 0; // no board is reached from a test
        // Takes the user out of building 2's members while the building stays in the user's own
        // list, which is the state accessWarning needs. Null entries are skipped by the test on u
        // and stay in the list.
        if (!withOffice && b->id == 2)
            b->users.erase(std::remove_if(b->users.begin(), b->users.end(),
                                          [&](const auto &u) { return u && u->id == user->id; }),
                           b->users.end());
    }
    // columnsAtWidths looks for this badge on the page.
    user->buildings.front()->hasTicketBadge = true;
    // Ids start at 10, apart from the 1 and 2 that the tests look up by name. Four extra buildings
    // become Villa 1 to Villa 4 with ids 10 to 13.
    for (int i = 0; i < extraBuildings; ++i) {
        auto b = std::make_shared<Building>(QStringLiteral("Villa %1").arg(i + 1), 10 + i);
        b->status = QStringLiteral("active");
        // The same user object is shared by the buildings, not copied, so a change to it shows in
        // each of them.
        b->users.push_back(user->buildings.front()->users.front());
        user->buildings.push_back(b);
    }
    return user;
}

// Walks the visual tree depth first, adding a parent before its children. A null item adds
// nothing, so the result of a failed find can be passed straight in.
void collect(QQuickItem *item, const QString &prefix, QList<QQuickItem *> &out)
{
    if (!item)
        return;
    // isVisible also takes the ancestors into account, so items under a hidden parent are left
    // out. The match is on a prefix: "buildingTile_1" would also take "buildingTile_10".
    if (item->objectName().startsWith(prefix) && item->isVisible())
        out << item;
    for (QQuickItem *child : item->childItems())
        collect(child, prefix, out);
}

QList<QQuickItem *> all(RenderCheck &rc, const QString &prefix)
{
    QList<QQuickItem *> out;
    collect(rc.window()->contentItem(), prefix, out);
    return out;
}

// The author id decides the side of the bubble: ticketPage compares 1001, the user's crmId, with
// 9000 for the staff.
TicketConversation message(qint64 id, qint64 author, const QString &name, const QString &text, const QDateTime &when)
{
    TicketConversation m;
    m.id = id;
    m.ticket_id = 7;
    m.user_id = author;
    m.user_name = name;
    m.message = text;
    m.created_at = when;
    return m;
}
} // namespace

class TestDashboardViews : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, so each starts with a new
    // session, clock and navigator.
    void init()
    {
        auto clock = std::make_unique<FakeClock>();
        // The plain pointer has to be taken before the clock is moved into the session; afterwards
        // the local unique_ptr is empty.
        m_time = clock.get();
        m_session = std::make_unique<TestSession>(std::move(clock));
        // Both servers point at the loopback interface, so requests made to them do not leave the
        // machine.
        m_session->settings().mainServer = QStringLiteral("https://127.0.0.1:1");
        m_session->settings().secondServer = QStringLiteral("https://127.0.0.1:1");
        // The lambda drops the callback it is given and never runs it.
        m_session->auth().useStandIn(takesSync([](std::function<void()>) {}));
        // A known starting route, which accessWarning later compares with the current one.
        m_session->navigator().replaceAll(routes::dashboard);
    }
    void cleanup()
    {
        // The clock went to the session, so the plain pointer to it is cleared along with the
        // session.
        m_session.reset();
        m_time = nullptr;
    }

    void columnsAtWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("language");
        // The rows 1400 and 1401 stand on either side of the step from three columns to four.
        QTest::newRow("599 fa") << 599 << 1 << "fa";
        QTest::newRow("800 en") << 800 << 2 << "en";
        QTest::newRow("1000 fa") << 1000 << 3 << "fa";
        QTest::newRow("1400 en") << 1400 << 3 << "en";
        QTest::newRow("1401 fa") << 1401 << 4 << "fa";
    }
    void columnsAtWidths()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(QString, language);
        m_session->auth().setUser(sampleUser(4, true));
        RenderCheck rc;
        QQuickItem *root = rc.render("DashboardPage", {width, 800}, language, true,
                                     RenderCheck::outputPath(QStringLiteral("dashboard_%1_%2.png").arg(width).arg(language)));
        QVERIFY2(root, qPrintable(rc.error()));
        const QList<QQuickItem *> tiles = all(rc, "buildingTile_");
        // Two buildings from the account data and the four added villas.
        QCOMPARE(tiles.size(), 6);
        // Columns are counted as distinct horizontal centres, rounded to whole units. At a width
        // of 1000, six tiles in two rows of three leave 3 values in the set.
        std::set<int> xs;
        for (QQuickItem *t : tiles)
            xs.insert(qRound(RenderCheck::sceneCenter(t).x()));
        QCOMPARE(int(xs.size()), columns);
        // The first building starts the reading direction.
        if (columns > 1) {
            // In a single column both centres share one x and neither strict comparison could
            // hold, hence the condition above.
            const qreal first = RenderCheck::sceneCenter(rc.find("buildingTile_1")).x();
            const qreal second = RenderCheck::sceneCenter(rc.find("buildingTile_2")).x();
            QVERIFY2(language == "fa" ? first > second : first < second, qPrintable(QString::number(first)));
        }
        QCOMPARE(rc.find("pageTitle")->property("text").toString(),
                 language == "fa" ? QStringLiteral("داشبورد") : QStringLiteral("Dashboard"));
        QVERIFY(rc.find("ticketBadge")->isVisible());
    }

    void themesAndPicture_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        QTest::newRow("fa dark") << "fa" << true;
        QTest::newRow("fa light") << "fa" << false;
        QTest::newRow("en dark") << "en" << true;
        QTest::newRow("en light") << "en" << false;
        QTest::newRow("ar dark") << "ar" << true;
    }
    void themesAndPicture()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        // The boards are kept here, because the status cards counted further down belong to
        // buildings with a board.
        m_session->auth().setUser(sampleUser(2, true, true));
        RenderCheck rc;
        const QString png = RenderCheck::outputPath(
            QStringLiteral("building_list_%1_%2.png").arg(language, dark ? "dark" : "light"));
        QQuickItem *root = rc.render(kScene, {1280, 800}, language, dark, png);
        QVERIFY2(root, qPrintable(rc.error()));
        // Open the first two tiles so the picture shows their details and a status card.
        for (const char *name : {"buildingTile_1", "buildingTile_2"}) {
            QQuickItem *tile = rc.find(name);
            QVERIFY(tile);
            QList<QQuickItem *> arrows;
            // The search starts at the tile, since each tile has its own button of this name and
            // exactly one must be visible in it.
            collect(tile, "expandButton", arrows);
            QCOMPARE(arrows.size(), 1);
            QTest::mouseClick(rc.window(), Qt::LeftButton, {}, RenderCheck::sceneCenter(arrows.first()).toPoint());
        }
        QVERIFY(rc.settle());
        QCOMPARE(all(rc, "buildingDetails").size(), 2);
        // The arrows have finished their half turn before the picture is taken.
        auto arrowsAtRest = [&rc] {
            // Either sign counts as at rest, so an arrow may stop at 90 or at -90. One caught at
            // 35 keeps the wait going.
            const QList<QQuickItem *> arrows = all(rc, "expandArrow");
            return std::all_of(arrows.cbegin(), arrows.cend(),
                               [](const QQuickItem *a) { return qAbs(a->rotation()) == 90.0; });
        };
        QTRY_VERIFY(arrowsAtRest());
        QVERIFY(rc.settle());
        // Saved to the path already given to render, so the picture left behind shows the opened
        // tiles.
        QVERIFY(rc.image().save(png));
        QCOMPARE(all(rc, "connectionStatus").size(), 2); // the two buildings with a main board
        // The page background follows the palette.
        const QColor corner = rc.image().pixelColor(rc.image().width() / 2, rc.image().height() - 3);
        // Read at mid width, three pixels above the bottom edge. Lightness runs from 0 to 255, and
        // a value from 60 to 200 fails in both themes.
        QVERIFY2(dark ? corner.lightness() < 60 : corner.lightness() > 200, qPrintable(corner.name()));
        // The menu sits at the start of the bar.
        const qreal menuX = RenderCheck::sceneCenter(rc.find("menuButton")).x();
        // 640 is half the window's width. Persian and Arabic read from the right, so their menu
        // must lie beyond it.
        QVERIFY(language == "en" ? menuX < 640 : menuX > 640);
    }

    void unusableKeyIsShown_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("fa") << "fa";
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }
    // A board whose key cannot be built takes no command: its building's row
    // says so and the main board's badge shows the key, not a link; the
    // console hears of it once, not per frame.
    void unusableKeyIsShown()
    {
        QFETCH(QString, language);
        auto user = sampleUser(0, true, true);
        QVERIFY(user);
        std::shared_ptr<KnxDevice> office;
        for (const auto &b : user->buildings)
            if (b->id == 2)
                office = b->getDevice();
        QVERIFY(office);
        // Done before the user is handed to the session, so the page is drawn with the unusable
        // key from the start.
        office->pk.clear(); // the 12-character uid with the suffix gives 20 characters
        QVERIFY(!office->keyUsable());
        m_session->auth().setUser(user);
        // Created before the page is rendered, so that lines printed while it loads are looked at
        // too.
        PrintedLines printed;
        RenderCheck rc;
        QQuickItem *root = rc.render(kScene, {1000, 700}, language, true,
                                     RenderCheck::outputPath(QStringLiteral("unusable_key_%1.png").arg(language)));
        QVERIFY2(root, qPrintable(rc.error()));
        // Gives the first visible match inside one tile, or null. A negated call therefore passes
        // for an item that is absent as well as for one that is hidden.
        auto inTile = [&](const char *tileName, const char *name) -> QQuickItem * {
            QList<QQuickItem *> found;
            collect(rc.find(tileName), name, found);
            return found.isEmpty() ? nullptr : found.first();
        };
        QQuickItem *text = inTile("buildingTile_2", "keyProblemText");
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(),
                 ViewParts::of(*m_session).loc().s()->property("boardKeyUnusable").toString());
        // If the text were missing on both sides, the comparison above would find two empty
        // strings equal; this rules that out.
        QVERIFY(!text->property("text").toString().isEmpty());
        QVERIFY(inTile("buildingTile_2", "keyProblemMark"));
        QVERIFY(!inTile("buildingTile_2", "linkPicture"));
        // The home's boards have usable keys: no warning there.
        QVERIFY(!inTile("buildingTile_1", "keyProblemText"));
        QVERIFY(!inTile("buildingTile_1", "keyProblemMark"));
        // Shown as a state, not printed: no line about the key until a frame needs it.
        QVERIFY(printed.lineWith(QStringLiteral("decryption error")).isEmpty());
        // Called twice on purpose: both calls must refuse, yet the count below allows only one
        // printed line for the board.
        QVERIFY(office->refuseUnusableKey());
        QVERIFY(office->refuseUnusableKey());
        int aboutTheKey = 0;
        for (const QString &line : printed.lines())
            aboutTheKey += line.contains(QStringLiteral("board 21")) ? 1 : 0;
        QCOMPARE(aboutTheKey, 1);
    }

    void accessWarning()
    {
        m_session->auth().setUser(sampleUser(0, false));
        RenderCheck rc;
        QQuickItem *root = rc.render("DashboardPage", {1000, 700}, "fa", true);
        QVERIFY2(root, qPrintable(rc.error()));
        QQuickItem *office = rc.find("buildingTile_2");
        QVERIFY(office);
        // The click goes 26 units below the tile's top edge at half its width, not to its centre.
        // The point is mapped to the scene because the mouse event is sent to the window.
        const QPointF at = office->mapToScene(QPointF(office->width() / 2, 26));
        QTest::mouseClick(rc.window(), Qt::LeftButton, {}, at.toPoint());
        QVERIFY(rc.settle());
        QQuickItem *text = rc.find("detailsText");
        QVERIFY(text && text->isVisible());
        QCOMPARE(text->property("text").toString(),
                 QStringLiteral("شما اجازه دسترسی به ساختمان را ندارید. لطفا با پشتیبانی تماس بگیرید"));
        // The click must not have opened the building, so the route is still the one set in init.
        QCOMPARE(m_session->navigator().current(), routes::dashboard);
        QVERIFY(rc.image().save(RenderCheck::outputPath("dashboard_access_warning.png")));
    }

    void emptyAccount()
    {
        auto user = sampleUser(0, true);
        // Cleared only after sampleUser returns, because that function itself needs a first
        // building.
        user->buildings.clear();
        m_session->auth().setUser(user);
        RenderCheck rc;
        QVERIFY2(rc.render("DashboardPage", {800, 600}, "en", false, RenderCheck::outputPath("dashboard_empty.png")),
                 qPrintable(rc.error()));
        QVERIFY(rc.find("noBuildings")->isVisible());
        QVERIFY(rc.find("contactSupportButton")->isVisible());
    }

    void ticketPage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("fa") << "fa";
        QTest::newRow("en") << "en";
    }
    void ticketPage()
    {
        QFETCH(QString, language);
        auto user = sampleUser(0, true);
        // Equal to the author of message 1 below, which makes that bubble the user's own; message
        // 2 comes from 9000 and counts as staff.
        user->crmId = 1001;
        m_session->auth().setUser(user);
        auto &ctl = TicketConversationPageController::of(*m_session);
        // Taken from the session's fake clock, so the page and the messages agree on the day. One
        // minute earlier must still be today, so the fake time may not lie within the first minute
        // after midnight.
        const QDateTime now = m_time->now();
        // The controller is filled before the page is rendered, so the page finds its building and
        // ticket state ready when it is created.
        ctl.building = user->buildings.front();
        ctl.ticket = Ticket();
        ctl.ticketChecked = true;
        TicketConversation withFile = message(2, 9000, "Support", "Please send the log file", now.addSecs(-60));
        TicketConversationFile file;
        file.id = 5;
        // Must equal the id of the message that carries the file. The file's own id, 5, gives the
        // item name attachment_5 looked up below.
        file.ticket_conversation_id = 2;
        file.title = "manual.pdf";
        file.address = "5-manual.pdf";
        withFile.files.push_back(file);
        ctl.parseConversationData({withFile, message(1, 1001, "Sample Owner", "The lights do not answer",
                                                     now.addDays(-1))},
                                  false, true);
        RenderCheck rc;
        QQuickItem *root = rc.render("TicketConversationPage", {800, 600}, language, true,
                                     RenderCheck::outputPath("ticket_page_" + language + ".png"));
        QVERIFY2(root, qPrintable(rc.error()));
        // The same Persian title is expected in both language rows, as are the day badges further
        // down.
        QCOMPARE(rc.find("ticketTitle")->property("text").toString(), QStringLiteral("گفتگوی Demo home"));
        QQuickItem *own = rc.find("ownBubble");
        QQuickItem *staff = rc.find("staffBubble");
        QVERIFY(own && staff);
        // Own messages on the right, the staff's on the left, in every language.
        QVERIFY(RenderCheck::sceneCenter(own->findChild<QQuickItem *>("bubbleCard")).x() > 400);
        // 400 is half the page's width. The card inside each bubble is measured, not the bubble
        // item around it.
        QVERIFY(RenderCheck::sceneCenter(staff->findChild<QQuickItem *>("bubbleCard")).x() < 400);
        QVERIFY(rc.find("attachment_5"));
        QStringList badges;
        for (QQuickItem *b : all(rc, "dateBadgeText"))
            badges << b->property("text").toString();
        // The two messages fall on different days, so each day brings one badge. Their order in
        // the item tree is left open by checking with contains.
        QCOMPARE(badges.size(), 2);
        QVERIFY(badges.contains(QStringLiteral("امروز")) && badges.contains(QStringLiteral("دیروز")));
        QVERIFY(rc.find("answerRow")->isVisible());
    }

    // A building without a ticket: the answer row, never an endless progress indicator.
    void ticketPageWithoutTicket()
    {
        auto user = sampleUser(0, true);
        m_session->auth().setUser(user);
        auto &ctl = TicketConversationPageController::of(*m_session);
        ctl.building = user->buildings.front();
        ctl.ticket = Ticket();
        // Same building, ticket and flag as in ticketPage, but no conversation data is parsed, so
        // the page has no messages to show.
        ctl.ticketChecked = true;
        RenderCheck rc;
        QVERIFY2(rc.render("TicketConversationPage", {800, 600}, "fa", false,
                           RenderCheck::outputPath("ticket_page_no_ticket.png")),
                 qPrintable(rc.error()));
        // With ticketChecked set, the page must not wait for anything more: the progress item is
        // hidden while the answer row and the empty notice are shown.
        QVERIFY(!rc.find("pageProgress")->isVisible());
        QVERIFY(rc.find("answerRow")->isVisible());
        QVERIFY(rc.find("noConversationYet")->isVisible());
    }

private:
    std::unique_ptr<Session> m_session;
    // Not owned: valid only between init and cleanup, while the session exists.
    FakeClock *m_time = nullptr;
};

// The generated moc file is included below because the test class with Q_OBJECT is defined in this
// source file.
QTEST_MAIN(TestDashboardViews)
#include "tst_dashboard_views.moc"
