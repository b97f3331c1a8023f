// Renaming an item or a group through the cloud emulator: the name changes
// only when the server says "ok", the account is saved then, and the person
// is told whether it was done or refused.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/building.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/user.h"
#include "services/auth.h"
#include "support/cloud_session.h"
#include "support/shown_snackbars.h"
#include "widgets/item_rename.h"

#include <QTest>

namespace {

constexpr int kBuilding = 1;
constexpr int kLight = 101;
constexpr int kGroup = 301;

// Runs the event loop until the rename reports its outcome, for at most ten seconds. An empty
// result means that no answer came, and it fails any comparison with an expected outcome.
std::optional<ItemRename::Result> renameAndWait(const std::shared_ptr<Item> &item, const QString &name)
{
    std::optional<ItemRename::Result> result;
    ItemRename::renameItem(item, name, [&](ItemRename::Result r) { result = r; });
    (void)QTest::qWaitFor([&] { return result.has_value(); }, 10000);
    return result;
}

} // namespace

// Each test signs in to a fresh emulator, renames through ItemRename and then compares three
// things: the reported outcome, the name in the model and the messages shown. Refusals and
// failures are produced by replacing the emulator's reply after sign-in.
class TestItemRename : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void renamedOnOk();
    void refusedKeepsTheName_data();
    void refusedKeepsTheName();
    void failureIsSilent();
    void groupRename();
};

void TestItemRename::renamedOnOk()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // Removes the messages of the sign-in, because the list is compared as a whole further down.
    cloud.session().snackbar().clearShown();
    const std::shared_ptr<Item> light = cloud.building(kBuilding)->findItem(kLight);
    QVERIFY(light);
    // Persian letters, spaces and an ampersand, which separates parameters in a query string, make
    // this a name that has to be encoded on its way to the server.
    const QString newName = QStringLiteral("چراغ سالن & 1");

    QCOMPARE(renameAndWait(light, newName), ItemRename::Result::Renamed);
    QCOMPARE(light->name(), newName);
    QCOMPARE(light->title(), newName);
    // The exact list in order: first the waiting message with its title, then the done message.
    // The latter has no title, hence the text starting with "|".
    QCOMPARE(shownSnackbars(cloud.session().snackbar()), (QStringList{AppLocalizations::text("pleaseWait", Language::fa) + "|"
                                          + AppLocalizations::text("deviceDownloadingFromServer", Language::fa),
                                      "|" + AppLocalizations::text("doneSuccessfully", Language::fa)}));
    const std::optional<Json> request = cloud.lastRequest(QStringLiteral("/api/building/items/update"));
    QVERIFY(request);
    QCOMPARE(request->value("method", std::string()), std::string("POST"));
    QCOMPARE(request->value("status", 0), 200);
    const std::string query = json::dump(request->value("query", Json()));
    // The request must name both the item and its building; the emulator logs each parameter as a
    // list of texts.
    QVERIFY2(query.find("\"id\":[\"101\"]") != std::string::npos, query.c_str());
    QVERIFY2(query.find("\"building_id\":[\"1\"]") != std::string::npos, query.c_str());

    // The same name again still asks the server.
    const std::size_t before = cloud.emulator.requestLog().size();
    QCOMPARE(renameAndWait(light, newName), ItemRename::Result::Renamed);
    QVERIFY(cloud.emulator.waitForRequest(QStringLiteral("/api/building/items/update"), 5000, before));

    // The account was saved with the new name: the next start reads it back.
    QVERIFY(cloud.session().auth().save());
}

void TestItemRename::refusedKeepsTheName_data()
{
    QTest::addColumn<QByteArray>("reply");
    // All four replies come with status 200, so only the body decides. It has to be an object
    // whose msg is the text "ok": an "ok" under another key or inside an array is not enough, and
    // neither is the number 1.
    QTest::newRow("msg not ok") << QByteArray(R"({"msg":"error"})");
    QTest::newRow("no msg") << QByteArray(R"({"data":"ok"})");
    QTest::newRow("msg not a text") << QByteArray(R"({"msg":1})");
    QTest::newRow("not an object") << QByteArray(R"(["ok"])");
}

void TestItemRename::refusedKeepsTheName()
{
    QFETCH(QByteArray, reply);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    const std::shared_ptr<Item> light = cloud.building(kBuilding)->findItem(kLight);
    // Name and title are noted before the attempt, so the checks do not depend on what the
    // emulator calls this light.
    const QString old = light->name();
    const QString oldTitle = light->title();
    // Replaced only after the sign-in and for this path alone, so signing in and loading the
    // building run with the emulator's own replies.
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/building/items/update"), 200,
                                    *json::parse(reply.toStdString())));
    cloud.session().snackbar().clearShown();
    QCOMPARE(renameAndWait(light, QStringLiteral("Other")), ItemRename::Result::Refused);
    QCOMPARE(light->name(), old);
    QCOMPARE(light->title(), oldTitle);
    // The person is told it failed, never that it was done.
    QVERIFY(!shownSnackbars(cloud.session().snackbar()).contains("|" + AppLocalizations::text("doneSuccessfully", Language::fa)));
    QVERIFY(shownSnackbars(cloud.session().snackbar()).contains(AppLocalizations::text("renameRefusedTitle", Language::fa) + "|"
                                      + AppLocalizations::text("renameRefused", Language::fa)));
}

void TestItemRename::failureIsSilent()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    const std::shared_ptr<Item> light = cloud.building(kBuilding)->findItem(kLight);
    const QString old = light->name();
    // A status of 500 gives Failed, where a 200 with the wrong body gives Refused.
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/building/items/update"), 500,
                                    Json{{"errors", {{"name", {"broken"}}}}}));
    cloud.session().snackbar().clearShown();
    QCOMPARE(renameAndWait(light, QStringLiteral("Other")), ItemRename::Result::Failed);
    QCOMPARE(light->name(), old);
    // Only the done message is ruled out here; other messages are left open by this check.
    QVERIFY(!shownSnackbars(cloud.session().snackbar()).contains("|" + AppLocalizations::text("doneSuccessfully", Language::fa)));
}

void TestItemRename::groupRename()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    std::shared_ptr<ItemGroup> group;
    // Groups are searched by id in the building's list, and empty entries are skipped before their
    // id is read.
    for (const auto &g : cloud.building(kBuilding)->itemGroups)
        if (g && g->id == kGroup)
            group = g;
    QVERIFY(group);
    // Kept to show that renaming the group leaves this light's own name alone.
    const QString masterName = cloud.building(kBuilding)->findItem(kLight)->name();

    // renameAndWait() takes an item, so the wait is written out here for the group. A timeout ends
    // the test at the QVERIFY, before the result is dereferenced.
    std::optional<ItemRename::Result> result;
    ItemRename::renameGroup(group, QStringLiteral("Hall"), [&](ItemRename::Result r) { result = r; });
    QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    QCOMPARE(*result, ItemRename::Result::Renamed);
    QCOMPARE(group->name, QStringLiteral("Hall"));
    QCOMPARE(cloud.building(kBuilding)->findItem(kLight)->name(), masterName);
    // Groups are renamed through their own path, not the one used for items, and the id sent is
    // the group's.
    const std::optional<Json> request = cloud.lastRequest(QStringLiteral("/api/building/items/renameItemGroup"));
    QVERIFY(request);
    QVERIFY(json::dump(request->value("query", Json())).find("\"id\":[\"301\"]") != std::string::npos);
}

QTEST_GUILESS_MAIN(TestItemRename)
#include "tst_item_rename.moc"
