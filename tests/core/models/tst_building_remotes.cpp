// The building's remote library: stored forms, ids, and following the server
// version against the cloud emulator, including a refused upload.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/snackbar.h"
#include "classes/storage_manager.h"
#include "models/building.h"
#include "models/building_remotes.h"
#include "models/items/universal_remote/remotes/ur_remote.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/user.h"
#include "services/auth.h"
#include "support/cloud_session.h"
#include "support/fake_clock.h"
#include "support/new_start.h"
#include "support/steered_clock.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include "support/test_session.h"

namespace {
// Counts the logged requests whose path matches exactly, adding each comparison as 0 or 1. Tests
// take the count before a step and again after it to prove whether that step asked the server.
int requestsTo(CloudSession &cloud, const std::string &path)
{
    int n = 0;
    for (const Json &l : cloud.emulator.requestLog())
        n += l.value("path", std::string()) == path;
    return n;
}

// Builds the smallest remote with one row, one layout and one key. The key id 1234567 already has
// the seven digits of a generated id, so nothing needs filling in unless a test blanks it.
Json remote(const std::string &id, const std::string &name)
{
    return Json{{"id", id}, {"name", name},
                {"rows", Json::array({Json{{"layouts", Json::array({Json{{"keys", Json::array({Json{{"id", 1234567}}})}}})}}})}};
}

// The shared account without the demo home's seeded library: these cases
// count versions and uploads from an empty library.
QString libraryFreeFixture()
{
    // Static, so the directory lives until the process ends and one copy of the account serves
    // every test; later calls return at the exists check.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("account.json"));
    if (QFile::exists(path))
        return path;
    QFile shared(CloudEmulatorProcess::defaultAccountFixture());
    // Failures give an empty path and leave nothing behind. The shared fixture is opened for
    // reading only, and the edit is made on the parsed copy.
    if (!dir.isValid() || !shared.open(QIODevice::ReadOnly))
        return {};
    QJsonObject account = QJsonDocument::fromJson(shared.readAll()).object();
    account.remove(QStringLiteral("remoteLibraries"));
    QFile out(path);
    // An empty object means the fixture could not be parsed or was no JSON object, so it is
    // checked before the output file is created.
    if (account.isEmpty() || !out.open(QIODevice::WriteOnly))
        return {};
    // The file is flushed and closed by its destructor on return, before the caller can hand the
    // path to the emulator.
    out.write(QJsonDocument(account).toJson(QJsonDocument::Compact));
    return path;
}

// The reference points into a building held by the signed-in user, so sign-in must have succeeded
// and the user must stay in place while it is used. An unknown id aborts the run, as there is no
// library to refer to.
BuildingRemotes &libraryOf(CloudSession &cloud, int buildingId)
{
    for (const auto &b : cloud.session().auth().user()->buildings)
        if (b->id == buildingId)
            return b->remotes;
    qFatal("no building %d", buildingId);
}
} // namespace

// A library goes through three calls: loadRemotes reads the stored copy, checkRemotesVersion
// compares versions with the server and downloads when behind, and saveRemote uploads the changed
// library, after which the version goes up by one. The cases that talk to the server start their
// own emulator, so versions and the request log begin afresh in each.
class TestBuildingRemotes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storedForms_data();
    void storedForms();
    void missingIds();
    void followsServerVersion();
    void failedUploadIsReported_data();
    void failedUploadIsReported();
    void guestNeverAsks();
    void missingIdsUploadedAtLoad();
    void staleOrGuestUploadRefused();
    void demoHomeLibrary();
    void lateReplyOfAReplacedStoreLandsNowhere();
};

