// The building settings' requests against the cloud emulator: support access
// in two steps and its cancellation through the main board, the restart, the
// rename, adding users and guest access levels, the change of administrator,
// guests with their links, renewal and pushes, and the refusals. No code
// ever travels in an address.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/snackbar.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/communications/communication_manager.h"
#include "models/communications/received_command.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/cloud_session.h"
#include "support/fake_clock.h"
#include "support/test_session.h"
#include "widgets/dialogs/building_settings/guest_access.h"
#include "widgets/dialogs/building_settings/support_access.h"
#include "widgets/dialogs/building_settings/user_requests.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Drives the building settings classes against a local cloud emulator and checks both the
// resulting state and the requests the emulator logged. A cloud test starts its own CloudSession,
// signs in, makes a call and waits for the answer, because replies arrive through the event loop.
// Where an answer must change nothing, the test waits for the request to be logged and then a
// little longer. Many tests end by copying their log into m_requests with keep(), and the last
// test searches that collection, so it depends on the earlier ones having run.
constexpr int kWaitMs = 10000;
const QString kOwner = QStringLiteral("09120000001");

// Builds just the frame's first three bytes: a zero, then the two ids of the command type. The
// JSON answer is passed to commandParser() separately.
ReceivedCommand received(CommandTypes type)
{
    const auto pair = groupIDcommandID(type);
    QByteArray frame;
    frame.append(char(0)).append(char(pair[0])).append(char(pair[1]));
    return ReceivedCommand(frame);
}

// The keys of a request's query (the address) and of its JSON body.
QStringList keysOf(const Json &request, const char *part)
{
    QStringList keys;
    auto p = request.find(part);
    // A part that is missing or is not a map gives an empty list, so an isEmpty() check holds for
    // a request with no query at all.
    if (p != request.end() && p->is_object())
        for (auto it = p->begin(); it != p->end(); ++it)
            keys << QString::fromStdString(it.key());
    return keys;
}

// Without a body the result is a null Json, which differs from any expected map.
Json bodyOf(const Json &request)
{
    auto p = request.find("json");
    return p != request.end() ? *p : Json();
}

// Keeps processing events while it waits and returns as soon as the condition holds. False means
// that the time ran out.
template<typename Pred>
bool waitFor(Pred pred)
{
    return QTest::qWaitFor(pred, kWaitMs);
}
} // namespace

class TestBuildingSettingsRequests : public QObject
{
    Q_OBJECT

    // Every request of every test, checked at the end for codes in addresses.
    std::vector<Json> m_requests;
    // Must be called while the CloudSession is alive, as the log goes with it. A failed check
    // leaves the test early, so that test's requests are then not collected.
    void keep(CloudSession &cloud)
    {
        for (const Json &r : cloud.emulator.requestLog())
            m_requests.push_back(r);
    }

private slots:
    void supportAccessInTwoSteps();
    void cancelRunsOnceOnTheBoardsConfirmation_data();
    void cancelRunsOnceOnTheBoardsConfirmation();
    void restartGoesToTheMainBoard();
    void rename();
    void addUserParameters_data();
    void addUserParameters();
    void addUserAgainstTheCloud();
    void refusals_data();
    void refusals();
    void changeOfAdministrator();
    void guestList();
    void guestLinkRenewsAndFollowsPushes();
    void staticGuestLink();
    void guestSaveParameters();
    // Qt Test runs the slots in the order of declaration, so this one has to stay last to see the
    // requests of the others.
    void noCodeInAnAddress();
};

