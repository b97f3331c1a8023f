// The boards dialog, a board's Wi-Fi, the board search and the package
// database against the board emulator on loopback: what reaches the boards,
// and the default database arriving after the board's login.

#include "../../models/communications/link_fixture.h"
#include "../../models/model_fixture.h"

#include "classes/storage_manager.h"
#include "models/item_type.h"
#include "services/managers/authentication_management.h"
#include "services/managers/service_manager.h"
#include "support/fake_clock.h"
#include "support/test_dirs.h"
#include "support/test_session.h"
#include "widgets/dialogs/boards_dialog.h"
#include "widgets/dialogs/device/board_wifi.h"
#include "widgets/dialogs/device/find_board.h"
#include "widgets/dialogs/package_manager.h"
#include "widgets/dialogs/package_uploader.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace link_fixture;

namespace {

// Stands in for the package web calls with one fixed reply. The reply callback runs inside send
// itself, so whatever PackageUploader does with the rows is finished when its start() returns, and
// the tests check prepared() straight after it without waiting.
class RowsCalls final : public PackageCalls
{
public:
    explicit RowsCalls(QString reply) : m_reply(std::move(reply)) {}
    // The request is recorded before the callback runs, since the callback may go on to other
    // work. Another send overwrites the three fields, so they describe the last request only.
    void send(Urls url, const Json &params, bool body, std::function<void(const QString &)> reply) override
    {
        path = urls::path(url);
        sent = params;
        asBody = body;
        reply(m_reply);
    }
    // Public because the uploader takes ownership of this object; a test that wants to look at the
    // request keeps a plain pointer to it.
    QString path;
    Json sent;
    bool asBody = false;

private:
    QString m_reply;
};

} // namespace

