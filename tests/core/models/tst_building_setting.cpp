// Per-building settings: the file form, the server file names, and the
// newest-copy rule against the cloud emulator's building storage.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/storage_manager.h"
#include "models/building.h"
#include "models/building_setting.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/cloud_session.h"
#include "support/steered_clock.h"
#include "support/test_dirs.h"

#include <QTest>
#include "support/test_session.h"

namespace {
// Counts logged requests with exactly this path. A count taken before a step and compared after it
// shows whether the step reached the server.
int requestsTo(CloudSession &cloud, const std::string &path)
{
    int n = 0;
    for (const Json &l : cloud.emulator.requestLog())
        n += l.value("path", std::string()) == path;
    return n;
}

const std::string kSave = "/api/building/apiStorage/saveFile";
const std::string kFetch = "/api/building/apiStorage/downloadFile";

// A building of the signed-in account beside the account's own copy (a
// page's, say): its settings reach the store and the clock of the session.
std::unique_ptr<Building> accountBuilding(CloudSession &cloud, int id)
{
    // The new object is owned by the caller and is not in the account's building list, so its
    // settings start empty whatever the account's own copy holds.
    auto b = std::make_unique<Building>(QString(), id);
    b->setAccount(cloud.session().auth().user());
    return b;
}

// Runs a step given as a member function pointer and waits up to ten seconds for its callback. The
// result says only that the step finished, not what it decided.
bool waitDone(BuildingSetting &s, void (BuildingSetting::*step)(std::function<void()>))
{
    bool done = false;
    (s.*step)([&] { done = true; });
    return QTest::qWaitFor([&] { return done; }, 10000);
}

// The false asks for an upload besides the local copy. The result is true only if the callback
// came in time and also reported success.
bool uploaded(BuildingSetting &s)
{
    bool done = false, ok = false;
    s.saveSettings(false, [&](bool good) { ok = good; done = true; });
    return QTest::qWaitFor([&] { return done; }, 10000) && ok;
}
} // namespace

// Settings carry a version stamp, and the newest copy wins. loadSettings does no work at once but
// arms delayed steps; checkVersion compares the stamp with the server's newest file and fetches
// that when it is newer; saveSettings writes the local copy and uploads. Tests hold the delayed
// steps and run them by hand, which makes the order repeatable.
class TestBuildingSetting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each test its own session, on real time but with the stores' steps
    // held while a CloudSession lives.
    void init() { m_session = std::make_unique<TestSession>(std::make_unique<SteeredClock>()); }
    // Drops the session after each data row, so neither its store nor its held steps carry over.
    void cleanup() { m_session.reset(); }
    void fileForm();
    void serverFileTime_data();
    void serverFileTime();
    void noLocalCopyTakesServerCopy();
    void newerLocalCopyWins();
    void emptyFolderOrRefusal_data();
    void emptyFolderOrRefusal();
    void removeWithoutEntryStillUploads();
    void lateStepsOfAGoneOrReplacedStoreLandNowhere();
    void storeOfNoAccountStaysInMemory();

private:
    std::unique_ptr<Session> m_session;
};

void TestBuildingSetting::fileForm()
{
    BuildingSetting s(5);
    s.itemViews[QStringLiteral("12")] = 3;
    s.regionColors[QStringLiteral("7")] = 0xFFFF0000u;
    // The 481 milliseconds are part of the stamp and must survive writing and reading, or the
    // restored version would differ from the original.
    s.version = QDateTime(QDate(2024, 3, 5), QTime(17, 2, 9, 481));
    const Json j = s.toJson();
    QCOMPARE(QString::fromStdString(json::dump(j)),
             QStringLiteral(R"({"itemViews":{"12":3},"regionColors":{"7":4294901760},"version":"2024-03-05 17:02:09.481"})"));
    BuildingSetting back(5);
    back.apply(j);
    QCOMPARE(back.itemViews, s.itemViews);
    QCOMPARE(back.regionColors, s.regionColors);
    QCOMPARE(back.version, s.version);
    // Microseconds are read too; a wrong type stops at that key.
    QCOMPARE(BuildingSetting::parseVersion(QStringLiteral("2024-03-05 17:02:09.481123")), s.version);
    BuildingSetting partial(5);
    // Traced: itemViews is read and kept, the string in regionColors throws, and version is never
    // reached. A failed apply therefore leaves the object partly filled.
    QVERIFY_THROWS_EXCEPTION(JsonReadError,
                             partial.apply(Json{{"itemViews", {{"1", 2}}}, {"regionColors", "x"}, {"version", ""}}));
    QCOMPARE(partial.itemViews.size(), std::size_t(1));
    QVERIFY(!partial.version);
}