void TestBuildingSettingsRequests::supportAccessInTwoSteps()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    SupportAccess access(cloud.session(), 1);
    // The spy is set up before the request, so that the signal cannot be missed.
    QSignalSpy asked(&access, &SupportAccess::codeAsked);
    const std::size_t mark = cloud.emulator.requestLog().size();
    // Without a code the call only asks for one; the minutes are passed along in the signal so
    // that the second step can repeat them.
    access.request(90);
    QVERIFY(waitFor([&] { return asked.size() == 1; }));
    QCOMPARE(asked[0][0].toInt(), 90);
    const auto first = cloud.lastRequest(QStringLiteral("/api/building/users/activeEmployeeAccess"));
    QVERIFY(first);
    // Numbers travel as text, 90 as "90".
    QCOMPARE(bodyOf(*first), (Json{{"min", "90"}, {"building_id", "1"}}));
    // Nothing is granted until the code has been accepted.
    QCOMPARE(access.building()->employeeMinutes.value, 0);

    const auto code = cloud.emulator.waitForSignInCode(kOwner, kWaitMs, 0);
    QVERIFY(code);
    QSignalSpy changed(&access, &SupportAccess::changed);
    access.request(90, *code);
    QVERIFY(waitFor([&] { return changed.size() == 1; }));
    QCOMPARE(access.building()->employeeMinutes.value, 90);
    const auto second = cloud.lastRequest(QStringLiteral("/api/building/users/activeEmployeeAccess"));
    // The same address serves both steps; the added "code" key makes the difference.
    QCOMPARE(keysOf(*second, "json"), (QStringList{"min", "building_id", "code"}));
    QCOMPARE(bodyOf(*second).value("code", std::string()), std::string("***")); // masked in the log
    QVERIFY(keysOf(*second, "query").isEmpty());
    (void)mark;

    // A wrong code changes nothing.
    access.building()->employeeMinutes = 7;
    access.request(30, QStringLiteral("00000"));
    // The third request to this address. Its arrival does not mean that the reply has been
    // handled, hence the short wait that follows.
    QVERIFY(waitFor([&] { return cloud.requestCount(QStringLiteral("/api/building/users/activeEmployeeAccess")) == 3; }));
    QTest::qWait(50);
    QCOMPARE(access.building()->employeeMinutes.value, 7);

    access.refresh();
    // The server still reports 90, so the wrong code changed nothing there either.
    QVERIFY(waitFor([&] { return access.building()->employeeMinutes.value == 90; }));
    keep(cloud);
}

void TestBuildingSettingsRequests::cancelRunsOnceOnTheBoardsConfirmation_data()
{
    // The number goes into the answer's "r" field: 0 confirms, and 2 is the refusal tried here.
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("told");
    QTest::newRow("confirmed") << 0 << true;
    QTest::newRow("refused") << 2 << false;
}

void TestBuildingSettingsRequests::cancelRunsOnceOnTheBoardsConfirmation()
{
    QFETCH(int, result);
    QFETCH(bool, told);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    std::vector<Json> sent;
    // The sink catches commands on their way out. It refers to the local list, so it is removed
    // again before the test ends.
    cloud.session().links().setSink([&](const Command &c, KnxDevice *, std::optional<ConnectionMode> forced) {
        // A failure here leaves just the lambda; the command is then not recorded and the size
        // check below fails too.
        QVERIFY(!forced);
        sent.push_back(c.toJson());
        sent.back()["type"] = int(c.commandType());
    });
    SupportAccess access(cloud.session(), 1);
    const std::shared_ptr<Building> building = access.building();
    // Starts from a value other than 0, so that the clearing can be seen.
    building->employeeMinutes = 50;
    building->uv = 6;
    QVERIFY(access.cancel());
    QCOMPARE(int(sent.size()), 1);
    QCOMPARE(sent[0].at("type").get<int>(), int(CommandTypes::COMM_SYS_CANCEL_SUPPORT));
    // The command carries the building's own uv, and the board's answers below repeat the same 6.
    QCOMPARE(sent[0].at("uv").get<int>(), 6);
    // The cloud is not told yet: sending the command is not enough, the board has to confirm it
    // first.
    QCOMPARE(cloud.requestCount(QStringLiteral("/api/building/users/cancelEmployeeAccess")), 0);

    // Another board's answer does nothing.
    std::shared_ptr<KnxDevice> other;
    for (const auto &d : building->devices)
        if (d && d != building->getDevice())
            other = d;
    // Skipped when the building has no second board.
    if (other)
        other->commandParser(received(CommandTypes::COMM_SYS_CANCEL_SUPPORT), QStringLiteral(R"({"r":0})"));
    QSignalSpy refused(&access, &SupportAccess::cancelRefused);
    building->getDevice()->commandParser(received(CommandTypes::COMM_SYS_CANCEL_SUPPORT),
                                         QStringLiteral(R"({"uv":6,"r":%1,"tick":0,"user":1})").arg(result));
    if (told) {
        // Confirmation leads to a cloud request, so the minutes fall to 0 some time later. A
        // refusal is signalled inside commandParser() and can be checked at once.
        QVERIFY(waitFor([&] { return building->employeeMinutes.value == 0; }));
    } else {
        QCOMPARE(refused.size(), 1);
    }
    // A replayed answer changes nothing more.
    building->employeeMinutes = 40;
    building->getDevice()->commandParser(received(CommandTypes::COMM_SYS_CANCEL_SUPPORT),
                                         QStringLiteral(R"({"uv":6,"r":0,"tick":0,"user":1})"));
    // Leaves time for an unwanted request to arrive before the count is taken.
    QTest::qWait(300);
    // One request in total for the confirmed case and none for the refused one, although the
    // replayed answer says 0 in both.
    QCOMPARE(cloud.requestCount(QStringLiteral("/api/building/users/cancelEmployeeAccess")), told ? 1 : 0);
    QCOMPARE(building->employeeMinutes.value, 40);
    cloud.session().links().setSink({});
    keep(cloud);
}

