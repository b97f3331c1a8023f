// The GSM module's owner number saved through the cloud emulator: the model
// takes the new number only when the server says "ok"; a refusal or a failed
// request keeps the old number and says so.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/building.h"
#include "models/items/gsm/gsm.h"
#include "widgets/gsm_dialog_controller.h"
#include "models/user.h"
#include "services/auth.h"
#include "support/cloud_session.h"
#include "support/shown_snackbars.h"

#include <QTest>

namespace {

constexpr int kBuilding = 1;
constexpr int kGsm = 120; // the demo home's GSM module
// Used both to find the request in the emulator's log and to replace its reply, so it must match
// the path that saveNumber() calls.
const QString kPath = QStringLiteral("/api/building/items/gsm/update");

// Looks the item up afresh on each call, so a check made after another sign-in reads what the
// model holds then. The result is null when the building or the item is absent, or the item is not
// a Gsm.
std::shared_ptr<Gsm> gsm()
{
    const std::shared_ptr<Building> b = CloudSession::building(kBuilding);
    return b ? std::dynamic_pointer_cast<Gsm>(b->findItem(kGsm)) : nullptr;
}

// Turns the callback into a return value by running the event loop until it arrives, for at most
// ten seconds. With no answer the result stays empty, which equals none of the expected outcomes
// and so fails the caller's comparison.
std::optional<GsmDialogController::Saved> saveAndWait(const QString &number)
{
    std::optional<GsmDialogController::Saved> result;
    GsmDialogController::saveNumber(gsm(), number, [&](GsmDialogController::Saved r) { result = r; });
    (void)QTest::qWaitFor([&] { return result.has_value(); }, 10000);
    return result;
}

} // namespace

// Each row starts its own emulator and signs in, so a number saved or a reply replaced in one row
// does not reach the next.
class TestGsmNumber : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void savedOnOk_data();
    void savedOnOk();
    void keptOnFailure_data();
    void keptOnFailure();
};

void TestGsmNumber::savedOnOk_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("new number") << "09121112233";
    // An empty number is a valid value to save: it is sent, accepted and stored like any other.
    QTest::newRow("deleted") << "";
}

void TestGsmNumber::savedOnOk()
{
    QFETCH(QString, number);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    QVERIFY(gsm());
    // Fixes the starting number, so the later comparison proves that the save changed it.
    QCOMPARE(gsm()->mobile, QStringLiteral("09120000090"));
    // Drops whatever signing in has shown; the emptiness check below is then about the save alone.
    cloud.session().snackbar().clearShown();

    QCOMPARE(saveAndWait(number), GsmDialogController::Saved::Saved);
    QCOMPARE(gsm()->mobile, number);
    QVERIFY(shownSnackbars(cloud.session().snackbar()).isEmpty());
    const std::optional<Json> request = cloud.lastRequest(kPath);
    QVERIFY(request);
    QCOMPARE(request->value("status", 0), 200);
    const std::string query = json::dump(request->value("query", Json()));
    // The emulator logs each query parameter as a list of texts, so the numeric id 120 appears as
    // ["120"].
    QVERIFY2(query.find("\"id\":[\"120\"]") != std::string::npos, query.c_str());
    // For the deleted number this looks for "mobile":[""], so the parameter must be sent even when
    // it is empty.
    QVERIFY2(query.find("\"mobile\":[\"" + number.toStdString() + "\"]") != std::string::npos, query.c_str());

    // The cloud keeps it: the next synchronisation brings the same number.
    QVERIFY(cloud.signIn());
    QCOMPARE(gsm()->mobile, number);
}

void TestGsmNumber::keptOnFailure_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("result");
    // A 200 reply whose msg is not "ok" counts as Refused, while the 422 and 500 replies count as
    // Failed. The outcome travels through the table as an int and is cast back in the test.
    QTest::newRow("msg not ok") << 200 << R"({"msg":"error"})" << int(GsmDialogController::Saved::Refused);
    QTest::newRow("422") << 422 << R"({"errors":{"mobile":["bad"]}})" << int(GsmDialogController::Saved::Failed);
    QTest::newRow("500") << 500 << R"({})" << int(GsmDialogController::Saved::Failed);
}

void TestGsmNumber::keptOnFailure()
{
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(int, result);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // From here on the emulator answers this path with the row's status and body. The parsed body
    // is dereferenced at once, so every body in the table has to be valid JSON.
    QVERIFY(cloud.emulator.override(kPath, status, *json::parse(body.toStdString())));
    cloud.session().snackbar().clearShown();

    QCOMPARE(saveAndWait(QStringLiteral("09129999999")), GsmDialogController::Saved(result));
    QCOMPARE(gsm()->mobile, QStringLiteral("09120000090"));
    // Each shown message is compared as "title|text" in Persian. Refused and Failed must both give
    // this same message.
    QVERIFY2(shownSnackbars(cloud.session().snackbar()).contains(AppLocalizations::text("gsmSaveFailedTitle", Language::fa) + "|"
                                 + AppLocalizations::text("gsmNumberNotSaved", Language::fa)),
             qPrintable(shownSnackbars(cloud.session().snackbar()).join(", ")));
}

QTEST_GUILESS_MAIN(TestGsmNumber)
#include "tst_gsm_number.moc"