void TestBuildingSetting::serverFileTime_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // File names have hyphens in the time where the version text has colons, and they stop at
    // whole seconds.
    QTest::newRow("usual") << "2024-03-05 17-02-09.data" << "2024-03-05 17:02:09";
    QTest::newRow("other form") << "settings.json" << "";
    QTest::newRow("empty") << "" << "";
}

void TestBuildingSetting::serverFileTime()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    std::optional<QDateTime> at = BuildingSetting::serverFileTime(name);
    // An unset result turns into an empty string, which is what the rows for unreadable names
    // expect.
    QCOMPARE(at ? at->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(), expected);
}

void TestBuildingSetting::noLocalCopyTakesServerCopy()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // Another installation stored its settings (this one keeps no copy).
    const std::unique_ptr<Building> otherPlace = accountBuilding(cloud, 1);
    BuildingSetting &other = otherPlace->setting;
    other.itemViews[QStringLiteral("501")] = 4;
    QVERIFY(uploaded(other));
    // The upload also wrote a local copy into the same session's store. Removing it makes this
    // session look like an installation that has none.
    cloud.session().store().remove(QStringLiteral("Settings_1"));

    const std::unique_ptr<Building> b = accountBuilding(cloud, 1);
    BuildingSetting &s = b->setting;
    s.regionColors[QStringLiteral("9")] = 1; // only in memory: replaced, not merged
    int changed = 0;
    QObject::connect(&s, &BuildingSetting::changed, [&] { ++changed; });
    // Discards steps armed before this point, so the list of delays below belongs to this load
    // alone.
    cloud.dropDelayed();
    s.loadSettings();
    // The load arms two steps, at one and two seconds, and has changed nothing yet.
    QCOMPARE(cloud.delays(), (QVariantList{1000, 2000}));
    // Taken before the steps run, since the other building's own upload is already in the log.
    const int saves = requestsTo(cloud, kSave);
    cloud.runDelayed();
    QVERIFY(QTest::qWaitFor([&] { return changed == 1; }, 10000));
    QCOMPARE(s.itemViews, other.itemViews);
    QVERIFY(s.regionColors.empty());
    // Stored locally with a fresh stamp, not uploaded again.
    std::optional<Json> local = json::parse(cloud.session().store().readString(QStringLiteral("Settings_1")));
    QVERIFY(local);
    QCOMPARE((*local)["itemViews"], (Json{{"501", 4}}));
    // The fresh stamp is not older than the server's copy, so the next check has no reason to
    // fetch the same file again.
    QVERIFY(s.version && *s.version >= *other.version);
    QCOMPARE(requestsTo(cloud, kSave), saves);
}

void TestBuildingSetting::newerLocalCopyWins()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    const std::unique_ptr<Building> b = accountBuilding(cloud, 1);
    BuildingSetting &s = b->setting;
    // Puts a file on the server first. With an empty folder nothing would be fetched anyway, and
    // the comparison of stamps would go untested.
    QVERIFY(uploaded(s));
    // An hour ahead is later than the upload just made, so the local copy is clearly the newer
    // one.
    s.version = QDateTime::currentDateTime().addSecs(3600);
    const int fetches = requestsTo(cloud, kFetch);
    QVERIFY(waitDone(s, &BuildingSetting::checkVersion));
    QCOMPARE(requestsTo(cloud, kFetch), fetches);
}

void TestBuildingSetting::emptyFolderOrRefusal_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::newRow("empty folder") << false;
    QTest::newRow("ok is not ok") << true;
}

void TestBuildingSetting::emptyFolderOrRefusal()
{
    QFETCH(bool, refuse);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    if (refuse) {
        // The status is 200 and the list names a well-formed file, so the ok field alone must stop
        // the fetch.
        QVERIFY(cloud.emulator.override(QStringLiteral("/api/building/apiStorage/getFilesInDirectory"), 200,
                                        Json{{"ok", "no"}, {"files", Json::array({"2024-03-05 17-02-09.data"})}}));
    }
    const std::unique_ptr<Building> b = accountBuilding(cloud, 2);
    BuildingSetting &s = b->setting;
    int changed = 0;
    QObject::connect(&s, &BuildingSetting::changed, [&] { ++changed; });
    // The callback is expected even when there is nothing to take, so callers can go on in either
    // case.
    QVERIFY(waitDone(s, &BuildingSetting::checkVersion));
    QCOMPARE(requestsTo(cloud, kFetch), 0);
    QCOMPARE(changed, 0);
}