void TestBuildingSettingsRequests::restartGoesToTheMainBoard()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    std::vector<std::pair<Json, KnxDevice *>> sent;
    // The target is kept as a plain pointer, just to compare it with the main board.
    cloud.session().links().setSink([&](const Command &c, KnxDevice *d, std::optional<ConnectionMode>) {
        sent.emplace_back(c.toJson(), d);
    });
    SupportAccess access(cloud.session(), 1);
    QVERIFY(access.restart());
    QCOMPARE(int(sent.size()), 1);
    QCOMPARE(sent[0].first.at("resetAll").get<bool>(), true);
    QCOMPARE(sent[0].first.at("id").get<int>(), 0);
    QCOMPARE(sent[0].second, access.building()->getDevice().get());
    // With building id 999 both calls return false and nothing reaches the sink, so the count
    // stays at 1.
    SupportAccess none(cloud.session(), 999);
    QVERIFY(!none.restart());
    QVERIFY(!none.cancel());
    QCOMPARE(int(sent.size()), 1);
    cloud.session().links().setSink({});
}

void TestBuildingSettingsRequests::rename()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    SupportAccess access(cloud.session(), 1);
    // A name of blanks is refused on the spot; the request count of 1 at the end shows that it was
    // not sent.
    QVERIFY(!access.rename(QStringLiteral("  ")));
    QSignalSpy renamed(&access, &SupportAccess::renamed);
    QVERIFY(access.rename(QStringLiteral("Villa")));
    QVERIFY(waitFor([&] { return renamed.size() == 1; }));
    QCOMPARE(access.building()->name, QStringLiteral("Villa"));
    const auto r = cloud.lastRequest(QStringLiteral("/api/building/editBuilding"));
    // The name and building id go in the address, unlike the codes of the other requests, which go
    // in the body.
    QCOMPARE(keysOf(*r, "query"), (QStringList{"name", "building_id"}));
    QCOMPARE(cloud.requestCount(QStringLiteral("/api/building/editBuilding")), 1);
    keep(cloud);
}