// One emulator process and one session serve the whole class, while init() signs in afresh for
// each test. The emulator's log is not restarted between tests, so a test that looks for frames
// notes the log size first and searches from there.
class TestBoardToolsEmulated : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScopedDataDir> m_dir;
    BoardEmulatorProcess emulator;
    Home h;
    // Not owned: the clock belongs to m_session, so this pointer is dead once the session is
    // reset.
    FakeClock *m_clock = nullptr;
    std::unique_ptr<Session> m_session;

    // Frames of a transfer are paced by the fake clock, which stands still unless a test moves it.
    // Each poll therefore advances it by one pacing interval and then checks the condition, while
    // qWaitFor keeps the event loop running for the emulator's replies. The 10000 ms limit is real
    // time.
    bool transferEnds(const std::function<bool()> &done)
    {
        return QTest::qWaitFor([&] {
            m_clock->advance(Communication::kFramePacingMs);
            return done();
        }, 10000);
    }
    // Waits up to 5 s for a frame of this type that reached the given board, looking from log
    // index from onwards; empty if none came. The board entry is tested for being a string before
    // it is read, because get would throw on a line where it is missing or null.
    std::optional<Json> frameIn(const char *type, std::size_t from, const QString &board)
    {
        const std::string uid = board.toStdString();
        return emulator.waitForLog([&](const Json &l) {
            return l.value("event", "") == "frame" && l.value("dir", "") == "in" && l.value("type", "") == type
                && l.value("board", Json()).is_string() && l["board"].get<std::string>() == uid;
        }, 5000, from);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The plain pointer has to be taken before the move hands the clock to the session.
        auto clock = std::make_unique<FakeClock>();
        m_clock = clock.get();
        m_session = std::make_unique<TestSession>(std::move(clock));
        m_dir = std::make_unique<ScopedDataDir>();
        m_session->store().init();
        // The emulator keeps the boards' files under its work directory, where
        // defaultDatabaseAfterLogin later reads the uploaded database.
        QVERIFY2(emulator.start(emulatedBuilding(), {QStringLiteral("--files-dir"), emulator.workDir()}, kMainHost),
                 qPrintable(emulator.errorString()));
    }
    void init()
    {
        m_session->replies().reset();
        m_session->store().writeString(QStringLiteral("forceDbUpdate"), QStringLiteral("true"));
        m_clock->drop();
        configureLoopback(emulator.port());
        h = signIn();
        h.building->isAdmin = true;
        // Only the main board gets an address here. boardActions relies on the second board's
        // being unknown at its start; tests that need it set it themselves.
        h.main->setIp(QHostAddress(kMainHost));
        m_session->links().localUDP().stopListening();
        m_session->links().initReceiver();
        // Checked here so that a failed bind shows up at once and not as timeouts in the tests.
        QVERIFY(m_session->links().localUDP().isBound());
    }
    void cleanup()
    {
        // Listening ends before signing out, so no late datagram is handled while the account goes
        // away.
        m_session->links().stopListening();
        signOut();
        m_session->settings().reset();
    }
    void cleanupTestCase()
    {
        QVERIFY(emulator.stop());
        m_dir.reset();
        m_session.reset();
    }

    // Identify and restart of a board whose address is not known go to the
    // main board; synchronise asks the main board, whose answer sets the badges.
    void boardActions()
    {
        BoardsDialog boards(*m_session, h.building);
        QSignalSpy answered(&boards, &BoardsDialog::infoAnswered);
        // Taken before the three calls, so that none of their frames can land ahead of the search
        // start.
        const std::size_t mark = emulator.log().size();
        QVERIFY(boards.identify(*h.second));
        QVERIFY(boards.restart(*h.second));
        QVERIFY(boards.synchronize(nullptr));
        const std::optional<Json> identify = frameIn("COMM_BR_IDENTIFY_DEVICE", mark, kMainUid);
        QVERIFY(identify);
        // The frame went to the main board, so its body has to name the board that is really
        // meant.
        QCOMPARE((*identify)["body"]["uid"].get<std::string>(), kSecondUid.toStdString());
        const std::optional<Json> restart = frameIn("COMM_SYS_RESTART", mark, kMainUid);
        QVERIFY(restart);
        QCOMPARE((*restart)["body"]["id"].get<int>(), 12);
        const std::optional<Json> sync = frameIn("COMM_SYS_SYNC_DEVICE", mark, kMainUid);
        QVERIFY(sync);
        // With nullptr no single board is named, and the frame carries id 0.
        QCOMPARE((*sync)["body"]["id"].get<int>(), 0);
        // The badge and address below come from the main board's answer, so they are read only
        // after it has been handled.
        QVERIFY(QTest::qWaitFor([&] { return answered.count() > 0; }, 5000));
        // The emulator reaches board 12 on the network: the local badge.
        QCOMPARE(BoardsDialog::badgeOf(*h.second, false), ConnectionMode::Local);
        QVERIFY(h.second->ip());
        QCOMPARE(h.second->ip()->toString(), kSecondHost);
        // Known now: identify goes to the board itself.
        const std::size_t again = emulator.log().size();
        QVERIFY(boards.identify(*h.second));
        QVERIFY(frameIn("COMM_BR_IDENTIFY_DEVICE", again, kSecondUid));
    }

    // Of the four disconnect frames the two local ones reach the board and
    // the main board (no broker runs here), both naming the board.
    void wifiDisconnect()
    {
        // With the address known, one frame can go straight to the board besides the one through
        // the main board.
        h.second->setIp(QHostAddress(kSecondHost));
        BoardWifi wifi(*m_session, h.second, h.main);
        const std::size_t mark = emulator.log().size();
        wifi.disconnect();
        const std::optional<Json> toBoard = frameIn("COMM_SYS_WIFI_DISCONNECT", mark, kSecondUid);
        const std::optional<Json> toMain = frameIn("COMM_SYS_WIFI_DISCONNECT", mark, kMainUid);
        QVERIFY(toBoard && toMain);
        QCOMPARE((*toBoard)["body"]["uid"].get<std::string>(), kSecondUid.toStdString());
        QCOMPARE((*toMain)["body"]["uid"].get<std::string>(), kSecondUid.toStdString());
    }

    // The search goes to the loopback stand-ins; each answering board gives one card.
    void search()
    {
        FindBoard finder(*m_session);
        finder.search();
        QVERIFY(QTest::qWaitFor([&] { return finder.found().size() >= 1; }, 5000));
        // The second search makes the same boards answer again, which must not add second cards.
        finder.search();
        // A card that should not appear gives nothing to wait for, hence a fixed pause.
        QTest::qWait(200);
        QStringList uids;
        for (const FindBoard::Answer &a : finder.found())
            uids << a.uid;
        // Two cards with the same uid would leave one uid against two found entries, and the
        // comparison fails.
        uids.removeDuplicates();
        QCOMPARE(uids.size(), int(finder.found().size()));
    }

    // The package's main board gets its default database after its login.
    void defaultDatabaseAfterLogin()
    {
        // An installer without buildings: the package's board is the account's only one.
        auto installer = std::make_shared<User>();
        installer->id = 1001;
        installer->mobile = QStringLiteral("09120000001");
        installer->itemTypes = {ItemType::fromJson(Json{{"id", 5}, {"name", "swl"}, {"persian_name", "swl"},
                                                        {"dt", 17}, {"ot", 1}, {"log", 0}})};
        m_session->auth().setUser(installer);
        const Json main{{"id", 12}, {"uid", kSecondUid.toStdString()}, {"version_id", 3}, {"version_default_id", 11}};
        const Json reserved = Json::array({Json{{"id", 13}, {"uid", "QV-R8-2"}, {"version_default_id", 12}}});
        // Only version 11 has a row: type 5, to be added twice. That gives the two items expected
        // in the database at the end; version 12 is asked for but adds none.
        auto calls = std::make_unique<RowsCalls>(
            QStringLiteral(R"({"versionDefaultItemType":[{"version_default_id":11,"item_type_id":5,"default_add_count":2}]})"));
        RowsCalls *seen = calls.get();
        PackageUploader up(*m_session, main, reserved, std::move(calls));
        QSignalSpy changed(&up, &PackageUploader::changed);
        up.start();
        QCOMPARE(seen->path, QStringLiteral("/api/device/getVersionDefaultItemTypes"));
        QVERIFY(seen->asBody);
        QCOMPARE(json::dump(seen->sent), std::string(R"({"versionDefaultIds":[11,12]})"));
        QCOMPARE(up.prepared(), PackageUploader::Mark::Done);
        QVERIFY(up.board());
        QCOMPARE(up.board()->address, 4353);
        QCOMPARE(installer->devices().size(), std::size_t(1));
        // Preparing contacts no board: both later steps wait until the test supplies the address
        // and sends the login.
        QCOMPARE(up.connected(), PackageUploader::Mark::Waiting);
        QCOMPARE(up.sent(), PackageUploader::Mark::Waiting);

        up.board()->setIp(QHostAddress(kSecondHost));
        up.board()->sendLogin();
        // The login's answer and the paced upload both happen within this wait.
        QVERIFY(transferEnds([&] { return up.sent() == PackageUploader::Mark::Done; }));
        QCOMPARE(up.connected(), PackageUploader::Mark::Done);
        // Its part done, the board leaves the account.
        QVERIFY(installer->extraDevices.empty());

        QFile stored(QDir(emulator.workDir()).filePath(kSecondUid + QStringLiteral("/0:/default_db.json")));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QByteArray content = stored.readAll();
        // The stored file may end in one zero byte that dbBytes() does not have.
        if (content.endsWith('\0'))
            content.chop(1);
        QCOMPARE(content, up.dbBytes());
        const std::optional<Json> db = json::parse(content.toStdString());
        QVERIFY(db && (*db)["defaultDB"].get<bool>());
        QCOMPARE((*db)["items"].size(), std::size_t(2));
        up.board()->timerDisconnectStop();
    }

    // An empty row list still counts as prepared and puts the board into the user's extra devices.
    // Closing before any login must take it out again, though the uploader still holds the board.
    void closingLeavesTheAccount()
    {
        auto calls = std::make_unique<RowsCalls>(QStringLiteral(R"({"versionDefaultItemType":[]})"));
        const Json main{{"id", 12}, {"uid", kThirdUid.toStdString()}, {"version_default_id", 11}};
        PackageUploader up(*m_session, main, Json::array(), std::move(calls));
        up.start();
        QCOMPARE(up.prepared(), PackageUploader::Mark::Done);
        QCOMPARE(h.user->extraDevices.size(), std::size_t(1));
        up.close();
        QVERIFY(h.user->extraDevices.empty());
        up.board()->timerDisconnectStop();
    }

    // A broken reply leaves the first step spinning and sends nothing.
    void brokenReplyPreparesNothing()
    {
        // The JSON is well formed; it is the row with item type 404 that stops the preparing, as
        // the empty list in the test above succeeds.
        auto calls = std::make_unique<RowsCalls>(QStringLiteral(R"({"versionDefaultItemType":[{"version_default_id":11,"item_type_id":404,"default_add_count":1}]})"));
        const Json main{{"id", 12}, {"uid", kThirdUid.toStdString()}, {"version_default_id", 11}};
        PackageUploader up(*m_session, main, Json::array(), std::move(calls));
        up.start();
        // The reply has already been handled inside start(), so Waiting is the final result here
        // and not just an early look.
        QCOMPARE(up.prepared(), PackageUploader::Mark::Waiting);
        QVERIFY(!up.board());
        QVERIFY(h.user->extraDevices.empty());
    }
};

// Runs with a QCoreApplication only, so nothing used in these tests may create a QWidget.
QTEST_GUILESS_MAIN(TestBoardToolsEmulated)
#include "tst_board_tools_emulated.moc"