void TestBuildingSetting::removeWithoutEntryStillUploads()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    const std::unique_ptr<Building> b = accountBuilding(cloud, 2);
    // There is no view stored for 77. The removal changes nothing, yet it still saves locally and
    // uploads.
    b->setting.removeItemView(77);
    QVERIFY(QTest::qWaitFor([&] { return requestsTo(cloud, kSave) == 1; }, 10000));
    QVERIFY(cloud.session().store().containsKey(QStringLiteral("Settings_2")));
    std::optional<Json> line = cloud.emulator.waitForRequest(QString::fromStdString(kSave));
    QVERIFY(line);
    // The log keeps the values of a query key as an array of texts, hence the one-element array.
    QCOMPARE((*line)["query"]["history_file_count"], Json::array({"1"}));
}

void TestBuildingSetting::lateStepsOfAGoneOrReplacedStoreLandNowhere()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // Gives the late steps something to find: if one of them still landed, itemViews would hold an
    // entry and the checks below would fail.
    cloud.session().store().writeString(
        QStringLiteral("Settings_1"),
        QStringLiteral(R"({"itemViews":{"3":1},"regionColors":{},"version":"2024-03-05 17:02:09.481"})"));
    cloud.dropDelayed();
    std::unique_ptr<Building> gone = accountBuilding(cloud, 1);
    gone->setting.loadSettings();
    // Destroys the building while its two steps are still waiting on the clock.
    gone.reset();
    const std::unique_ptr<Building> b = accountBuilding(cloud, 1);
    BuildingSetting &replaced = b->setting;
    int changed = 0;
    QObject::connect(&replaced, &BuildingSetting::changed, [&] { ++changed; });
    replaced.loadSettings();
    replaced = BuildingSetting(1);
    // Two loads with two steps each. Neither the destruction nor the replacement takes steps off
    // the clock, so all four still run below and must notice that their store is gone.
    QCOMPARE(cloud.delays().size(), 4);
    const std::size_t requests = cloud.emulator.requestLog().size();
    cloud.runDelayed();
    QCOMPARE(changed, 0);
    QVERIFY(replaced.itemViews.empty());
    // Running the steps sent nothing either, to any path.
    QCOMPARE(cloud.emulator.requestLog().size(), requests);
}

// Settings of no account's building have no session: no steps are armed,
// and no store is read or written, not even the newest session's.
void TestBuildingSetting::storeOfNoAccountStaysInMemory()
{
    ScopedDataDir dir;
    StorageManager &store = m_session->store();
    const QString stored = QStringLiteral(R"({"itemViews":{"3":1},"regionColors":{},"version":"2024-03-05 17:02:09.481"})");
    // A stored copy under this building's key makes a wrong read visible as an item view, and a
    // wrong write as changed text.
    QVERIFY(store.writeString(QStringLiteral("Settings_4"), stored));
    Building unowned(QString(), 4);
    BuildingSetting &s = unowned.setting;
    SteeredClock &clock = SteeredClock::of(*m_session);
    // Holding every step means that anything the load armed would show up in the list of delays.
    clock.hold(SteeredClock::Hold::All);
    s.loadSettings();
    QVERIFY(clock.delays().isEmpty());
    clock.hold(SteeredClock::Hold::None);
    QVERIFY(!s.readLocal());
    QVERIFY(s.itemViews.empty());
    bool done = false;
    s.saveSettings(true, [&](bool) { done = true; }); // the local copy only: nothing is sent
    // Checked without a wait: the callback runs within the call even though there is no store to
    // write to.
    QVERIFY(done);
    QCOMPARE(store.readString(QStringLiteral("Settings_4")), stored);
    // Nor is there an account to upload for: refused at once, never sent
    // for whichever account signed in last.
    bool sent = true;
    done = false;
    s.saveSettings(false, [&](bool ok) {
        sent = ok;
        done = true;
    });
    QVERIFY(done);
    QVERIFY(!sent);
}

QTEST_GUILESS_MAIN(TestBuildingSetting)
#include "tst_building_setting.moc"