void TestBuildingSettingsRequests::addUserParameters_data()
{
    QTest::addColumn<bool>("guest");
    QTest::addColumn<int>("userId");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("scene");
    QTest::addColumn<bool>("sms");
    QTest::addColumn<QString>("expected");
    // A user id of 0 means that no "user_id" key is written.
    QTest::newRow("new user") << false << 0 << "12345" << true << true
        << R"({"mobile":"09121110000","id":"1","name":"Nima","code":"12345","scene":"true","sms":"true","regions":"[3,5]"})";
    // A permission that is off is left out, not sent as "false": here "scene" is missing.
    QTest::newRow("existing account") << false << 77 << "12345" << false << true
        << R"({"mobile":"09121110000","id":"1","user_id":"77","name":"Nima","code":"12345","sms":"true","regions":"[3,5]"})";
    // An empty code leaves out the "code" key.
    QTest::newRow("listed user, no code") << false << 77 << "" << true << false
        << R"({"mobile":"09121110000","id":"1","user_id":"77","name":"Nima","scene":"true","regions":"[3,5]"})";
    // For a guest the given mobile is replaced by the second argument of addUserParams(), and the
    // code is dropped although one was supplied.
    QTest::newRow("guest") << true << 0 << "12345" << true << false
        << R"({"role":"guest","guest_name":"Nima","dynamic_qr":"1","active_mode":"active","token_timeout":"15","mobile":"09000000000","id":"1","name":"Nima","scene":"true","regions":"[3,5]"})";
}

void TestBuildingSettingsRequests::addUserParameters()
{
    QFETCH(bool, guest);
    QFETCH(int, userId);
    QFETCH(QString, code);
    QFETCH(bool, scene);
    QFETCH(bool, sms);
    QFETCH(QString, expected);
    UserGrant g;
    g.buildingId = 1;
    g.userId = userId;
    g.mobile = QStringLiteral("09121110000");
    g.name = QStringLiteral("Nima");
    g.code = code;
    g.guest = guest;
    g.scene = scene;
    g.sms = sms;
    g.regionIds = {3, 5};
    // The dumped text is compared, so the order of the keys matters. The region list is itself
    // sent as text: {3, 5} becomes "[3,5]".
    QCOMPARE(QString::fromStdString(json::dump(UserRequests::addUserParams(g, QStringLiteral("09000000000")))), expected);
    g.regionIds.clear();
    // No regions still gives "[]"; the key does not disappear.
    QCOMPARE(UserRequests::addUserParams(g, {}).at("regions").get<std::string>(), std::string("[]"));
}

void TestBuildingSettingsRequests::addUserAgainstTheCloud()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    const QString number = QStringLiteral("09121110000");
    bool checked = false;
    std::optional<Json> content;
    // Makes the emulator issue a code for the new number, which addUser() then has to present.
    cloud.session().auth().checkPhone(number, [&](bool ok, const std::optional<Json> &r) {
        checked = ok;
        content = r;
    }, true, false);
    // The flag is set from the result, so a failed check ends in a timeout here.
    QVERIFY(waitFor([&] { return checked; }));
    const auto code = cloud.emulator.waitForSignInCode(number, kWaitMs, 0);
    QVERIFY(code);
    UserRequests users(cloud.session());
    UserGrant g;
    g.buildingId = 1;
    g.mobile = number;
    g.name = QStringLiteral("Nima");
    g.code = *code;
    g.regionIds = {201};
    std::optional<QString> msg;
    bool done = false;
    // The message is stored before the flag, because the wait ends on the flag and msg is read
    // right after it.
    users.addUser(g, [&](const std::optional<QString> &m) { msg = m; done = true; });
    QVERIFY(waitFor([&] { return done; }));
    QCOMPARE(msg, std::optional<QString>(QStringLiteral("ok")));
    const auto r = cloud.lastRequest(QStringLiteral("/api/building/addUser"));
    QVERIFY(!keysOf(*r, "query").contains(QStringLiteral("code")));
    QVERIFY(keysOf(*r, "json").contains(QStringLiteral("code")));
    keep(cloud);
}

void TestBuildingSettingsRequests::refusals_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("snackbar");
    QTest::addColumn<bool>("signedOut");
    // An expired sign-in is handled by signing the user out, without a message on screen.
    QTest::newRow("401") << 401 << R"({"message":"Unauthenticated."})" << false << true;
    QTest::newRow("403") << 403 << R"({"message":"no","errors":{"id":["Not yours."]}})" << true << false;
    QTest::newRow("422") << 422 << R"({"message":"no","errors":{"code":["Wrong code."]}})" << true << false;
    QTest::newRow("500") << 500 << R"({"message":"no","errors":{"x":["Broken."]}})" << true << false;
    // Success without content still counts as a refusal for the caller, but nothing is shown and
    // the user stays signed in.
    QTest::newRow("empty 200") << 200 << "" << false << false;
}

