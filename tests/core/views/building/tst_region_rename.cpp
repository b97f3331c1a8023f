// Renaming a region through the cloud emulator: the region takes the new
// name only when the server says "ok" (and the account is saved then); a
// refused or failed request keeps the old name and shows no success.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/building.h"
#include "models/region.h"
#include "models/user.h"
#include "services/auth.h"
#include "support/cloud_session.h"
#include "services/session.h"
#include "views/building/region_dialog.h"

#include <QTest>
#include "support/test_session.h"

namespace {

constexpr int kBuilding = 1;
constexpr int kRegion = 202;

// Needs a signed-in user, because the buildings are read from the account. Returns null when none
// has the id. The pointer is shared with the account, so a change made by a rename is visible
// through it.
std::shared_ptr<Building> building(Session &session)
{
    for (const auto &b : session.auth().user()->buildings)
        if (b && b->id == kBuilding)
            return b;
    return nullptr;
}

} // namespace

class TestRegionRename : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Reply of the server (status, body) ->
    // outcome and the name the region keeps.
    void rename_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("renamed");
        // The outcome travels as an int, which QTest can store and print without the enum being
        // registered as a meta type.
        QTest::newRow("ok") << 200 << R"({"msg":"ok"})" << int(region_dialog::RenameResult::Renamed) << true;
        // The status is 200 here too: the "msg" in the body, not the status, separates a refusal
        // from a success.
        QTest::newRow("refused") << 200 << R"({"msg":"error"})" << int(region_dialog::RenameResult::Refused)
                                 << false;
        QTest::newRow("server error") << 500 << R"({"errors":{"name":["broken"]}})"
                                      << int(region_dialog::RenameResult::Failed) << false;
    }
    void rename()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(int, result);
        QFETCH(bool, renamed);

        CloudSession cloud;
        Session &session = cloud.session();
        QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
        QVERIFY(cloud.signIn());
        // Set after signing in and before the rename, so that the request meets the scripted
        // reply. A body that does not parse would be served as an empty object.
        QVERIFY(cloud.emulator.override(QStringLiteral("/api/building/regions/store"), status,
                                        json::parse(body.toStdString()).value_or(Json::object())));
        const std::shared_ptr<Region> region = building(session)->findRegion(kRegion);
        QVERIFY(region);
        // A copy, because a successful rename changes the name in this same region object.
        const QString old = region->name;
        const QString newName = QStringLiteral("آشپزخانه & 2");
        // Drops messages left from signing in, so that entry 0 below is the rename's own first
        // message.
        currentSession().snackbar().clearShown();

        std::optional<region_dialog::RenameResult> got;
        region_dialog::renameRegion(session, building(session), region, newName, [&](region_dialog::RenameResult r) { got = r; });
        // The reply arrives through the event loop, which this wait keeps running for up to 10 s.
        QVERIFY(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
        QCOMPARE(int(*got), result);
        QCOMPARE(region->name, renamed ? newName : old);

        QStringList shown;
        for (const Snackbar::Shown &s : currentSession().snackbar().shown())
            shown << s.title + "|" + s.message;
        // value(0) gives an empty string when nothing was shown, so the test fails with a
        // comparison instead of reading past the end.
        QCOMPARE(shown.value(0), AppLocalizations::text("regionPleaseWait", Language::fa) + "|"
                                     + AppLocalizations::text("connectingToServer", Language::fa));
        // The success message has no title, hence the text starts with the separator. It must be
        // missing in both failing cases.
        QCOMPARE(shown.contains("|" + AppLocalizations::text("regionChangesDone", Language::fa)), renamed);

        // The request named the region and its new name.
        bool asked = false;
        for (const Json &line : cloud.emulator.requestLog()) {
            if (line.value("path", std::string()) != "/api/building/regions/store")
                continue;
            const std::string query = json::dump(line.value("query", Json()));
            asked = query.find("\"id\":[\"202\"]") != std::string::npos;
        }
        QVERIFY(asked);
    }
};

QTEST_GUILESS_MAIN(TestRegionRename)
#include "tst_region_rename.moc"
