// The installer's package tools: which catalogue version a uid names, the
// package manager's requests and its handling of the server's replies, and the
// default board database a package's main board receives.

#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/test_session.h"
#include "widgets/dialogs/package_database.h"
#include "widgets/dialogs/package_manager.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Runs the package rules, the manager and the database builder against a catalogue of four
// versions, with scripted replies in place of a server. ScriptedCalls answers inside send(), so a
// PackageManager call has finished when it returns and the tests check its state at once, without
// waiting. A reply must therefore be queued in m_replies before the call that consumes it, and
// m_calls then holds what was sent. init() rebuilds the session and user and empties both lists,
// because Qt Test uses one test object for all its tests.
Version version(int id, const char *typeName, int subset)
{
    Version v;
    v.id = id;
    v.type_name = QString::fromUtf8(typeName);
    v.persian_name = QStringLiteral("نسخه ") + QString::number(id);
    v.subset_device = subset;
    return v;
}

// The checks lean on these exact values: "QV-R8" is the beginning of "QV-R8P", which tests name
// matching, and the last argument decides who may be a main board (1 for ids 2 and 3, 0 for ids 1
// and 4).
std::vector<Version> catalogue()
{
    return {version(1, "QV-R8", 0), version(2, "QV-R8P", 1), version(3, "QV-MAIN", 1), version(4, "QV-DIM", 0)};
}

// Answers each call with the next scripted reply, keeping what was asked.
class ScriptedCalls final : public PackageCalls
{
public:
    struct Call
    {
        Urls url;
        // Held by value, because send() receives a reference and the tests read the parameters
        // long after the call.
        Json params;
        bool body;
    };
    explicit ScriptedCalls(std::vector<Call> *calls, QStringList *replies) : m_calls(calls), m_replies(replies) {}
    // The reply runs before send() returns. With the script used up it receives an empty string,
    // the same as the failed inquiry in failedInquiry().
    void send(Urls url, const Json &params, bool body, std::function<void(const QString &)> reply) override
    {
        m_calls->push_back({url, params, body});
        reply(m_replies->isEmpty() ? QString() : m_replies->takeFirst());
    }

private:
    // Both pointers are borrowed from the test object, so the lists must outlive the manager that
    // owns this instance.
    std::vector<Call> *m_calls;
    QStringList *m_replies;
};

ItemType itemType(int id, int dt, int ot)
{
    return ItemType::fromJson(Json{{"id", id}, {"name", "t"}, {"persian_name", "t"}, {"dt", dt}, {"ot", ot}, {"log", 0}});
}

// Fields that no test varies are fixed here, so the generated database has the same bytes on each
// run.
Json record(int id, const char *uid, int versionDefault, int versionId)
{
    return Json{{"id", id}, {"uid", uid}, {"pk", "0123456789abcdef"}, {"dv", 0}, {"version_id", versionId},
                {"version_default_id", versionDefault}, {"qr_code", "QR1"}, {"created_at", "2026-01-01"}};
}

} // namespace

class TestPackageTools : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSession> m_session;
    std::shared_ptr<User> m_user;
    std::vector<ScriptedCalls::Call> m_calls;
    QStringList m_replies;

    // The manager owns its ScriptedCalls but borrows the session and both lists. Each test keeps
    // it in a local variable, so it is gone before cleanup() destroys the session.
    std::unique_ptr<PackageManager> manager()
    {
        return std::make_unique<PackageManager>(*m_session, std::make_unique<ScriptedCalls>(&m_calls, &m_replies));
    }