void TestBuildingSettingsRequests::refusals()
{
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(bool, snackbar);
    QFETCH(bool, signedOut);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // An empty text is not parsed; an empty JSON string stands in for it.
    const Json replyBody = body.isEmpty() ? Json("") : *json::parse(body.toStdString());
    // Set after the sign-in, so that only the two addresses tested here answer with the refusal.
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/building/addUser"), status, replyBody));
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/building/users/activeEmployeeAccess"), status, replyBody));
    cloud.session().snackbar().clearShown();
    UserRequests users(cloud.session());
    UserGrant g;
    g.buildingId = 1;
    g.mobile = QStringLiteral("09121110000");
    g.code = QStringLiteral("12345");
    // Filled beforehand, so that an empty value afterwards can only have come from the callback.
    std::optional<QString> msg = QStringLiteral("x");
    bool done = false;
    users.addUser(g, [&](const std::optional<QString> &m) { msg = m; done = true; });
    QVERIFY(waitFor([&] { return done; }));
    QVERIFY(!msg);
    if (snackbar) {
        QVERIFY(!cloud.session().snackbar().shown().isEmpty());
        QCOMPARE(cloud.session().snackbar().shown().last().title, QStringLiteral("خطا"));
        // The text shown comes from the first entry under "errors", for example "Not yours." for
        // 403, and not merely from the general "message".
        const Json errors = replyBody.at("errors");
        QVERIFY(cloud.session().snackbar().shown().last().message.contains(
            QString::fromStdString(errors.begin()->at(0).get<std::string>())));
    }
    if (signedOut) {
        QVERIFY(waitFor([&] { return !cloud.session().auth().user(); }));
        // With no user left, the support access part below does not apply.
        return;
    }
    SupportAccess access(cloud.session(), 1);
    QSignalSpy asked(&access, &SupportAccess::codeAsked);
    access.request(60);
    QVERIFY(waitFor([&] { return cloud.requestCount(QStringLiteral("/api/building/users/activeEmployeeAccess")) == 1; }));
    QTest::qWait(200);
    // A refused first step must not lead to a question for a code, whichever status was returned.
    QCOMPARE(asked.size(), 0);
}

void TestBuildingSettingsRequests::changeOfAdministrator()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    const QString number = QStringLiteral("09121112222");
    bool checked = false;
    cloud.session().auth().checkPhone(number, [&](bool ok, const std::optional<Json> &) { checked = ok; }, false, false);
    QVERIFY(waitFor([&] { return checked; }));
    const auto newCode = cloud.emulator.waitForSignInCode(number, kWaitMs, 0);
    QVERIFY(newCode);
    UserRequests users(cloud.session());
    // An optional tells "no answer yet" apart from an answer of false.
    std::optional<bool> first;
    users.confirmNewAdmin(1, *newCode, number, [&](bool ok) { first = ok; });
    QVERIFY(waitFor([&] { return first.has_value(); }));
    QVERIFY(*first);
    // The building's id is part of the path here and is not repeated in the body.
    const auto r1 = cloud.lastRequest(QStringLiteral("/api/building/changeBuildingAdminConfirmation/1"));
    QVERIFY(r1);
    QCOMPARE(keysOf(*r1, "json"), (QStringList{"code", "newAdminNumber"}));
    // The second step needs two codes, the new number's and the owner's; the latter is the last
    // one the emulator lists for the owner.
    QStringList ownerCodes = cloud.emulator.signInCodes(kOwner);
    QVERIFY(!ownerCodes.isEmpty());
    std::optional<bool> second;
    users.changeAdmin(1, -1, *newCode, ownerCodes.last(), number, QStringLiteral("Sara"), [&](bool ok) { second = ok; });
    QVERIFY(waitFor([&] { return second.has_value(); }));
    QVERIFY(*second);
    const auto r2 = cloud.lastRequest(QStringLiteral("/api/building/changeBuildingAdmin"));
    // The new number's code goes out as "code" and the owner's as "adminCode", both in the body.
    // The -1 passed above leaves no key of its own.
    QCOMPARE(keysOf(*r2, "json"), (QStringList{"building_id", "code", "adminCode", "mobile", "name"}));
    QVERIFY(keysOf(*r2, "query").isEmpty());
    keep(cloud);
}

