// The building-structure editor against the cloud emulator: each flow sends
// its parameters in their order, the local building changes only on "ok",
// a region still holding items stays with the long message, and bad input
// sends nothing. The placement maths are pure functions.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/snackbar.h"
#include "models/building.h"
#include "models/floor.h"
#include "models/item.h"
#include "models/region.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/cloud_session.h"
#include "views/building/building_management/structure_editor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "support/test_session.h"

#include <limits>

using structure_editor::Result;

namespace {

constexpr int kBuilding = 1;

// Call it after signing in, since the buildings belong to the signed-in user. Null means the
// account has no building with this id. The result is the account's own object, not a copy.
std::shared_ptr<Building> building(Session &session)
{
    for (const auto &b : session.auth().user()->buildings)
        if (b && b->id == kBuilding)
            return b;
    return nullptr;
}

// Walks the floors in order, skips null entries and returns null when no floor has the id.
std::shared_ptr<Floor> floorOf(const Building &b, int id)
{
    for (const auto &f : b.floors)
        if (f && f->id == id)
            return f;
    return nullptr;
}

// What a flow left in the local model, to compare before and after.
QString modelText(const Building &b)
{
    // Entries are joined in list order, so a reordered, added or removed one changes the text too.
    // Items contribute only their id, stored name, region and log flag, the things moveItem is
    // given. The stored name is used because name() gives another text in debug mode.
    std::string s;
    for (const auto &f : b.floors)
        s += json::dump(f->toJson());
    for (const auto &r : b.regions)
        s += json::dump(r->toJson());
    for (const auto &i : b.items)
        s += std::to_string(i->id) + i->storedName().toStdString() + std::to_string(i->region_id)
             + std::to_string(i->log);
    return QString::fromStdString(s);
}

} // namespace

class TestStructureEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placeText_data()
    {
        // The extra "absent" column stands for an empty optional, which a plain double cannot
        // express. The value in such a row is ignored.
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("absent");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 0.5 << false << "0.5";
        // Whole numbers keep one decimal, so the server is sent "0.0" and not "0".
        QTest::newRow("zero") << 0.0 << false << "0.0";
        QTest::newRow("one") << 1.0 << false << "1.0";
        // Sixteen digits, enough for the text to read back as the same double.
        QTest::newRow("third") << 1.0 / 3 << false << "0.3333333333333333";
        QTest::newRow("quarter") << 0.25 << false << "0.25";
        QTest::newRow("never placed") << 0.0 << true << "null";
        // A value that is no number is written like a missing place, never as "nan".
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << "null";
    }
    void placeText()
    {
        QFETCH(double, value);
        QFETCH(bool, absent);
        QFETCH(QString, text);
        QCOMPARE(structure_editor::placeText(absent ? std::nullopt : std::optional(value)), text);
    }

    void placeOfTap_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QSizeF>("plan");
        QTest::addColumn<QPointF>("tap");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<QPointF>("place");
        // A plan of 1000 x 500 in 800 x 800 is drawn 800 x 400 at y 200.
        const QSizeF area(800, 800), plan(1000, 500);
        // x is 400 / 800 = 0.5. For y the band above the plan is taken off first: (400 - 200) /
        // 400 = 0.5.
        QTest::newRow("middle") << area << plan << QPointF(400, 400) << true << QPointF(0.5, 0.5);
        QTest::newRow("top-left corner") << area << plan << QPointF(0, 200) << true << QPointF(0, 0);
        // The far edges still belong to the plan: 800 / 800 and (600 - 200) / 400 both give 1.
        QTest::newRow("bottom-right corner") << area << plan << QPointF(800, 600) << true << QPointF(1, 1);
        // y 100 lies above the drawn plan, which starts at 200. Such a tap gives no place at all
        // and is not moved to the nearest edge.
        QTest::newRow("band above") << area << plan << QPointF(400, 100) << false << QPointF();
        QTest::newRow("band below") << area << plan << QPointF(400, 700) << false << QPointF();
        // Without a plan size there is no scale to divide by, so even a tap in the middle of the
        // area gives no place.
        QTest::newRow("plan size unknown") << area << QSizeF() << QPointF(400, 400) << false << QPointF();
    }
    void placeOfTap()
    {
        QFETCH(QSizeF, area);
        QFETCH(QSizeF, plan);
        QFETCH(QPointF, tap);
        QFETCH(bool, placed);
        QFETCH(QPointF, place);
        const std::optional<QPointF> got = structure_editor::placeOfTap(tap, area, plan);
        QCOMPARE(got.has_value(), placed);
        // Reading an empty optional is undefined behaviour, so the place is looked at only where
        // one is expected.
        if (placed) {
            QCOMPARE(*got, place);
            // The marker's top-left corner lands on the tap.
            QCOMPARE(structure_editor::markerOf(*got, area, plan).topLeft(), tap);
        }
    }

    void markerOfPlace()
    {
        // The side is a tenth of the area's width, 80. The corner is at 0.5 * 800 = 400 across and
        // 200 + 0.5 * 400 = 400 down, counting the band above the plan.
        QCOMPARE(structure_editor::markerOf(QPointF(0.5, 0.5), QSizeF(800, 800), QSizeF(1000, 500)),
                 QRectF(400, 400, 80, 80));
    }

    // A flow, the server's scripted answer (status 0: the emulator's own),
    // the path and the exact parameters sent, the outcome.
    void flows_data()
    {
        // The flow's name picks the call made in flows(). An empty "sent" means that no request
        // may reach the path.
        QTest::addColumn<QString>("flow");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("result");

        const QString floors = "/api/building/floors/store", regions = "/api/building/regions/store",
                      destroy = "/api/building/regions/destroy", items = "/api/building/items/moveItem";
        // Each parameter is logged as a list of strings. The comparison is made on the dumped
        // text, so the order of the parameters matters as much as their values.
        const QString floorSent = R"({"floor_id":["101"],"building_id":["1"],"name":["طبقه همکف"]})";
        QTest::newRow("floor renamed") << "floor" << 0 << "" << floors << floorSent << int(Result::Saved);
        QTest::newRow("floor refused") << "floor" << 200 << R"({"msg":"error"})" << floors << floorSent
                                       << int(Result::Refused);
        // The empty body is a signal to flows(), which then has the emulator answer with HTML.
        // Status 200 does not help: an answer that is no JSON counts as Failed, not as Refused.
        QTest::newRow("floor, no JSON") << "floor" << 200 << "" << floors << floorSent << int(Result::Failed);
        QTest::newRow("region placed")
            << "regionPlaced" << 0 << "" << regions
            << R"({"id":["202"],"building_id":["1"],"name":["Kitchen"],"x":["0.5"],"y":["0.0"]})"
            << int(Result::Saved);
        // A region without a place sends the word "null" for both coordinates instead of leaving
        // the parameters out.
        QTest::newRow("region never placed")
            << "regionUnplaced" << 0 << "" << regions
            << R"({"id":["201"],"building_id":["1"],"name":["Living"],"x":["null"],"y":["null"]})"
            << int(Result::Saved);
        QTest::newRow("region, server error")
            << "regionPlaced" << 500 << R"({"errors":{"x":["bad"]}})" << regions
            << R"({"id":["202"],"building_id":["1"],"name":["Kitchen"],"x":["0.5"],"y":["0.0"]})"
            << int(Result::Failed);
        // With the emulator's own answer region 202 cannot be deleted because it still holds
        // items. The next row scripts an "ok" for the same call, and then the region does go.
        QTest::newRow("region holds items") << "destroy" << 0 << "" << destroy << R"({"id":["202"]})"
                                            << int(Result::Occupied);
        QTest::newRow("region deleted") << "destroy" << 200 << R"({"msg":"ok"})" << destroy << R"({"id":["202"]})"
                                        << int(Result::Saved);
        QTest::newRow("item moved, log on")
            << "itemLog" << 0 << "" << items
            << R"({"id":["101"],"region_id":["203"],"building_id":["1"],"name":["Lamp"],"log":["1"]})"
            << int(Result::Saved);
        QTest::newRow("item moved, log off")
            << "itemNoLog" << 0 << "" << items
            << R"({"id":["105"],"region_id":["201"],"building_id":["1"],"name":["Door"],"log":["0"]})"
            << int(Result::Saved);
        QTest::newRow("item refused") << "itemLog" << 200 << R"({"msg":"no"})" << items
                                      << R"({"id":["101"],"region_id":["203"],"building_id":["1"],"name":["Lamp"],"log":["1"]})"
                                      << int(Result::Refused);
        // The parameters are the same as without a plan. The picture travels as a file part, which
        // is checked separately after the call.
        QTest::newRow("floor with a plan") << "floorPlan" << 0 << "" << floors << floorSent << int(Result::Saved);
        QTest::newRow("floor plan refused") << "floorPlan" << 200 << R"({"msg":"error"})" << floors << floorSent
                                            << int(Result::Refused);
        // The path is given although nothing is sent, because flows() counts the requests on it
        // and expects 0.
        QTest::newRow("plan that is no picture sends nothing")
            << "floorPlanText" << 0 << "" << floors << "" << int(Result::Invalid);
        QTest::newRow("plan too large sends nothing")
            << "floorPlanLarge" << 0 << "" << floors << "" << int(Result::Invalid);
        QTest::newRow("empty floor name sends nothing") << "floorEmpty" << 0 << "" << floors << "" << int(Result::Invalid);
        QTest::newRow("item to an unknown region sends nothing")
            << "itemNowhere" << 0 << "" << items << "" << int(Result::Invalid);
    }
    void flows()
    {
        QFETCH(QString, flow);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, path);
        QFETCH(QString, sent);
        QFETCH(int, result);

        CloudSession cloud;
        Session &session = cloud.session();
        QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
        QVERIFY(cloud.signIn());
        if (status != 0) {
            // An override with a JSON body cannot carry text that is no JSON, so this case goes
            // through the emulator's control command. The macros expand to single statements,
            // which is why the else still belongs to this if.
            if (body.isEmpty())
                QVERIFY(cloud.emulator.control(Json{{"cmd", "override"}, {"path", path.toStdString()},
                                                    {"status", status}, {"text", "<html>busy</html>"}}));
            else
                QVERIFY(cloud.emulator.override(path, status, json::parse(body.toStdString()).value_or(Json())));
        }
        const std::shared_ptr<Building> b = building(session);
        QVERIFY(b);
        // Taken before any flow runs. Results other than Saved are compared with it afterwards.
        const QString before = modelText(*b);
        currentSession().snackbar().clearShown();

        std::optional<Result> got;
        const auto done = [&](Result r) { got = r; };
        // These pointers keep the regions alive even after destroyRegion has taken one out of the
        // building.
        const std::shared_ptr<Region> kitchen = b->findRegion(202), living = b->findRegion(201);
        // The folder and its files vanish at the end of the test function. It has to last beyond
        // the wait below, because an upload may still need the picture until then.
        QTemporaryDir pictures;
        QVERIFY(pictures.isValid());
        // A plan of 2 x 1 pixels.
        const QByteArray pngBytes = QByteArray::fromHex(
            "89504e470d0a1a0a0000000d49484452000000020000000108020000007b40e8dd0000"
            "000d49444154789c636068680022000607020118c0fd050000000049454e44ae426082");
        const QString png = pictures.filePath("plan.png"), text = pictures.filePath("plan.txt"),
                      large = pictures.filePath("large.png");
        // The file is closed before checkPlan opens it, since written bytes may sit in the buffer
        // until then.
        QFile pngFile(png);
        QVERIFY(pngFile.open(QIODevice::WriteOnly) && pngFile.write(pngBytes) == pngBytes.size());
        pngFile.close();
        QFile textFile(text);
        QVERIFY(textFile.open(QIODevice::WriteOnly) && textFile.write("not a picture") > 0);
        textFile.close();
        QFile largeFile(large);
        QVERIFY(largeFile.open(QIODevice::WriteOnly));
        // Starts with the bytes of the valid picture, so the size is the one thing wrong with it:
        // the padding alone equals the limit, and the picture's bytes push it over.
        QVERIFY(largeFile.write(pngBytes + QByteArray(structure_editor::kMaxPlanBytes, '\0')) > 0);
        largeFile.close();
        // Covers the four answers of checkPlan directly. This runs for each row, whichever flow is
        // chosen.
        QCOMPARE(structure_editor::checkPlan(png), structure_editor::PlanCheck::Ok);
        QCOMPARE(structure_editor::checkPlan(text), structure_editor::PlanCheck::NotPicture);
        QCOMPARE(structure_editor::checkPlan(large), structure_editor::PlanCheck::TooLarge);
        QCOMPARE(structure_editor::checkPlan(pictures.filePath("none.png")), structure_editor::PlanCheck::Missing);

        // A flow name that matches no branch starts nothing, and the wait after the chain then
        // fails after 10 s.
        if (flow == "floorPlan")
            structure_editor::storeFloor(session, b, floorOf(*b, 101), QStringLiteral("طبقه همکف"), done, png);
        else if (flow == "floorPlanText")
            structure_editor::storeFloor(session, b, floorOf(*b, 101), QStringLiteral("طبقه همکف"), done, text);
        else if (flow == "floorPlanLarge")
            structure_editor::storeFloor(session, b, floorOf(*b, 101), QStringLiteral("طبقه همکف"), done, large);
        else if (flow == "floor")
            structure_editor::storeFloor(session, b, floorOf(*b, 101), QStringLiteral("طبقه همکف"), done);
        else if (flow == "floorEmpty")
            structure_editor::storeFloor(session, b, floorOf(*b, 101), QString(), done);
        else if (flow == "regionPlaced")
            structure_editor::storeRegion(session, b, kitchen, "Kitchen", QPointF(0.5, 0.0), done);
        else if (flow == "regionUnplaced")
            structure_editor::storeRegion(session, b, living, "Living", std::nullopt, done);
        else if (flow == "destroy")
            structure_editor::destroyRegion(session, b, kitchen, done);
        else if (flow == "itemLog")
            structure_editor::moveItem(session, b, b->findItem(101), "Lamp", 203, true, done);
        else if (flow == "itemNoLog")
            structure_editor::moveItem(session, b, b->findItem(105), "Door", 201, false, done);
        else if (flow == "itemNowhere")
            structure_editor::moveItem(session, b, b->findItem(101), "Lamp", 999, true, done);
        // The callback has to come in the Invalid cases too, although they send no request.
        QVERIFY(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
        QCOMPARE(int(*got), result);

        if (sent.isEmpty()) {
            QCOMPARE(cloud.requestCount(path), 0);
        } else {
            // The last request on the path is compared, as dumped text, so a parameter too many or
            // in another place fails as well.
            const std::optional<Json> line = cloud.lastRequest(path);
            QVERIFY(line);
            QCOMPARE(QString::fromStdString(json::dump(line->value("query", Json()))), sent);
        }

        // Refused, Failed, Occupied and Invalid all have to leave floors, regions and items
        // exactly as they were.
        if (*got != Result::Saved) {
            QCOMPARE(modelText(*b), before);
        } else if (flow == "floor") {
            QCOMPARE(floorOf(*b, 101)->name, QStringLiteral("طبقه همکف"));
        } else if (flow == "floorPlan") {
            // The plan travelled as the form's file part; the floor names the
            // server's picture and the building page finds it in the cache.
            const std::optional<Json> line = cloud.lastRequest(path);
            // The file name is sent without its folder, and the size must equal the bytes written
            // above, so the picture is uploaded whole.
            QCOMPARE(QString::fromStdString(json::dump(line->value("files", Json()))),
                     QStringLiteral(R"([{"field":"image[0]","filename":"plan.png","size":%1}])").arg(pngBytes.size()));
            const std::shared_ptr<Floor> floor = floorOf(*b, 101);
            QCOMPARE(floor->name, QStringLiteral("طبقه همکف"));
            // Only the start of the name is fixed, with the floor's id 101 in it. The rest is up
            // to the server, so the test reads it from the floor.
            QVERIFY(floor->image.startsWith("floor_101_"));
            const QString cached = b->getImage(floor.get());
            QVERIFY(cached.endsWith("/" + floor->image));
            QFile kept(cached);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            // The cached file holds the uploaded bytes unchanged.
            QCOMPARE(kept.readAll(), pngBytes);
        } else if (flow == "regionPlaced") {
            // The flag is checked apart from the coordinates, because a y of 0.0 is a real place
            // and cannot mark a region as unplaced.
            QVERIFY(kitchen->placed);
            QCOMPARE(QPointF(kitchen->x, kitchen->y), QPointF(0.5, 0.0));
        } else if (flow == "regionUnplaced") {
            QVERIFY(!living->placed);
            // The model stores a JSON null here, while the request carried the word "null" as a
            // string.
            QVERIFY(json::dump(living->toJson()).find(R"("x":null,"y":null)") != std::string::npos);
        } else if (flow == "destroy") {
            QVERIFY(!b->findRegion(202));
        } else if (flow == "itemLog") {
            const auto item = b->findItem(101);
            QCOMPARE(item->storedName(), QStringLiteral("Lamp"));
            // The region changes only through its id on the item, 203 being the one asked for.
            QCOMPARE(item->region_id, 203);
            QVERIFY(item->log);
        } else if (flow == "itemNoLog") {
            // Item 105 keeps a log to begin with, so a false flag here shows that the flow has
            // switched it off.
            QCOMPARE(b->findItem(105)->region_id, 201);
            QVERIFY(!b->findItem(105)->log);
        }

        // The long message, for 13 s, only when the region still holds items.
        bool occupied = false;
        // Other messages may be shown as well. Only the one about remaining items is looked at,
        // and it must come without a title.
        for (const Snackbar::Shown &s : currentSession().snackbar().shown())
            if (s.message == session.text("structureRegionHasItems")) {
                occupied = true;
                QCOMPARE(s.displayMs, 13000);
                QVERIFY(s.title.isEmpty());
            }
        // Works both ways: the message must be there when the region is occupied and must be
        // absent after any other result.
        QCOMPARE(occupied, *got == Result::Occupied);
    }

    // The edit dialog starts from the stored name, not from the debug text.
    void itemStartName()
    {
        CloudSession cloud;
        QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
        QVERIFY(cloud.signIn());
        const std::shared_ptr<Building> b = building(cloud.session());
        const auto item = b->findItem(101);
        // Debug mode is set on the building, yet it changes what name() returns for its items. The
        // check after it makes sure the two names really differ, since otherwise startName could
        // use either one and pass.
        b->debugMode = true;
        QVERIFY(item->name() != item->storedName());
        QCOMPARE(structure_editor::startName(*item), QStringLiteral("Switched light"));
        // Items 101 and 105 start with opposite log settings, so the dialog's starting value has
        // to come from the item and cannot be a fixed default.
        QVERIFY(!structure_editor::keepsLog(*item));
        QVERIFY(structure_editor::keepsLog(*b->findItem(105)));
    }
};

// Gives the tests an event loop without a GUI. The waits for the emulator's answers depend on that
// loop.
QTEST_GUILESS_MAIN(TestStructureEditor)
#include "tst_structure_editor.moc"
