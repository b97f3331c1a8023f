// The server services against the cloud emulator: status and hidden
// messages, broker settings stored enciphered with zero padding and read
// back, ticket badges, and the users of a building.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/cipher.h"
#include "classes/statics.h"
#include "classes/storage_manager.h"
#include "models/building.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/main_service.h"
#include "services/users_service.h"
#include "services/session.h"
#include "support/account_stand_in.h"
#include "support/cloud_session.h"
#include "support/fake_clock.h"
#include "support/route_recorder.h"

#include <QTest>
#include "support/test_session.h"

namespace {
// Sends hide as false, so a message found hidden later was marked by the app and not by the
// server.
Json message(int id)
{
    return Json{{"id", id},          {"text", "m" + std::to_string(id)}, {"once_show", 0},
                {"message_type", "info"}, {"image", ""},                  {"expire_at", nullptr},
                {"hide", false},      {"param_1", ""},                    {"param_2", ""}};
}

// Hands start a callback that sets a flag, then runs the event loop until the flag is set. The
// result is false when ten seconds pass without the callback. A start that calls back at once also
// works, since the flag is tested before any waiting.
template<typename F>
bool runAndWait(F start)
{
    bool done = false;
    start([&done] { done = true; });
    return QTest::qWaitFor([&] { return done; }, 10000);
}

// Counts the emulator's logged requests whose path matches exactly; an entry without a path is
// read as an empty one. The sign-in makes requests of its own, so callers mostly compare a count
// taken before a step with one taken after it.
int requestsTo(CloudSession &cloud, const std::string &path)
{
    int n = 0;
    for (const Json &l : cloud.emulator.requestLog())
        n += l.value("path", std::string()) == path;
    return n;
}
} // namespace

// Qt Test runs each private slot as a test of its own. Each builds a fresh session, so none relies
// on what an earlier one stored or received.
class TestMainService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hiddenMessages();
    void unknownBuildingStopsStatus();
    void newerBuildingVersionSynchronises();
    void brokerSettingsStoredAndReadBack();
    void olderStoredSettingsAreDownloadedAgain();
    void builtInBrokersAreSettings();
    void ticketBadges();
    void firstRunOfVersion();
    void refreshUsersPutsAdminFirst();
    void removeUserRefused();
};

void TestMainService::hiddenMessages()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // The ids must be in the store before getStatus runs. Of the messages 3, 4 and 5 the list
    // names the outer two, so the visible one in the middle shows that ids are matched one by one.
    cloud.session().store().writeString(QStringLiteral("hiddenMessages"), QStringLiteral("[3,5]"));
    QVERIFY(cloud.emulator.control(Json{{"cmd", "set"}, {"messages", Json::array({message(3), message(4), message(5)})}}));
    QVERIFY(runAndWait([&](auto done) { cloud.session().mainService().getStatus(done); }));
    const auto &messages = cloud.session().auth().user()->messages;
    QCOMPARE(int(messages.size()), 3);
    QCOMPARE(messages[0].hide, true);
    QCOMPARE(messages[1].hide, false);
    QCOMPARE(messages[2].hide, true);
    QCOMPARE(cloud.session().mainService().hiddenMessageIds, (std::vector<int>{3, 5}));
}

void TestMainService::unknownBuildingStopsStatus()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // The reply carries a broker version, a building id the account does not have, and a message.
    // The checks below expect the version to be taken over and the message not, so the handler has
    // to stop between the two.
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/getStatus"), 200,
                                    Json{{"msg", "ok"}, {"mqVersion", 7},
                                         {"buildings", Json::array({Json{{"id", 999}, {"status", "active"}, {"version", 1}}})},
                                         {"messages", Json::array({message(1)})}}));
    // A second of slack keeps the comparison true even if the stored time has lost its
    // milliseconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // The callback has to come even when the status is abandoned halfway; otherwise this wait runs
    // out and fails.
    QVERIFY(runAndWait([&](auto done) { cloud.session().mainService().getStatus(done); }));
    const auto &user = cloud.session().auth().user();
    QCOMPARE(user->mqttVersion, 7);
    QVERIFY(user->dateTime >= before); // no "dateTime": local time
    QVERIFY(user->messages.empty());
}