void TestBuildingSettingsRequests::guestList()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    GuestList list(cloud.session(), 1);
    QSignalSpy changed(&list, &GuestList::changed);
    list.refresh();
    QVERIFY(waitFor([&] { return changed.size() == 1; }));
    QCOMPARE(int(list.guests().size()), 2);
    const auto r = cloud.lastRequest(QStringLiteral("/api/building/getUsers"));
    // The log keeps each query value as a list, so a single "1" appears as a list of one.
    QCOMPARE(r->at("query"), (Json{{"mode", {"guest"}}, {"id", {"1"}}}));
    // Only map entries become guests.
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/building/getUsers"), 200,
                                    Json{{"users", Json::array({Json{{"id", 5}, {"name", "A"}}, 7, "x"})}}));
    list.refresh();
    QVERIFY(waitFor([&] { return changed.size() == 2; }));
    // Of the three entries the number 7 and the text "x" are skipped, without the whole reload
    // failing.
    QCOMPARE(int(list.guests().size()), 1);
    // A failed reload keeps the list.
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/building/getUsers"), 500, Json{{"message", "x"}}));
    list.refresh();
    // A failed reload sends no changed signal to wait for, so the test counts requests instead:
    // this is the third.
    QVERIFY(waitFor([&] { return cloud.requestCount(QStringLiteral("/api/building/getUsers")) == 3; }));
    QTest::qWait(100);
    QCOMPARE(int(list.guests().size()), 1);
    keep(cloud);
}

void TestBuildingSettingsRequests::guestLinkRenewsAndFollowsPushes()
{
    TestSession run(std::make_unique<FakeClock>());
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    const QString qr = QStringLiteral("/api/building/guest/getQrCode");
    // building_user_id, not id, is what the link request sends and what pushes are matched
    // against. dynamic_qr set to 1 turns the renewal on.
    const Json guest{{"id", 1003}, {"name", "Sample Guest"}, {"building_user_id", 9003}, {"dynamic_qr", 1}};
    GuestLink link(cloud.session(), guest);
    QSignalSpy linked(&link, &GuestLink::linkChanged);
    // Clears delays left from the start and sign-in, so that a renewal found later was armed by
    // this link.
    cloud.dropDelayed();
    link.start();
    QVERIFY(waitFor([&] { return linked.size() == 1; }));
    const QString web = cloud.session().settings().webApplication;
    QVERIFY(link.link().startsWith(web + QStringLiteral("?guest=")));
    QCOMPARE(cloud.lastRequest(qr)->at("query"), (Json{{"newQrCode", {"1"}}, {"building_user_id", {"9003"}}}));
    QVERIFY(cloud.delays().contains(GuestLink::kRenewMs));
    const QString before = link.link();
    // Fires the renewal directly, without waiting for its real interval.
    cloud.runDue(GuestLink::kRenewMs);
    QVERIFY(waitFor([&] { return linked.size() == 2; }));
    QCOMPARE(cloud.requestCount(qr), 2);
    QVERIFY(link.link() != before);
    QVERIFY(cloud.delays().contains(GuestLink::kRenewMs)); // armed again
    // Pushes: another guest's is ignored, this one's shows the "/?guest=" form.
    link.pushed(9004, QStringLiteral("other"));
    // The push for 9004 sent no signal, and the link still has the two changes from its own
    // requests.
    QCOMPARE(linked.size(), 2);
    link.pushed(9003, QStringLiteral("pushed-1"));
    QString base = web;
    // Trailing slashes are cut off first, so an address that ends in one does not produce
    // "//?guest=".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QCOMPARE(link.link(), base + QStringLiteral("/?guest=pushed-1"));
    // The renewal that is still armed is dropped before the link goes out of scope.
    cloud.dropDelayed();
    keep(cloud);
}