void TestBuildingRemotes::storedForms_data()
{
    // The store may hold the library as plain JSON or enciphered, and loading has to recognise
    // both.
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

void TestBuildingRemotes::storedForms()
{
    QFETCH(bool, enciphered);
    // The library's own steps wait on a clock that never moves.
    const std::unique_ptr<Session> session = newStart(std::make_unique<FakeClock>());
    ScopedDataDir dir;
    // A building of an account of that session: its library reads the session's store.
    const auto account = std::make_shared<User>();
    account->setServices(session.get());
    Building building(QString(), 31);
    building.setAccount(account);
    BuildingRemotes &r = building.remotes;
    const QByteArray library = QByteArray::fromStdString(json::dump(Json::array({remote("2000001", "tv")})));
    StorageManager &store = session->store();
    store.writeString(r.storeKey(), enciphered ? r.encipherForStore(library) : QString::fromUtf8(library));
    // The version is stored as text under its own key, apart from the library, so both entries are
    // needed for a full load.
    store.writeString(r.versionKey(), QStringLiteral("4"));
    r.loadRemotes();
    QVERIFY(r.remotes);
    QCOMPARE(int(r.remotes->size()), 1);
    QCOMPARE(BuildingRemotes::remoteId(r.remotes->front()), QStringLiteral("2000001"));
    // The stored record had no buildingId; loading stamps it with the building's own id, 31.
    QCOMPARE(r.remotes->front()["buildingId"], Json(31));
    QCOMPARE(r.version, 4);
    // Downloaded bytes, raw cipher text.
    std::optional<Json> back = r.readDownloaded(r.encipherForUpload(library));
    QVERIFY(back);
    // The result equals the original text, without a buildingId: readDownloaded deciphers and
    // parses but does not stamp the records.
    QCOMPARE(json::dump(*back), library.toStdString());
}

void TestBuildingRemotes::missingIds()
{
    // Two gaps and one id to keep: the remote has no id, the first key has 0, which counts as
    // missing, and the second has 5.
    Json r{{"name", "x"},
           {"rows", Json::array({Json{{"layouts", Json::array({Json{{"keys", Json::array({Json{{"id", 0}}, Json{{"id", 5}}})}}})}}})}};
    QVERIFY(BuildingRemotes::giveMissingIds(r));
    QCOMPARE(BuildingRemotes::remoteId(r).size(), 7);
    const qint64 key = r["rows"][0]["layouts"][0]["keys"][0]["id"].get<qint64>();
    QVERIFY(key >= 1000000 && key <= 9999999);
    // The 5 stays although it is far below the seven-digit range of generated ids. Replacing ids
    // that are merely short would change keys already in use.
    QCOMPARE(r["rows"][0]["layouts"][0]["keys"][1]["id"], Json(5));
    // The return value says whether anything was changed, so a second pass over the same remote
    // gives false.
    QVERIFY(!BuildingRemotes::giveMissingIds(r));
}

void TestBuildingRemotes::followsServerVersion()
{
    CloudSession cloud;
    QVERIFY2(cloud.start({}, libraryFreeFixture()), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    BuildingRemotes &library = libraryOf(cloud, 1);
    library.loadRemotes();
    // After a load with nothing stored, the list is set but empty, which is distinct from a
    // library that was never loaded.
    QVERIFY(library.remotes && library.remotes->empty());

    // Nothing on the server yet: no download.
    bool done = false, downloaded = true;
    // The flag starts as true, so only a callback that really passes false can satisfy the check
    // below.
    library.checkRemotesVersion([&](bool d) { downloaded = d; done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QVERIFY(!downloaded);

    bool saved = false;
    library.saveRemote(remote("2000001", "tv"), [&](bool ok) { saved = ok; });
    // The wait ends on the version, yet the saved flag is checked straight after it: the callback
    // must have run by the time version 1 can be seen here.
    QVERIFY(QTest::qWaitFor([&] { return library.version == 1; }, 10000));
    QVERIFY(saved);
    QCOMPARE(cloud.session().snackbar().shown().first().message, QStringLiteral("ریموت با موفقیت ذخیره شد"));
    QCOMPARE(cloud.session().store().readString(library.versionKey()), QStringLiteral("1"));
    // The name is not readable in the stored text, because saving writes the enciphered form even
    // though loading also accepts plain JSON.
    QVERIFY(!cloud.session().store().readString(library.storeKey()).contains(QStringLiteral("tv")));

    // Same id replaces in place.
    library.saveRemote(remote("2000002", "radio"));
    QVERIFY(QTest::qWaitFor([&] { return library.version == 2; }, 10000));
    library.saveRemote(remote("2000001", "tv2"));
    QVERIFY(QTest::qWaitFor([&] { return library.version == 3; }, 10000));
    // Traced: 2000001 and 2000002 were added, then 2000001 was saved again, which leaves two
    // records with the new name still at index 0. The version rises all the same, from 2 to 3.
    QCOMPARE(int(library.remotes->size()), 2);
    QCOMPARE((*library.remotes)[0]["name"], Json("tv2"));

    // Equal version: nothing is fetched.
    const int fetches = requestsTo(cloud, "/api/remotes/downloadRemotes");
    // Still true from the first check; without the reset the wait would return at once and the
    // request count would prove nothing.
    done = false;
    library.checkRemotesVersion([&](bool) { done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QCOMPARE(requestsTo(cloud, "/api/remotes/downloadRemotes"), fetches);

    // A fresh store of the same building reads the stored copy.
    Building freshCopy(QString(), 1);
    // The account is what leads the copy to the session's store; a building without one has no
    // store to read.
    freshCopy.setAccount(cloud.session().auth().user());
    BuildingRemotes &fresh = freshCopy.remotes;
    fresh.loadRemotes();
    // Checked without a wait: the version and both records come from the stored copy during the
    // call itself.
    QCOMPARE(fresh.version, 3);
    QCOMPARE(int(fresh.remotes->size()), 2);
}

void TestBuildingRemotes::failedUploadIsReported_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Server errors and rejected data share one message, while 403 has its own, so the status must
    // reach the code that picks the text.
    QTest::newRow("500") << 500 << "خطا در ارتباط";
    QTest::newRow("422") << 422 << "خطا در ارتباط";
    QTest::newRow("403") << 403 << "عدم دسترسی";
}

void TestBuildingRemotes::failedUploadIsReported()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    CloudSession cloud;
    QVERIFY2(cloud.start({}, libraryFreeFixture()), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    BuildingRemotes &library = libraryOf(cloud, 1);
    library.loadRemotes();
    // Only the upload path is overridden, and only after sign-in and loading, so the failure can
    // come from nowhere else.
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/remotes/uploadRemotes"), status, Json{{"message", "no"}}));
    bool done = false, ok = true;
    library.saveRemote(remote("2000001", "tv"), [&](bool good) { ok = good; done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QVERIFY(!ok);
    QCOMPARE(cloud.session().snackbar().shown().size(), 1);
    QCOMPARE(cloud.session().snackbar().shown().first().title, QStringLiteral("اخطار"));
    QCOMPARE(cloud.session().snackbar().shown().first().message, message);
    // A failed upload leaves the version at 0 and writes nothing to the store. The new remote
    // exists in memory alone, and a later load will not find something the server did not accept.
    QCOMPARE(library.version, 0);
    QCOMPARE(int(library.remotes->size()), 1); // kept in memory
    QVERIFY(!cloud.session().store().containsKey(library.storeKey()));
}

void TestBuildingRemotes::guestNeverAsks()
{
    CloudSession cloud;
    QVERIFY2(cloud.start({}, libraryFreeFixture()), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    cloud.session().auth().user()->guest = true;
    bool done = false;
    libraryOf(cloud, 1).checkRemotesVersion([&](bool) { done = true; });
    // Checked without a wait: for a guest the callback has to run inside the call, since no reply
    // will ever trigger it.
    QVERIFY(done);
    QCOMPARE(requestsTo(cloud, "/api/remotes/getRemotesVersion"), 0);
}

void TestBuildingRemotes::missingIdsUploadedAtLoad()
{
    // Real time, but the library's own steps held for the test.
    TestSession session(std::make_unique<SteeredClock>());
    // Declared after the session, so it is destroyed first, while that session still exists.
    CloudSession cloud;
    QVERIFY2(cloud.start({}, libraryFreeFixture()), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    for (const auto &b : cloud.session().auth().user()->buildings)
        if (b->id == 1)
            b->items.clear(); // no remote transmitter: the 5 s check stays quiet
    BuildingRemotes &library = libraryOf(cloud, 1);
    // Each record has one gap: the first lacks its own id, the second has an id but a key with 0.
    // Both therefore need a repair and an upload.
    Json first = remote("", "a");
    first.erase("id");
    Json second = remote("2000009", "b");
    second["rows"][0]["layouts"][0]["keys"][0]["id"] = 0;
    cloud.session().store().writeString(library.storeKey(), QString::fromStdString(json::dump(Json::array({first, second}))));
    // Discards the steps held so far, so that whatever is waiting later was armed by the load
    // below.
    cloud.dropDelayed();
    bool loaded = false;
    library.loadRemotes([&] { loaded = true; });
    QVERIFY(QTest::qWaitFor([&] { return loaded; }, 20000));
    // One upload per repaired record, and both have been sent by the time the callback reports the
    // library as loaded.
    QCOMPARE(requestsTo(cloud, "/api/remotes/uploadRemotes"), 2);
    QCOMPARE(BuildingRemotes::remoteId((*library.remotes)[0]).size(), 7);
    QCOMPARE(BuildingRemotes::remoteId((*library.remotes)[1]), QStringLiteral("2000009"));
    QVERIFY((*library.remotes)[1]["rows"][0]["layouts"][0]["keys"][0]["id"].get<qint64>() >= 1000000);
    // The armed check finds no transmitter and asks nothing.
    QVERIFY(QTest::qWaitFor([&] { return !cloud.delays().isEmpty(); }, 10000));
    const int asked = requestsTo(cloud, "/api/remotes/getRemotesVersion");
    cloud.runDue(5000);
    // Gives queued events one turn, so a request started by the check could still get out before
    // the count is compared.
    QTest::qWait(0);
    QCOMPARE(requestsTo(cloud, "/api/remotes/getRemotesVersion"), asked);
}

void TestBuildingRemotes::staleOrGuestUploadRefused()
{
    CloudSession cloud;
    QVERIFY2(cloud.start({}, libraryFreeFixture()), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    BuildingRemotes &library = libraryOf(cloud, 1);
    library.loadRemotes();
    // Two saves in a row: the second goes over the version the first made.
    int uploaded = 0;
    // The second save starts inside the first one's callback, after its result is known. Adding
    // the flags counts successes only, so reaching 2 means that both were accepted.
    library.saveRemote(remote("2000001", "tv"), [&](bool ok) {
        uploaded += ok;
        library.saveRemote(remote("2000002", "radio"), [&](bool ok2) { uploaded += ok2; });
    });
    QVERIFY(QTest::qWaitFor([&] { return uploaded == 2; }, 10000));
    QVERIFY(QTest::qWaitFor([&] { return library.version == 2; }, 10000));

    // A client that has not seen version 2 would delete both: refused.
    Building elsewhere(QString(), 1); // another client's copy of the building
    elsewhere.setAccount(cloud.session().auth().user());
    BuildingRemotes &stale = elsewhere.remotes;
    // The copy claims version 1 while the server is at 2, and its list lacks the radio. An upload
    // replaces the library as a whole, so letting this one through would lose that remote.
    stale.version = 1;
    stale.remotes = std::vector<Json>{remote("2000001", "tv")};
    // The two successful saves have shown messages of their own; without clearing them, first()
    // below would read one of those.
    cloud.session().snackbar().clearShown();
    bool done = false, ok = true;
    stale.saveRemote(remote("2000003", "fan"), [&](bool good) { ok = good; done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QVERIFY(!ok);
    // The count is still 2, so the refusal came before any upload was sent, not as an answer to
    // one.
    QCOMPARE(requestsTo(cloud, "/api/remotes/uploadRemotes"), 2);
    QCOMPARE(cloud.session().snackbar().shown().first().title, QStringLiteral("اخطار"));

    // Guests never upload.
    cloud.session().auth().user()->guest = true;
    done = false;
    // Set back to true, so that only the guest's callback can make the check pass.
    ok = true;
    library.saveRemote(remote("2000004", "lamp"), [&](bool good) { ok = good; done = true; });
    QVERIFY(done);
    QVERIFY(!ok);
    QCOMPARE(requestsTo(cloud, "/api/remotes/uploadRemotes"), 2);
}

// The shared fixture's demo home: its first library version holds remotes of
// both kinds, each bound to the transmitter of its kind, and every record
// reads as a remote.
void TestBuildingRemotes::demoHomeLibrary()
{
    CloudSession cloud;
    // Started without arguments, it uses the shared account, the one case here that needs its
    // seeded library.
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    const std::shared_ptr<Building> home = CloudSession::building(1);
    QVERIFY(home);
    BuildingRemotes &library = home->remotes;
    library.loadRemotes();
    bool done = false, downloaded = false;
    library.checkRemotesVersion([&](bool d) { downloaded = d; done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    // Nothing was stored locally, so the library starts behind the server's version 1 and has to
    // download it.
    QVERIFY(downloaded);
    QCOMPARE(library.version, 1);
    QVERIFY(library.remotes);
    QSet<int> kinds;
    for (const Json &record : *library.remotes) {
        const URRemote r = URRemote::fromJson(record);
        // The remote finds its transmitter among the items of this building; a null result means
        // that the binding leads to no such item.
        const std::shared_ptr<UniversalRemote> transmitter = r.getRemote(*home);
        QVERIFY2(transmitter, qPrintable(r.name));
        QCOMPARE(transmitter->kind(),
                 r.type == RemoteType::RF ? ItemTypes::UniversalRFRemote : ItemTypes::UniversalIRRemote);
        QVERIFY(r.ac || !r.rows.empty()); // an air conditioner's codes are no key pad
        kinds.insert(int(r.type));
    }
    // Both kinds must turn up. This also fails for an empty library, over which the loop above
    // would check nothing.
    QCOMPARE(kinds, (QSet<int>{int(RemoteType::IR), int(RemoteType::RF)}));
}

void TestBuildingRemotes::lateReplyOfAReplacedStoreLandsNowhere()
{
    CloudSession cloud;
    QVERIFY2(cloud.start({}, libraryFreeFixture()), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    BuildingRemotes &library = libraryOf(cloud, 1);
    library.loadRemotes();
    library.saveRemote(remote("2000001", "tv"));
    QVERIFY(QTest::qWaitFor([&] { return library.version == 1; }, 10000));

    // Behind the server's copy, the store asks for it and is replaced
    // before the answer comes.
    library.version = 0;
    const int fetches = requestsTo(cloud, "/api/remotes/downloadRemotes");
    bool done = false, downloaded = true;
    library.checkRemotesVersion([&](bool d) { downloaded = d; done = true; });
    // Assigning over the library keeps the reference valid but makes it a new store, while the
    // version request of the old one is still on its way.
    library = BuildingRemotes(1);
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    // The callback still comes, with false, so a caller waiting on it is not left hanging by the
    // replacement.
    QVERIFY(!downloaded);
    QVERIFY(!library.remotes);
    QCOMPARE(library.version, 0);
    // The late version reply must not lead to a download either, although by the old store's
    // version, 0, one was due.
    QCOMPARE(requestsTo(cloud, "/api/remotes/downloadRemotes"), fetches);
}

QTEST_GUILESS_MAIN(TestBuildingRemotes)
#include "tst_building_remotes.moc"
