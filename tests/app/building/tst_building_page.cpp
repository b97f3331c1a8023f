// The building page on screen with the fixture account: its regions in a
// grid upright and on the floor plan lying, the app bar and the quick-access
// bar on the reading side, in Persian and English.

#include "../../core/models/model_fixture.h"

#include "constants/app_config.h"
#include "models/item.h"
#include "models/region.h"
#include "building/building_page_model.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "items/kind_views.h"
#include "toolkit/pictures.h"
#include "building/regular_mode/region_cell.h"
#include "toolkit/view_parts.h"
#include "services/session.h"
#include "support/fake_clock.h"
#include "support/render_check.h"
#include "views/building/building_page_controller.h"
#include "views/building/region_placement.h"
#include "widgets/keyed_list_model.h"
#include "widgets/tile_motion.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <vector>
#include "support/test_session.h"

using namespace model_fixture;

namespace {

constexpr int kHome = 1;

// A floor plan drawn for the fixture's ground floor (two rooms).
void writePlan(const QString &path)
{
    QImage plan(1200, 800, QImage::Format_ARGB32);
    plan.fill(QColor("#e9e4d8"));
    QPainter p(&plan);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor("#4a4a4a"), 14));
    p.drawRect(20, 20, 1160, 760);
    p.drawLine(700, 20, 700, 500);
    p.drawLine(20, 500, 560, 500);
    p.drawLine(840, 500, 1180, 500);
    p.setPen(QPen(QColor("#8a8a8a"), 4));
    for (int x = 60; x < 680; x += 80)
        p.drawLine(x, 520, x, 760);
    p.end();
    plan.save(path, "PNG");
}

QQuickItem *pageOf(RenderCheck &rc) { return qobject_cast<QQuickItem *>(rc.rootObject()); }

BuildingPageModel *modelOf(RenderCheck &rc)
{
    return rc.rootObject() ? rc.rootObject()->findChild<BuildingPageModel *>(QStringLiteral("buildingPageModel"))
                           : nullptr;
}

// Every item cell on the page by name.
QHash<QString, QPointer<QQuickItem>> cellsOn(QQuickItem *root)
{
    QHash<QString, QPointer<QQuickItem>> cells;
    QList<QQuickItem *> queue{root};
    while (!queue.isEmpty()) {
        QQuickItem *i = queue.takeFirst();
        if (i->objectName().startsWith(QLatin1String("itemView_")))
            cells.insert(i->objectName(), i);
        queue.append(i->childItems());
    }
    return cells;
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The fixture's home signed in and its page drawn in portrait, dark.
QQuickItem *homePage(RenderCheck &rc, const QString &language = QStringLiteral("en"))
{
    signIn(account());
    currentSession().auth().selectedBuildingId = kHome;
    return rc.render("building/BuildingPage.qml", QSize(600, 960), language, true);
}

} // namespace

class TestBuildingPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Nothing leaves the process: the board link records, and the
        // stores' delayed steps wait on a clock that never moves.
        m_session = std::make_unique<TestSession>(std::make_unique<FakeClock>());
        m_session->links().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});
    }
    void cleanup() { m_session.reset(); }

    void pageInEachLanguageAndOrientation_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("dark");
        QTest::newRow("fa portrait") << "fa" << QSize(600, 960) << "building_fa_portrait.png" << true;
        QTest::newRow("fa landscape") << "fa" << QSize(1280, 800) << "building_fa_landscape.png" << true;
        QTest::newRow("en portrait") << "en" << QSize(600, 960) << "building_en_portrait.png" << true;
        QTest::newRow("en landscape") << "en" << QSize(1280, 800) << "building_en_landscape.png" << true;
        QTest::newRow("ar landscape light") << "ar" << QSize(1280, 800) << "building_ar_landscape_light.png" << false;
        QTest::newRow("en portrait light") << "en" << QSize(600, 960) << "building_en_portrait_light.png" << false;
    }

    void pageInEachLanguageAndOrientation()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(QString, picture);
        QFETCH(bool, dark);
        const bool rtl = language != QLatin1String("en");
        const bool landscape = size.width() > size.height();

        RenderCheck rc;
        // Floor plans are cached in the documents folder; keep it private too.
        currentSession().settings().documentsDir = currentSession().settings().dataFolder();
        writePlan(currentSession().settings().dataFolder() + QStringLiteral("/plan-ground.png"));
        signIn(account());
        currentSession().auth().selectedBuildingId = kHome;

        QQuickItem *root = rc.render("building/BuildingPage.qml", size, language, dark,
                                     RenderCheck::outputPath(picture));
        QVERIFY2(root, qPrintable(rc.error()));
        BuildingPageModel *model = modelOf(rc);
        QVERIFY(model && model->opened());

        // App bar: the building's name, on the reading side.
        QQuickItem *title = rc.find(QStringLiteral("pageTitle"));
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), QStringLiteral("Demo home"));
        QQuickItem *back = rc.find(QStringLiteral("backButton"));
        QVERIFY(back && back->isVisible());
        QCOMPARE(RenderCheck::sceneCenter(back).x() > size.width() / 2.0, rtl);
        QVERIFY(rc.find(QStringLiteral("floorButton"))->isVisible()); // two floors

        QQuickItem *bar = rc.find(landscape ? QStringLiteral("quickAccessBarSide")
                                            : QStringLiteral("quickAccessBarBottom"));
        QVERIFY(bar);

        if (!landscape) {
            // The grid: living room first (on the right in Persian), kitchen beside it.
            QQuickItem *living = rc.find(QStringLiteral("regionView_201"));
            QQuickItem *kitchen = rc.find(QStringLiteral("regionView_202"));
            QVERIFY(living && kitchen);
            QCOMPARE(RenderCheck::sceneCenter(living).x() > RenderCheck::sceneCenter(kitchen).x(), rtl);
            QCOMPARE(sceneRect(living).top(), sceneRect(kitchen).top());
            // Cells about 50 px taller than wide (c / (c + 50) with c = width / 2).
            const double c = size.width() / 2.0;
            QVERIFY(qAbs(living->height() - living->width() * (c + 50) / c) < 0.5);
            // The floor's name above the grid, the bar at the bottom.
            QCOMPARE(rc.find(QStringLiteral("floorRowName"))->property("text").toString(),
                     QStringLiteral("Ground floor"));
            QVERIFY(bar->isVisible());
            QVERIFY(sceneRect(bar).bottom() >= size.height() - 1);
            QVERIFY(sceneRect(bar).width() >= size.width() - 1);
            // The living room's item cells: the group, then nine items.
            QVERIFY(rc.find(QStringLiteral("itemView_group_301")));
            QVERIFY(rc.find(QStringLiteral("itemView_item_104")));
            QVERIFY(rc.find(QStringLiteral("itemView_item_140")));
        } else {
            // The plan with the regions placed on it; the bar on the reading side.
            QQuickItem *area = rc.find(QStringLiteral("floorPlanArea"));
            QVERIFY(area);
            QCOMPARE(RenderCheck::sceneCenter(bar).x() > size.width() / 2.0, rtl);
            QQuickItem *living = rc.find(QStringLiteral("planRegion_201"));
            QVERIFY(living);
            QCOMPARE(living->property("showTitle").toBool(), false);
            const QRectF expected = region_placement::marker(0.25, 0.4, QSizeF(area->width(), area->height()),
                                                             QSizeF(1200, 800));
            const QPointF topLeft = living->mapToItem(area, QPointF(0, 0));
            QVERIFY2(qAbs(topLeft.x() - expected.x()) < 0.5 && qAbs(topLeft.y() - expected.y()) < 0.5,
                     qPrintable(QStringLiteral("%1,%2").arg(topLeft.x()).arg(topLeft.y())));
            QCOMPARE(living->width(), area->width() * 0.1);
            QVERIFY(rc.find(QStringLiteral("planRegion_202")));
            QVERIFY(!rc.find(QStringLiteral("regionView_203"))); // other floor
        }
    }

    // A floor without a plan still shows, lying, the NoPlan picture with the
    // regions placed on it; the first floor's regions replace the others.
    void floorWithoutPlanAndFloorChange()
    {
        RenderCheck rc;
        signIn(account());
        currentSession().auth().selectedBuildingId = kHome;
        QQuickItem *root = rc.render("building/BuildingPage.qml", QSize(1280, 800), "fa", false,
                                     RenderCheck::outputPath(QStringLiteral("building_fa_no_plan_light.png")));
        QVERIFY2(root, qPrintable(rc.error()));
        BuildingPageModel *model = modelOf(rc);
        QVERIFY(model);
        QVERIFY(model->planSource().isEmpty()); // plan file not in the cache
        QVERIFY(rc.find(QStringLiteral("planRegion_201")));
        // The NoPlan picture is drawn as its outline over the plan's place, not
        // as a bitmap the size of the plan.
        QQuickItem *outline = rc.find(QStringLiteral("noPlanOutline"));
        QVERIFY(outline && outline->isVisible());
        QQuickItem *plan = rc.find(QStringLiteral("floorPlan"));
        QVERIFY(plan);
        QVERIFY(plan->property("source").toUrl().isEmpty());
        const QRectF planRect = sceneRect(plan), outlineRect = sceneRect(outline);
        QVERIFY(planRect.width() > 500);
        QVERIFY2(qAbs(outlineRect.x() - planRect.x()) < 0.5 && qAbs(outlineRect.y() - planRect.y()) < 0.5
                     && qAbs(outlineRect.width() - planRect.width()) < 0.5
                     && qAbs(outlineRect.height() - planRect.height()) < 0.5,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(outlineRect.x()).arg(outlineRect.y())
                                .arg(outlineRect.width()).arg(outlineRect.height())));
        model->selectFloor(102);
        QVERIFY(rc.settle());
        QVERIFY(rc.find(QStringLiteral("planRegion_203")));
        QVERIFY(rc.find(QStringLiteral("planRegion_204")));
        QVERIFY(!rc.find(QStringLiteral("planRegion_201")));
        QCOMPARE(rc.find(QStringLiteral("appBarFloorName"))->property("text").toString(),
                 QStringLiteral("First floor"));
        // The quick-access bar stands beside the plan at its full size (it
        // is made once the building is open, with its entries known).
        QQuickItem *bar = rc.find(QStringLiteral("quickAccessBarSide"));
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->width(), 74.0);
        // The hall sits at x 1, y 0: its corner on the plan's right edge, moved
        // in as far as its card must to stay on the drawn plan (and in any
        // case inside the area beside the bar).
        QQuickItem *area = rc.find(QStringLiteral("floorPlanArea"));
        QQuickItem *hall = rc.find(QStringLiteral("planRegion_204"));
        QCOMPARE(area->width(), 1280.0 - bar->width());
        const QRectF drawn = region_placement::drawnPlan(QSizeF(area->width(), area->height()), QSizeF(1024, 768));
        const qreal onPlan = drawn.width() >= hall->width() ? drawn.right() - hall->width() : drawn.right();
        QCOMPARE(hall->mapToItem(area, QPointF(0, 0)).x(), std::min(onPlan, area->width() - hall->width()));
        Q_UNUSED(pageOf);
    }

    // Recording a scene: its name as title, done and close instead of back,
    // refresh and the link badge, and no quick-access bar. A guest: no bar,
    // and signing out where the back arrow was.
    void appBarByMode_data()
    {
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("guest");
        QTest::newRow("normal") << false << false;
        QTest::newRow("recording") << true << false;
        QTest::newRow("guest") << false << true;
    }
    void appBarByMode()
    {
        QFETCH(bool, recording);
        QFETCH(bool, guest);
        RenderCheck rc;
        signIn(account());
        currentSession().auth().selectedBuildingId = kHome;
        currentSession().auth().user()->guest = guest;
        building(kHome)->scenarioMode = recording;
        building(kHome)->currentScenario = Scenario::fromJson(Json{{"name", "Evening"}});
        QQuickItem *root = rc.render("building/BuildingPage.qml", QSize(600, 960), "en", true,
                                     RenderCheck::outputPath(QStringLiteral("building_mode_%1%2.png")
                                                                 .arg(recording).arg(guest)));
        QVERIFY2(root, qPrintable(rc.error()));
        auto shown = [&rc](const char *name) {
            QQuickItem *i = rc.find(QString::fromLatin1(name));
            return i && i->isVisible();
        };
        QCOMPARE(rc.find(QStringLiteral("pageTitle"))->property("text").toString(),
                 recording ? QStringLiteral("Evening") : QStringLiteral("Demo home"));
        QCOMPARE(shown("doneButton"), recording);
        QCOMPARE(shown("closeRecordingButton"), recording);
        QCOMPARE(shown("backButton"), !recording);
        QCOMPARE(rc.find(QStringLiteral("backButton"))->property("picture").toString(),
                 guest ? QStringLiteral("Logout") : QStringLiteral("LeftArrow"));
        QCOMPARE(shown("refreshButton"), !recording);
        QCOMPARE(shown("connectionStatus"), !recording);
        QCOMPARE(shown("quickAccessBarBottom"), !recording && !guest);
    }

    // A state report redraws the tile: the living room's lamp lights up.
    void reportRedrawsTheTile()
    {
        RenderCheck rc;
        QQuickItem *root = homePage(rc);
        QVERIFY2(root, qPrintable(rc.error()));
        QQuickItem *cell = rc.find(QStringLiteral("itemView_item_101"));
        QVERIFY(cell);
        QCOMPARE(cell->property("lit").toBool(), false);
        building(kHome)->findItem(101)->onUpdateItem(Json{{"id", 101}, {"st", 1}});
        QTRY_COMPARE(rc.find(QStringLiteral("itemView_item_101"))->property("lit").toBool(), true);
    }

    // A cell's tile rocks while its item has a step in the scene being
    // recorded (the animation made only then) and stands upright once the
    // step is gone: a kind's own tile made in the cell, and a tile that is
    // one picture, which the cell draws itself.
    void cellTileRocksWhileRecorded_data()
    {
        QTest::addColumn<int>("itemId");
        QTest::addColumn<bool>("madeTile");
        QTest::newRow("evaporative cooler") << 104 << true;
        QTest::newRow("switched light") << 101 << false;
    }
    void cellTileRocksWhileRecorded()
    {
        QFETCH(int, itemId);
        QFETCH(bool, madeTile);
        RenderCheck rc;
        QQuickItem *root = homePage(rc);
        QVERIFY2(root, qPrintable(rc.error()));
        QQuickItem *cell = rc.find(QStringLiteral("itemView_item_%1").arg(itemId));
        QVERIFY(cell);
        auto *content = cell->property("content").value<QQuickItem *>();
        QCOMPARE(content != nullptr, madeTile);
        QCOMPARE(cell->property("drawnPicture").toString().isEmpty(), madeTile);
        QVERIFY(!cell->property("rocker").value<QObject *>());

        const std::shared_ptr<Building> home = building(kHome);
        home->scenarioMode = true;
        home->currentScenario = Scenario::fromJson(Json{{"name", "Evening"}, {"packets", Json::array({Json{{"id", itemId}}})}});
        ViewParts::of(*m_session).items().forItem(kHome, itemId)->refresh();
        auto *rocker = cell->property("rocker").value<QObject *>();
        QVERIFY(rocker);
        QVERIFY(rocker->property("running").toBool());
        // A moment of the cycle turns the tile as the tile frames turn theirs.
        QVERIFY(cell->setProperty("progress", 0.25));
        QVERIFY(qAbs(TileMotion::angle(0.25)) > 1e-6);
        QCOMPARE(cell->property("angle").toReal(), TileMotion::angle(0.25) * 180 / M_PI);
        if (content)
            QCOMPARE(content->rotation(), TileMotion::angle(0.25) * 180 / M_PI);

        home->scenarioMode = false;
        ViewParts::of(*m_session).items().forItem(kHome, itemId)->refresh();
        QVERIFY(!cell->property("rocker").value<QObject *>());
        QCOMPARE(cell->property("progress").toReal(), 0.0);
        QCOMPARE(cell->property("angle").toReal(), 0.0);
        if (content)
            QCOMPARE(content->rotation(), 0.0);
        QCOMPARE(cell->property("content").value<QQuickItem *>(), content);
    }

    // Every cell names its item under its picture: kinds whose tile the
    // cell makes (the cooler, the music player) and a kind whose tile is one
    // picture (drawn by the cell).
    void cellShowsItsName_data()
    {
        QTest::addColumn<int>("itemId");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("picture"); // the tile's picture, "" drawn by the cell
        QTest::newRow("evaporative cooler en") << 104 << "en" << "wacBackground";
        QTest::newRow("evaporative cooler fa") << 104 << "fa" << "wacBackground";
        QTest::newRow("evaporative cooler ar") << 104 << "ar" << "wacBackground";
        QTest::newRow("switched light en") << 101 << "en" << "";
        QTest::newRow("switched light ar") << 101 << "ar" << "";
        QTest::newRow("music player en") << 112 << "en" << "musicPlayerPicture";
    }
    void cellShowsItsName()
    {
        QFETCH(int, itemId);
        QFETCH(QString, language);
        QFETCH(QString, picture);
        RenderCheck rc;
        QQuickItem *root = homePage(rc, language);
        QVERIFY2(root, qPrintable(rc.error()));
        QQuickItem *cell = rc.find(QStringLiteral("itemView_item_%1").arg(itemId));
        QVERIFY(cell);
        QQuickItem *name = nullptr, *drawn = nullptr;
        QList<QQuickItem *> queue{cell};
        while (!queue.isEmpty()) {
            QQuickItem *i = queue.takeFirst();
            if (i->objectName() == QLatin1String("itemName"))
                name = i;
            if (!drawn && !picture.isEmpty() && i->isVisible() && i->objectName() == picture)
                drawn = i;
            queue.append(i->childItems());
        }
        QVERIFY(name);
        QVERIFY(name->isVisible());
        QCOMPARE(name->property("text").toString(), building(kHome)->findItem(itemId)->name());
        QVERIFY(name->height() > 0 && name->property("contentWidth").toReal() > 0);
        // The picture the cell draws: its name, and its square in the cell.
        QRectF pictureRect;
        if (picture.isEmpty()) {
            QVERIFY(!cell->property("drawnPicture").toString().isEmpty());
            QVERIFY(ViewParts::of(*m_session).pictures().has(cell->property("drawnPicture").toString()));
            pictureRect = cell->mapRectToScene(RegionCell::contentBox(cell->width(), cell->height(), false));
        } else {
            QVERIFY(drawn);
            QVERIFY(cell->property("drawnPicture").toString().isEmpty());
            pictureRect = sceneRect(drawn);
        }
        // Inside the cell, under the picture.
        const QRectF nameRect = sceneRect(name), cellRect = sceneRect(cell);
        QVERIFY2(pictureRect.bottom() <= nameRect.top() + 0.5,
                 qPrintable(QStringLiteral("%1 > %2").arg(pictureRect.bottom()).arg(nameRect.top())));
        QVERIFY(cellRect.contains(nameRect.adjusted(0.5, 0.5, -0.5, -0.5)));
        QVERIFY(cellRect.contains(pictureRect.adjusted(0.5, 0.5, -0.5, -0.5)));
    }

    // A report changes the row of the item's own cell and nothing else: no
    // other row or region is signalled, no cell on the page is made again.
    // A light with a tile of its own, and a cell that shows its picture.
    void reportTouchesOnlyItsCell_data()
    {
        QTest::addColumn<int>("itemId");
        QTest::addColumn<int>("kind"); // ItemTypes
        QTest::newRow("switched light") << 101 << int(ItemTypes::SW_LIGHT);
        QTest::newRow("tunable-white light") << 129 << int(ItemTypes::ZelLight);
    }
    void reportTouchesOnlyItsCell()
    {
        QFETCH(int, itemId);
        QFETCH(int, kind);
        const QString picture = KindViews::pictureFor(static_cast<ItemTypes>(kind), true);
        constexpr int kKitchen = 202, kLivingRoom = 201;
        RenderCheck rc;
        QQuickItem *root = homePage(rc);
        QVERIFY2(root, qPrintable(rc.error()));
        BuildingPageModel *model = modelOf(rc);
        QVERIFY(model);
        KeyedListModel *kitchen = model->cellsOf(kKitchen);
        KeyedListModel *living = model->cellsOf(kLivingRoom);
        const QString key = QStringLiteral("item:%1").arg(itemId);
        const int row = kitchen->indexOf(key);
        QVERIFY(row >= 0);
        const QString cellName = QStringLiteral("itemView_item_%1").arg(itemId);
        QCOMPARE(rc.find(cellName)->property("lit").toBool(), false);
        const QHash<QString, QPointer<QQuickItem>> before = cellsOn(root);
        QVERIFY(before.size() > 10);

        QSignalSpy changed(kitchen, &QAbstractItemModel::dataChanged);
        std::vector<std::unique_ptr<QSignalSpy>> quiet; // what must not be signalled
        for (QAbstractItemModel *m : {static_cast<QAbstractItemModel *>(kitchen), static_cast<QAbstractItemModel *>(living),
                                      static_cast<QAbstractItemModel *>(model->regions())}) {
            quiet.push_back(std::make_unique<QSignalSpy>(m, &QAbstractItemModel::rowsInserted));
            quiet.push_back(std::make_unique<QSignalSpy>(m, &QAbstractItemModel::rowsRemoved));
            quiet.push_back(std::make_unique<QSignalSpy>(m, &QAbstractItemModel::rowsMoved));
            quiet.push_back(std::make_unique<QSignalSpy>(m, &QAbstractItemModel::modelReset));
            quiet.push_back(std::make_unique<QSignalSpy>(m, &QAbstractItemModel::layoutChanged));
        }
        quiet.push_back(std::make_unique<QSignalSpy>(living, &QAbstractItemModel::dataChanged));
        quiet.push_back(std::make_unique<QSignalSpy>(model->regions(), &QAbstractItemModel::dataChanged));

        building(kHome)->findItem(itemId)->onUpdateItem(Json{{"id", itemId}, {"st", 1}});
        QTRY_COMPARE(rc.find(cellName)->property("lit").toBool(), true);
        QVERIFY(rc.settle());

        // One row, the item's, with its new picture and state.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), row);
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>().row(), row);
        QCOMPARE(kitchen->value(row, QStringLiteral("picture")).toString(), picture);
        QCOMPARE(kitchen->value(row, QStringLiteral("onState")).toInt(), 1);
        for (const auto &spy : quiet)
            QVERIFY2(spy->isEmpty(), spy->signal().constData());
        // Every cell is still the one made when the page opened.
        const QHash<QString, QPointer<QQuickItem>> after = cellsOn(root);
        QCOMPARE(after.size(), before.size());
        for (auto it = before.begin(); it != before.end(); ++it) {
            QVERIFY2(!it.value().isNull(), qPrintable(it.key()));
            QCOMPARE(after.value(it.key()).data(), it.value().data());
        }
    }

private:
    std::unique_ptr<Session> m_session;
};

QTEST_MAIN(TestBuildingPage)
#include "tst_building_page.moc"