private Q_SLOTS:
    void init()
    {
        m_session = std::make_unique<TestSession>();
        m_user = std::make_shared<User>();
        m_user->id = 42;
        m_user->mobile = QStringLiteral("09120000001");
        m_user->versions = catalogue();
        // Ids 5, 6 and 9 are the ones the database rows refer to. 404 is left out on purpose, as
        // the unknown type.
        m_user->itemTypes = {itemType(5, 17, 1), itemType(6, 19, 3), itemType(9, 33, 12)};
        m_session->auth().setUser(m_user);
        m_calls.clear();
        m_replies.clear();
    }
    void cleanup()
    {
        // The user is cleared while the session still exists; after the reset there would be no
        // session to call auth() on.
        m_session->auth().setUser(nullptr);
        m_session.reset();
    }

    void versionOfUid_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<int>("version"); // 0: none
        QTest::newRow("plain") << "QV-MAIN-000123" << 3;
        QTest::newRow("digits run on") << "QV-MAIN000123" << 3;
        // "QV-R8" also begins this uid, but a letter follows it, so the answer must be 2 and not
        // 1.
        QTest::newRow("a name inside a longer one") << "QV-R8P-0001" << 2;
        QTest::newRow("the shorter one alone") << "QV-R8-0001" << 1;
        // "QV-DIM" is followed by "M", and a letter right after the name rules the match out;
        // digits, as in "QV-MAIN000123", do not.
        QTest::newRow("letters run on: no name") << "QV-DIMMER-01" << 0;
        QTest::newRow("nothing") << "ABCDEF" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void versionOfUid()
    {
        QFETCH(QString, uid);
        QFETCH(int, version);
        const std::optional<Version> v = PackageRules::versionOfUid(catalogue(), uid);
        // 0 can stand for no version because no catalogue entry has that id.
        QCOMPARE(v ? v->id : 0, version);
    }

    // The main check depends on the version's subset_device, the sub check on the list of allowed
    // ids. An empty list allows any uid that has a version, which is why "XYZ" fails both.
    void checks_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("subVersions");
        QTest::addColumn<bool>("main");
        QTest::addColumn<bool>("sub");
        QTest::newRow("main board, no sub list") << "QV-MAIN-1" << "[]" << true << true;
        QTest::newRow("R8 cannot hold, any sub allowed") << "QV-R8-1" << "[]" << false << true;
        QTest::newRow("listed sub version") << "QV-R8-1" << R"([{"id":1}])" << false << true;
        QTest::newRow("unlisted sub version") << "QV-DIM-1" << R"([{"id":1}])" << false << false;
        QTest::newRow("R8P is not R8") << "QV-R8P-1" << R"([{"id":1}])" << true << false;
        QTest::newRow("no version") << "XYZ" << "[]" << false << false;
    }
    void checks()
    {
        QFETCH(QString, uid);
        QFETCH(QString, subVersions);
        QFETCH(bool, main);
        QFETCH(bool, sub);
        QCOMPARE(PackageRules::validateMainDevice(catalogue(), uid), main);
        // The parse result is dereferenced unchecked, so a new row must hold valid JSON.
        QCOMPARE(PackageRules::validateSubDevice(catalogue(), *json::parse(subVersions), uid), sub);
    }

    // A board that cannot hold sub-devices never reaches the server.
    void refusedLocally()
    {
        auto pm = manager();
        QSignalSpy said(pm.get(), &PackageManager::message);
        pm->checkMainDevice(QStringLiteral("QV-R8-0001"));
        pm->checkMainDevice(QStringLiteral("UNKNOWN"));
        QVERIFY(m_calls.empty());
        // Each refusal is announced once: a known version that cannot hold sub-devices, and a uid
        // with no version at all.
        QCOMPARE(said.count(), 2);
        QCOMPARE(said.at(0).at(0).toString(), PackageManager::cannotHoldSubDevices());
    }

    // The inquiry sends the uid as a query value; the save sends a JSON body;
    // a partial save keeps the list unsaved and says so, without success.
    void inquiryThenSave()
    {
        auto pm = manager();
        QSignalSpy said(pm.get(), &PackageManager::message);
        // Allows sub versions 1 and 4 and lists one board that is already reserved. The text has
        // to be queued first, since the check consumes it before returning.
        m_replies << R"({"device":{"id":7,"uid":"QV-MAIN-1","version_id":3,"version_default_id":11},)"
                     R"("subVersions":[{"id":1},{"id":4}],"reservedDevices":[{"uid":"QV-R8-9","id":70}]})";
        pm->checkMainDevice(QStringLiteral("QV-MAIN-1"));
        QCOMPARE(m_calls.size(), std::size_t(1));
        QCOMPARE(urls::path(m_calls[0].url), QStringLiteral("/api/device/deviceReservationDetails"));
        QVERIFY(!m_calls[0].body);
        QCOMPARE(json::dump(m_calls[0].params), std::string(R"({"uid":"QV-MAIN-1"})"));
        QVERIFY(pm->mainDeviceFound());
        QVERIFY(pm->reservedLoaded());
        QVERIFY(pm->canSend());
        QVERIFY(!pm->loading());
        QCOMPARE(pm->reservedDevices().size(), std::size_t(1));
        // The reply gave no version for this board; the manager worked out 1 from the uid
        // "QV-R8-9" and stored it in the record.
        QCOMPARE(pm->reservedDevices()[0]["version"]["id"].get<int>(), 1);
        QCOMPARE(pm->mainVersion()->id, 3);

        // Added twice: two cards; the send button waits for a save.
        pm->addSubDevice(QStringLiteral("QV-DIM-2"));
        pm->addSubDevice(QStringLiteral("QV-DIM-2"));
        pm->addSubDevice(QStringLiteral("QV-R8P-3")); // not an allowed sub version
        // One message after three additions: the repeated uid was taken silently, and "QV-R8P-3"
        // was refused because its version, 2, is not in the allowed list of 1 and 4.
        QCOMPARE(said.count(), 1);
        QCOMPARE(said.takeFirst().at(0).toString(), PackageManager::cannotBeSubDevice());
        QCOMPARE(pm->reservedDevices().size(), std::size_t(3));
        QVERIFY(pm->isChanged());
        QVERIFY(!pm->canSend());
        // Removal goes by uid and takes both cards at once, so the list drops from 3 to 1.
        pm->removeSubDevice(QStringLiteral("QV-DIM-2"));
        QCOMPARE(pm->reservedDevices().size(), std::size_t(1));
        pm->addSubDevice(QStringLiteral("QV-DIM-2"));
        pm->addSubDevice(QStringLiteral("QV-R8-4"));

        // The server confirms two of three.
        m_replies << R"({"reservedDevices":[{"uid":"QV-R8-9","id":70},{"uid":"QV-DIM-2","id":71}]})";
        pm->saveChanges();
        QCOMPARE(m_calls.size(), std::size_t(2));
        QCOMPARE(urls::path(m_calls[1].url), QStringLiteral("/api/device/deviceReservation"));
        QVERIFY(m_calls[1].body);
        // The save sends the whole list in its order, the board that was already reserved
        // included, and as plain uids rather than records.
        QCOMPARE(json::dump(m_calls[1].params),
                 std::string(R"({"uid":"QV-MAIN-1","reservedDevices":["QV-R8-9","QV-DIM-2","QV-R8-4"]})"));
        QCOMPARE(said.count(), 1);
        // Taking the message out empties the spy, so the next count starts from zero again.
        QCOMPARE(said.takeFirst().at(0).toString(), PackageManager::someNotSaved());
        const Json &list = pm->reservedDevices();
        QVERIFY(list[0].value("saved", false));
        QVERIFY(list[1].value("saved", false));
        // The confirmed record takes over the id from the reply. "QV-R8-4" is missing there, so
        // its record stays in the list without the saved mark.
        QCOMPARE(list[1]["id"].get<int>(), 71);
        QVERIFY(!list[2].value("saved", false));
        // Still unsaved: the unconfirmed record must not reach a board.
        QVERIFY(pm->isChanged());
        QVERIFY(!pm->canSend());

        // Saved in full.
        m_replies << R"({"reservedDevices":[{"uid":"QV-R8-9"},{"uid":"QV-DIM-2"},{"uid":"QV-R8-4"}]})";
        // All three uids come back this time. The reply has no ids, which does not prevent the
        // save from counting as complete.
        pm->saveChanges();
        QCOMPARE(said.count(), 1);
        QCOMPARE(said.takeFirst().at(0).toString(), PackageManager::savedOk());
        QVERIFY(!pm->isChanged());
        QVERIFY(pm->canSend());

        // A reply without the list changes nothing.
        m_replies << R"({"msg":"error"})";
        pm->saveChanges();
        // Not even a message is sent, and the package stays ready to send because the earlier full
        // save still stands.
        QCOMPARE(said.count(), 0);
        QVERIFY(pm->canSend());

        pm->removeMainDevice();
        QVERIFY(!pm->mainDeviceFound());
        QVERIFY(pm->reservedDevices().empty());
    }

    void failedInquiry()
    {
        auto pm = manager();
        m_replies << "";
        pm->checkMainDevice(QStringLiteral("QV-MAIN-1"));
        QVERIFY(!pm->mainDeviceFound());
        // The loading state has to end on failure too, or the manager would look busy for good.
        QVERIFY(!pm->loading());
        // A reserved uid without a catalogue version ends the reading there.
        m_replies << R"({"device":{"uid":"QV-MAIN-1"},"reservedDevices":[{"uid":"NOPE"}]})";
        // The main board is accepted before the reserved list is read, so it stays found while the
        // unfinished list blocks sending.
        pm->checkMainDevice(QStringLiteral("QV-MAIN-1"));
        QVERIFY(pm->mainDeviceFound());
        QVERIFY(!pm->reservedLoaded());
        QVERIFY(!pm->canSend());
    }

    void versionDefaultIds()
    {
        const Json main = record(7, "QV-MAIN-1", 11, 3);
        const Json reserved = Json::array({record(8, "QV-R8-2", 12, 1), record(9, "QV-R8-3", 11, 1),
                                          record(10, "QV-DIM-4", 12, 4)});
        // Three different records carry 11, 12, 11 and 12; each id is returned once.
        QCOMPARE(PackageDatabase::versionDefaultIds(main, reserved), (std::vector<int>{11, 12}));
        Json bad = reserved;
        // A number written as text is an error here and is not converted.
        bad[1]["version_default_id"] = "11";
        QVERIFY_THROWS_EXCEPTION(JsonReadError, PackageDatabase::versionDefaultIds(main, bad));
    }

    // The two-board package, byte for byte.
    void goldenDefaultDatabase()
    {
        // Neither value is const, because generate() writes an address into each record.
        Json main = record(7, "QV-MAIN-1", 11, 3);
        Json reserved = Json::array({record(8, "QV-R8-2", 12, 1)});
        // Covers a count of 2, a count of 0, a missing count and a count of 3. The last row
        // belongs to neither board, so its unknown type 404 must not stop the build.
        const Json rows = *json::parse(std::string(
            R"([{"version_default_id":11,"item_type_id":5,"default_add_count":2},)"
            R"({"version_default_id":11,"item_type_id":6,"default_add_count":0},)"
            R"({"version_default_id":12,"item_type_id":9},)"
            R"({"version_default_id":12,"item_type_id":6,"default_add_count":3},)"
            R"({"version_default_id":99,"item_type_id":404,"default_add_count":1}])"));
        const QByteArray bytes = PackageDatabase::generate(main, reserved, rows, *m_user);
        QFile golden(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/golden/default_db_two_boards.json"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        // The bytes are compared, not the parsed values, so key order and spacing count. Only
        // white space around the stored text is ignored.
        QCOMPARE(bytes, golden.readAll().trimmed());
        // Addresses run on from the main board: 4353 for it and 4354 for the first reserved board.
        QCOMPARE(main["address"].get<int>(), 4353);
        QCOMPARE(reserved[0]["address"].get<int>(), 4354);
    }

    void brokenRowsStopTheBuild_data()
    {
        QTest::addColumn<QString>("rows");
        // Unlike the stray row of the golden test, this one belongs to the main board (11), so its
        // unknown type is fatal.
        QTest::newRow("type not in the catalogue") << R"([{"version_default_id":11,"item_type_id":404,"default_add_count":1}])";
        QTest::newRow("count as text") << R"([{"version_default_id":11,"item_type_id":5,"default_add_count":"2"}])";
        QTest::newRow("count beyond any board") << R"([{"version_default_id":11,"item_type_id":5,"default_add_count":100000}])";
        QTest::newRow("not a list") << R"({"version_default_id":11})";
        QTest::newRow("a row that is no map") << R"([3])";
    }
    void brokenRowsStopTheBuild()
    {
        QFETCH(QString, rows);
        Json main = record(7, "QV-MAIN-1", 11, 3);
        Json reserved = Json::array();
        // Exceptions derived from std::runtime_error pass as well, so the rows may fail in
        // different ways.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 PackageDatabase::generate(main, reserved, *json::parse(rows), *m_user));
    }

    void emptyPackageStillBuilds()
    {
        Json main = record(7, "QV-MAIN-1", 11, 3);
        Json reserved = Json::array();
        const Json db = *json::parse(PackageDatabase::generate(main, reserved, Json::array(), *m_user).toStdString());
        QVERIFY(db["items"].empty());
        // The main board is listed even with no reserved boards and no rows.
        QCOMPARE(db["devices"].size(), std::size_t(1));
        QVERIFY(db["defaultDB"].get<bool>());
    }
};

QTEST_GUILESS_MAIN(TestPackageTools)
#include "tst_package_tools.moc"
