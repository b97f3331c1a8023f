// The location stored through the cloud emulator once the main board has
// confirmed it: "lat", "lng" and "building_id" as decimal texts; a refusal
// leaves the new place on the board and the building and shows nothing.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "core/models/model_fixture.h"

#include "classes/app_localizations.h"
#include "services/managers/authentication_management.h"
#include "services/managers/service_manager.h"
#include "support/cloud_session.h"
#include "support/shown_snackbars.h"
#include "widgets/dialogs/building_settings/location_tab.h"

#include <QTest>

namespace {

constexpr int kBuilding = 1;
const QString kPath = QStringLiteral("/api/building/editBuilding");

} // namespace

class TestLocationStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storedOnOk();
    void keptOnRefusal_data();
    void keptOnRefusal();
};

void TestLocationStore::storedOnOk()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // (The building edits are the settings' general tab's to emulate; the
    // server's "ok" is given here.)
    QVERIFY(cloud.emulator.override(kPath, 200, Json{{"msg", "ok"}}));
    const std::shared_ptr<Building> b = CloudSession::building(kBuilding);
    QVERIFY(b && b->getDevice());
    model_fixture::Recorder sent;
    LocationTab tab(cloud.session(), b, nullptr);
    tab.mapMoved(35.7, 51.4);
    QVERIFY(tab.setLocation());
    emit cloud.session().replies().authenticationManagement->locationSet(b->getDevice()->uid, Json{{"r", 0}});
    QTRY_VERIFY_WITH_TIMEOUT(cloud.requestCount(kPath) == 1 && !tab.posting(), 10000);
    const std::optional<Json> request = cloud.lastRequest(kPath);
    QVERIFY(request);
    const std::string query = json::dump(request->value("query", Json()));
    QVERIFY2(query.find("\"lat\":[\"35.7\"]") != std::string::npos, query.c_str());
    QVERIFY2(query.find("\"lng\":[\"51.4\"]") != std::string::npos, query.c_str());
    QVERIFY2(query.find("\"building_id\":[\"1\"]") != std::string::npos, query.c_str());
    QCOMPARE(b->location->latitude, 35.7);
    QVERIFY(b->hasLocation);
    QCOMPARE(sent.sent.size(), std::size_t(1)); // the store alone: nothing put back
}

void TestLocationStore::keptOnRefusal_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("hadLocation");
    QTest::newRow("msg not ok") << 200 << R"({"msg":"error"})" << true;
    QTest::newRow("500") << 500 << R"({})" << true;
    QTest::newRow("msg not ok, no earlier location") << 200 << R"({"msg":"error"})" << false;
}

void TestLocationStore::keptOnRefusal()
{
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(bool, hadLocation);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    QVERIFY(cloud.emulator.override(kPath, status, *json::parse(body.toStdString())));
    const std::shared_ptr<Building> b = CloudSession::building(kBuilding);
    QVERIFY(b && b->getDevice());
    if (hadLocation) {
        b->location = GeoPosition{30.0, 50.0};
        b->hasLocation = true;
    } else {
        b->location.reset();
        b->hasLocation = false;
    }
    model_fixture::Recorder sent;
    LocationTab tab(cloud.session(), b, nullptr);
    tab.mapMoved(35.7, 51.4);
    QVERIFY(tab.setLocation());
    emit cloud.session().replies().authenticationManagement->locationSet(b->getDevice()->uid, Json{{"r", 0}});
    QVERIFY(tab.posting());
    const int shownBefore = shownSnackbars(cloud.session().snackbar()).size();
    QTRY_VERIFY_WITH_TIMEOUT(cloud.requestCount(kPath) == 1 && !tab.posting(), 10000);
    QVERIFY(b->hasLocation);
    QCOMPARE(b->location->latitude, 35.7);
    QCOMPARE(tab.boardLocation()->longitude, 51.4);
    QCOMPARE(sent.sent.size(), std::size_t(1)); // the store alone: nothing put back
    // Only what ApiManager itself reports of a failed status; the tab adds nothing.
    if (status == 200)
        QCOMPARE(shownSnackbars(cloud.session().snackbar()).size(), shownBefore);
}

QTEST_GUILESS_MAIN(TestLocationStore)
#include "tst_location_store.moc"