// The status list names a newer version of one of our buildings: the session
// synchronises the account and shows the building list (the building itself
// only reports it).
void TestMainService::newerBuildingVersionSynchronises()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    const auto &buildings = cloud.session().auth().user()->buildings;
    QVERIFY(!buildings.empty() && buildings.front());
    // Holds the building itself, so its id and version stay readable for both replies whatever
    // happens to the user's list.
    const std::shared_ptr<Building> ours = buildings.front();
    int syncs = 0;
    QStringList routes;
    // A failing QVERIFY or QCOMPARE returns from the function at once, which would skip a cleanup
    // written at the end. A destructor runs on every such way out.
    struct Restore
    {
        Auth &auth;
        ~Restore()
        {
            auth.useStandIn(nullptr);
        }
    } restore{cloud.session().auth()}; // before the counters go, whatever fails
    // Counts the request and reports completion straight away, so whoever asked for the
    // synchronisation goes on without a real one.
    cloud.session().auth().useStandIn(takesSync([&](std::function<void()> done) {
        ++syncs;
        done();
    }));
    RouteRecorder routeRecorder(routes);
    // Only the version differs between the two replies, so a difference in behaviour can come from
    // nothing else.
    auto status = [&](double version) {
        return Json{{"msg", "ok"}, {"mqVersion", 7},
                    {"buildings", Json::array({Json{{"id", ours->id}, {"status", "active"}, {"version", version}}})},
                    {"messages", Json::array()}};
    };

    // The version already held must not trigger anything. With a building at version 4, a reply of
    // 4 leaves the count at 0 and the later reply of 5 raises it to 1.
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/getStatus"), 200, status(ours->version)));
    QVERIFY(runAndWait([&](auto done) { cloud.session().mainService().getStatus(done); }));
    QCOMPARE(syncs, 0);

    QVERIFY(cloud.emulator.override(QStringLiteral("/api/getStatus"), 200, status(ours->version + 1)));
    QVERIFY(runAndWait([&](auto done) { cloud.session().mainService().getStatus(done); }));
    QCOMPARE(syncs, 1);
    // Exactly one route over both passes, so the reply with the equal version did not navigate
    // either.
    QCOMPARE(routes, QStringList{QStringLiteral("/dashboard")});
}