void TestBuildingSettingsRequests::staticGuestLink()
{
    TestSession run(std::make_unique<FakeClock>());
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // The session has to exist in the emulator before the link starts, because the list is fetched
    // at the start.
    QVERIFY(cloud.emulator.control(Json{{"cmd", "guestSession"}, {"building_user_id", 9003}, {"id", "s1"}, {"name", "Phone"}}));
    const Json guest{{"id", 1003}, {"name", "Sample Guest"}, {"building_user_id", 9003}, {"dynamic_qr", 0}};
    GuestLink link(cloud.session(), guest);
    QSignalSpy sessions(&link, &GuestLink::sessionsChanged);
    cloud.dropDelayed();
    link.start();
    // The link and the session list are awaited together, so their order of arrival does not
    // matter.
    QVERIFY(waitFor([&] { return !link.link().isEmpty() && sessions.size() == 1; }));
    QCOMPARE(cloud.lastRequest(QStringLiteral("/api/building/guest/getQrCode"))->at("query").at("newQrCode"),
             Json::array({"0"}));
    // With dynamic_qr at 0 no renewal is armed, and the request asked for "0" where the renewing
    // link asks for "1".
    QVERIFY(!cloud.delays().contains(GuestLink::kRenewMs));
    link.pushed(9003, QStringLiteral("pushed"));
    // The id matches this guest, yet a static link is not replaced by a push.
    QVERIFY(!link.link().contains(QStringLiteral("pushed")));
    QCOMPARE(int(link.sessions().size()), 1);
    link.removeSession(QStringLiteral("s1"));
    // Removal is reported by a second sessionsChanged, after which the list must be empty.
    QVERIFY(waitFor([&] { return sessions.size() == 2; }));
    QCOMPARE(int(link.sessions().size()), 0);
    keep(cloud);
}

void TestBuildingSettingsRequests::guestSaveParameters()
{
    const Json guest{{"id", 1003}, {"name", "Sample Guest"}, {"building_user_id", 9003}, {"dynamic_qr", 1},
                     {"active_mode", "with_confirm"}, {"token_timeout", 1590}, {"mobile", "09000000000"},
                     {"remote", 1}, {"music", 0}, {"scene", "1"}, {"regions", Json::array({3, 5})}};
    // The building's id is sent as "id" and the guest's own moves to "user_id". Numbers turn into
    // text, so 1590 becomes "1590". A permission of 0 is sent as "0", whereas addUserParams()
    // leaves out those that are off; permissions absent from the map, such as "sms", are not
    // added.
    QCOMPARE(QString::fromStdString(json::dump(GuestList::saveParams(1, guest))),
             QStringLiteral(R"({"role":"guest","guest_name":"Sample Guest","dynamic_qr":"1","active_mode":"with_confirm",)"
                            R"("token_timeout":"1590","mobile":"09000000000","id":"1","user_id":"1003","remote":"1",)"
                            R"("music":"0","scene":"1","regions":"[3,5]","building_user_id":"9003"})"));
}

void TestBuildingSettingsRequests::noCodeInAnAddress()
{
    // Guards against an empty pass: with no requests collected the loop would check nothing, so
    // running this test on its own fails here.
    QVERIFY(m_requests.size() > 10);
    for (const Json &r : m_requests) {
        const QStringList query = keysOf(r, "query");
        // Only the names of the keys are compared, so a secret under another name would not be
        // noticed; a new one has to be added to this list.
        for (const QString &secret : {QStringLiteral("code"), QStringLiteral("adminCode"), QStringLiteral("password")})
            if (r.value("path", std::string()) != "/api/mobileLogin") // the sign-in is not this area's
                QVERIFY2(!query.contains(secret), r.value("path", std::string()).c_str());
    }
}

QTEST_GUILESS_MAIN(TestBuildingSettingsRequests)
#include "tst_building_settings_requests.moc"