void TestMainService::brokerSettingsStoredAndReadBack()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    int prepared = 0;
    // Serves as the context of the connection below. Declared after the counter, it is destroyed
    // first and takes the connection with it, so the lambda cannot touch a counter that is gone.
    QObject watch;
    QObject::connect(&cloud.session().auth(), &Auth::mqttPrepareWanted, &watch, [&] { ++prepared; });
    QVERIFY(runAndWait([&](auto done) { cloud.session().mainService().downloadServerSettings(done); }));
    MainService &service = cloud.session().mainService();
    QVERIFY(service.serverConfigs);
    QVERIFY(service.serverConfigText);
    QVERIFY(service.serverConfigs->contains("mqtt"));
    QCOMPARE(prepared, 1);
    // A copy, because the service's own text is reset further down and has to be compared with
    // this one.
    const QString text = *service.serverConfigText;

    // Stored enciphered under the account key with zero padding.
    const QString stored = cloud.session().store().readString(QStringLiteral("ServerConfigs"));
    QVERIFY(!stored.contains(QStringLiteral("mqtt")));
    // The decrypted bytes still carry their padding, which is what the next checks look at.
    const QByteArray plain = Cipher(Auth::keyText(CloudSession::kMobile)).decryptBytes(QByteArray::fromBase64(stored.toLatin1()));
    // Whole 16-byte blocks: a text of 100 bytes would fill 112, with 12 zero bytes at the end.
    QCOMPARE(plain.size() % 16, 0);
    QVERIFY(plain.startsWith(text.toUtf8()));
    // Starts at the UTF-8 length and not the QString length, as the two differ once a character
    // needs more than one byte.
    for (qsizetype i = text.toUtf8().size(); i < plain.size(); ++i)
        QCOMPARE(plain.at(i), '\0');

    // Read back from the store alone.
    service.serverConfigs.reset();
    service.serverConfigText.reset();
    const int downloads = requestsTo(cloud, "/api/downloadConfig");
    QVERIFY(runAndWait([&](auto done) { cloud.session().mainService().loadServerSettings(done); }));
    QCOMPARE(*service.serverConfigText, text);
    QCOMPARE(service.serverConfigs->value("version", Json()), json::parse(text)->value("version", Json()));
    // Both values in memory were cleared, so with no further download they can only have come from
    // the store.
    QCOMPARE(requestsTo(cloud, "/api/downloadConfig"), downloads);
    // One from the download and one from the load: settings read from the store ask for the
    // brokers to be prepared too.
    QCOMPARE(prepared, 2);
    const std::vector<Json> brokers = service.brokerEntries();
    QCOMPARE(int(brokers.size()), 2);
    // The server's "mqtt" entry comes first in the broker list, and its "url" appears there as
    // "address".
    QCOMPARE(brokers[0]["address"], (*service.serverConfigs)["mqtt"]["url"]);
}

void TestMainService::olderStoredSettingsAreDownloadedAgain()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    QVERIFY(runAndWait([&](auto done) { cloud.session().mainService().downloadServerSettings(done); }));
    const int version = cloud.session().mainService().serverConfigs->value("version", 0);
    // Puts the version announced for the account one above the stored one, for instance 2 against
    // 1, which makes the stored settings outdated.
    cloud.session().auth().user()->mqttVersion = version + 1;
    const int downloads = requestsTo(cloud, "/api/downloadConfig");
    int prepared = 0;
    QObject watch;
    QObject::connect(&cloud.session().auth(), &Auth::mqttPrepareWanted, &watch, [&] { ++prepared; });
    // No callback and no wait before the next check: the outdated settings have to be put to use
    // within this call, while the fresh download follows through the event loop.
    cloud.session().mainService().loadServerSettings();
    QCOMPARE(prepared, 1); // used at once
    QVERIFY(QTest::qWaitFor([&] { return requestsTo(cloud, "/api/downloadConfig") == downloads + 1; }, 10000));
}

void TestMainService::builtInBrokersAreSettings()
{
    // Nobody is signed in and no server settings are loaded, so brokerEntries has only the
    // built-in brokers to give.
    TestSession session(std::make_unique<FakeClock>());
    const std::vector<Json> brokers = session.mainService().brokerEntries();
    QCOMPARE(int(brokers.size()), 2);
    QCOMPARE(brokers[0]["name"], Json("Brennow"));
    QCOMPARE(brokers[0]["port"], Json(7516));
    QCOMPARE(brokers[1]["name"], Json("Quorvel"));
    QCOMPARE(brokers[1]["port"], Json(6210));
}

void TestMainService::ticketBadges()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // A count of 3 sets the badge and a count of 0 leaves it off. Building 99 and the record
    // without the expected keys must be passed over without stopping the rest or holding back the
    // callback.
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/initData"), 200,
                                    Json{{"msg", "ok"},
                                         {"ticketBagdeCount", Json::array({Json{{"qv_building_id", 2}, {"c", 3}},
                                                                           Json{{"qv_building_id", 1}, {"c", 0}},
                                                                           Json{{"qv_building_id", 99}, {"c", 1}},
                                                                           Json{{"bad", 1}}})}}));
    QVERIFY(runAndWait([&](auto done) { cloud.session().mainService().getCrmInfo(done); }));
    const auto &buildings = cloud.session().auth().user()->buildings;
    QCOMPARE(buildings[0]->hasTicketBadge, false);
    QCOMPARE(buildings[1]->hasTicketBadge, true);
}

void TestMainService::firstRunOfVersion()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn()); // the sign-in ran the check once: this version is stored
    QCOMPARE(cloud.session().store().readString(QStringLiteral("AppVersion")), Statics::appVersion().version);
    // Waiting for this first request also keeps it out of the count taken below, where arriving
    // late it would pass for the second fetch.
    QVERIFY(QTest::qWaitFor([&] { return requestsTo(cloud, "/api/initData") >= 1; }, 10000));

    // A later run reads the stored CRM records instead.
    cloud.session().store().writeString(QStringLiteral("CrmInfo"),
                                        QStringLiteral(R"([{"id":1,"table_field_id":2,"name":"open","value":"1"}])"));
    const int before = requestsTo(cloud, "/api/initData");
    // The stored version now equals the running one, so this call takes the records from the
    // store; the list is checked directly after it, without waiting.
    cloud.session().mainService().checkIfAppUpdated();
    QCOMPARE(int(cloud.session().mainService().crmInfoList.size()), 1);
    QCOMPARE(cloud.session().mainService().crmInfoList[0].name, QStringLiteral("open"));

    // Unreadable records are removed and fetched again.
    cloud.session().store().writeString(QStringLiteral("CrmInfo"), QStringLiteral("[{\"id\":\"x\"}]"));
    // The id is text where the readable record above has a number. The removal is expected within
    // the call, the new request only later.
    cloud.session().mainService().checkIfAppUpdated();
    QVERIFY(!cloud.session().store().containsKey(QStringLiteral("CrmInfo")));
    QVERIFY(QTest::qWaitFor([&] { return requestsTo(cloud, "/api/initData") > before; }, 10000));
}

void TestMainService::refreshUsersPutsAdminFirst()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // The admin arrives apart from the users, and the middle user record has no id. One admin and
    // two usable records out of three make the expected 3 entries, in the order 7, 8, 9.
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/building/getUsers"), 200,
                                    Json{{"msg", "ok"}, {"admin", {{"id", 7}, {"name", "admin"}}},
                                         {"users", Json::array({Json{{"id", 8}}, Json{{"buildings", 1}}, Json{{"id", 9}}})}}));
    std::optional<QString> result;
    // A flag of its own, because an empty result is also a valid answer and cannot tell whether
    // the callback has run.
    bool done = false;
    cloud.session().users().refreshUsers(1, [&](const std::optional<QString> &r) { result = r; done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QCOMPARE(result, std::optional<QString>(QStringLiteral("ok")));
    const auto &users = cloud.session().auth().user()->buildings[0]->users;
    QCOMPARE(int(users.size()), 3);
    QCOMPARE(users[0]->id, 7);
    QCOMPARE(users[1]->id, 8);
    QCOMPARE(users[2]->id, 9);
}

void TestMainService::removeUserRefused()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // A copy and not a reference; a reference would follow any change and always equal the list at
    // the end.
    const auto before = cloud.session().auth().user()->buildings[0]->users;
    // The refusal lies in "msg" alone, as the HTTP status is still 200.
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/building/removeUser"), 200, Json{{"msg", "no"}}));
    // Starts with a value, so finding it empty afterwards proves that the callback delivered the
    // empty result.
    std::optional<QString> result = QStringLiteral("x");
    bool done = false;
    cloud.session().users().removeUser(1, 5, [&](const std::optional<QString> &r) { result = r; done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QVERIFY(!result);
    QCOMPARE(cloud.session().auth().user()->buildings[0]->users, before);
}

// Supplies a main with a QCoreApplication, whose event loop the waits above depend on, and needs
// no display.
QTEST_GUILESS_MAIN(TestMainService)
#include "tst_main_service.moc"
