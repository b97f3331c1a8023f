/*
 * Drives KnxDevice inside a session whose clock is fake and whose outgoing commands are recorded
 * instead of sent. init() builds that session and makeBuilding() places two boards under a
 * signed-in account. The tests then call setters, logins and supervision steps directly and read
 * the outcome from the board, from m_sent and from m_notified. Time moves through later() and
 * supervision through tick(), so no test waits for a real timer. Other tests cover the JSON
 * record, the encryption key, the look-ups and the order of stamped reports.
 */
#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/knx_device.h"
#include "models/knx_device_controller.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/fake_clock.h"
#include "support/printed_lines.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>
#include "support/test_session.h"

// Lets ConnectionMode be a data column: QTest stores and fetches column values through the
// metatype system.
Q_DECLARE_METATYPE(ConnectionMode)

namespace {

// One command that reached the communication manager.
struct Sent
{
    CommandTypes type;
    // Taken with toJson() inside the sink, because the Command is only a reference there and is
    // not kept.
    Json body;
    // Not owned. It serves to check by address which board sent the command.
    KnxDevice *device;
    // Empty when the sink was given no mode. Both logins are expected to fill it, with Local or
    // Internet.
    std::optional<ConnectionMode> forced;
};

// A valid row from which the failure tests change one key at a time. The numbers differ from field
// to field, so two mixed-up fields show in the round trip. force_update is null, which is accepted
// here.
Json boardRow()
{
    return Json::parse(R"({"id": 12, "uid": "A1B2C3", "qr_code": "QR9", "pk": "p",
        "dv": 5, "version_default_id": 3, "installed_version": 2, "version_id": 4,
        "address": 4353, "force_update": null})");
}

// The name is built from the id, so version 10 is called hw-10, the text lookups() expects from
// hv().
Version version(int id, VersionCommunicationMode mode)
{
    Version v;
    v.id = id;
    v.type_name = QStringLiteral("hw-%1").arg(id);
    v.communication_mode = mode;
    return v;
}

} // namespace

class TestKnxDevice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void recordRoundTrip();
    void recordDefaults();
    void recordFailures_data();
    void recordFailures();
    void encryptionKey_data();
    void encryptionKey();
    void keyUsability_data();
    void keyUsability();
    void unusableKeyIsPrintedOnce();
    void precedence_data();
    void precedence();
    void settersResetCountsAndNotify();
    void notifiesTheSessionOfItsAccount();
    void keySuffixOfTheSessionOfItsAccount();

    void supervisionDropsSilentLinks_data();
    void supervisionDropsSilentLinks();
    void supervisionBroadcastAddress();
    void supervisionDependentKeepsBrokerLink();
    void supervisionFollowerBoard();
    void supervisionWithoutBuilding();
    void supervisionTimerArmed();

    void loginThrottle_data();
    void loginThrottle();
    void localLoginPaths();
    void brokerLoginOfFurtherBoard();

    void lookups();
    void configTick();
    void reportTicks_data();
    void reportTicks();

private:
    // A building with a main board (id 1, ip version) and a further board
    // (id 2, version given), the signed-in user holding both versions.
    void makeBuilding(VersionCommunicationMode furtherMode, bool withMainBoard = true);
    std::shared_ptr<KnxDevice> board(int id) const;
    // Calls the supervision step directly, as if that many timer intervals had passed. The fake
    // clock does not move with it.
    void tick(KnxDevice &d, int times) const
    {
        for (int i = 0; i < times; ++i)
            d.timerDisconnectTick();
    }

    qint64 now() const { return m_clock->nowMs(); }
    // A negative value sets the clock back, which loginThrottle() uses.
    void later(qint64 ms) { m_clock->setNow(m_clock->nowMs() + ms); }
    // Not owned: init() gives the clock to the session, so this pointer must not be used once
    // m_session is reset.
    FakeClock *m_clock = nullptr;
    // Grows through the whole test. makeBuilding() does not clear it, so counts after a second
    // building include earlier commands.
    std::vector<Sent> m_sent;
    // Counts boardsChanged of m_session alone. Tests compare it with a value noted earlier or
    // count up from zero.
    int m_notified = 0;
    std::shared_ptr<Building> m_building;
    std::shared_ptr<User> m_user;
    std::unique_ptr<Session> m_session;
};

// Runs before each test function and, for data-driven ones, before each row, so no row sees the
// clock, commands or counts of another.
void TestKnxDevice::init()
{
    auto clock = std::make_unique<FakeClock>();
    // The raw pointer has to be taken before the move, which leaves clock empty.
    m_clock = clock.get();
    m_session = std::make_unique<TestSession>(std::move(clock));
    m_sent.clear();
    // Takes the place of real sending: whatever a board sends through this session ends up in
    // m_sent, in order.
    m_session->links().setSink(
        [this](const Command &c, KnxDevice *d, std::optional<ConnectionMode> forced) {
            m_sent.push_back({c.commandType(), c.toJson(), d, forced});
        });
    m_notified = 0;
    connect(&m_session->boards(), &KnxDeviceController::boardsChanged, this, [this] { ++m_notified; });
}

// Lets go of the test's building and user first and of the session last. The session takes the
// clock with it, so m_clock is stale until the next init().
void TestKnxDevice::cleanup()
{
    m_building.reset();
    m_user.reset();
    m_session.reset();
}

// Both boards exist in either case; withMainBoard only decides whether the building points at
// board 1. A second call replaces the building and its boards, so references obtained through
// board() must be fetched again.
void TestKnxDevice::makeBuilding(VersionCommunicationMode furtherMode, bool withMainBoard)
{
    m_user = std::make_shared<User>();
    m_user->id = 77;
    m_user->mobile = QStringLiteral("09120000000");
    // The main board's version 10 is ip in each building. Only version 20, used by the further
    // board, varies, and it decides whether that board supervises its own links or follows the
    // main board.
    m_user->versions = {version(10, VersionCommunicationMode::ip), version(20, furtherMode)};

    m_building = std::make_shared<Building>(QStringLiteral("Home"), 9);
    m_building->users_version = 6;
    m_building->isAdmin = true;
    // 0 matches neither board id, which makes this a building without a main board.
    m_building->device_id = withMainBoard ? 1 : 0;
    auto main = std::make_shared<KnxDevice>(0x1101, 1, QStringLiteral("MAIN"));
    main->version_id = 10;
    main->dv = 31;
    auto further = std::make_shared<KnxDevice>(0x1102, 2, QStringLiteral("FURTHER"));
    further->version_id = 20;
    m_building->devices = {main, further};
    // With a main board, board 1 becomes Building and board 2 Dependent. Without one, both are
    // Independent.
    for (const auto &d : m_building->devices) {
        d->building = m_building;
        d->deviceMode = !withMainBoard            ? DeviceMode::Independent
                        : d->id == m_building->device_id ? DeviceMode::Building
                                                         : DeviceMode::Dependent;
    }
    // These links let a board find its surroundings: setAccount() leads from the building to the
    // user, and setUser() makes m_session the session that holds that user. Without them a board
    // finds no versions and notifies nobody.
    m_user->buildings = {m_building};
    m_building->setAccount(m_user);
    m_session->auth().setUser(m_user);
}

// Throws instead of returning null, so callers can dereference the result at once. The building
// keeps the board alive after the returned pointer is gone.
std::shared_ptr<KnxDevice> TestKnxDevice::board(int id) const
{
    for (const auto &d : m_building->devices)
        if (d->id == id)
            return d;
    throw std::runtime_error("no board");
}

// ----- Record -----

void TestKnxDevice::recordRoundTrip()
{
    const auto d = KnxDevice::fromJson(boardRow());
    // Comparing the dumped text also fixes the key order and rules out extra keys: the null
    // force_update of the row must not be written.
    QCOMPARE(json::dump(d->toJson()),
             std::string(R"({"id":12,"uid":"A1B2C3","qr_code":"QR9","pk":"p","dv":5,)"
                         R"("version_id":4,"installed_version":2,"version_default_id":3,)"
                         R"("address":4353})"));
    // The database form is shorter: address is written as add, version_id as v, and qr_code and
    // the other two version fields are left out.
    QCOMPARE(json::dump(d->toJsonDb()),
             std::string(R"({"id":12,"uid":"A1B2C3","pk":"p","dv":5,"add":4353,"v":4})"));
    // Read back from its own output, it writes the same map.
    QCOMPARE(json::dump(KnxDevice::fromJson(d->toJson())->toJson()), json::dump(d->toJson()));
    // Run-time state starts from scratch.
    QCOMPARE(d->connectionMode(), ConnectionMode::NotConnected);
    QCOMPARE(d->deviceMode, DeviceMode::None);
    QCOMPARE(d->isLinked, true);
    QVERIFY(!d->ip().has_value());
    QVERIFY(!d->lastLoginAt.has_value());
}

void TestKnxDevice::recordDefaults()
{
    // Only id, uid and address are required. The null fields and the three absent version fields
    // all read as an empty string or 0, and an address of 0 is a value like any other.
    const auto d = KnxDevice::fromJson(Json::parse(
        R"({"id": 1, "uid": "U", "address": 0, "qr_code": null, "pk": null, "dv": null})"));
    QCOMPARE(json::dump(d->toJson()),
             std::string(R"({"id":1,"uid":"U","qr_code":"","pk":"","dv":0,"version_id":0,)"
                         R"("installed_version":0,"version_default_id":0,"address":0})"));
}

void TestKnxDevice::recordFailures_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // JSON text; empty: the key is removed

    QTest::newRow("id missing") << "id" << "";
    QTest::newRow("uid missing") << "uid" << "";
    QTest::newRow("address missing") << "address" << "";
    // A required key may not be null either, whereas a null pk or dv falls back to its default.
    QTest::newRow("id null") << "id" << "null";
    QTest::newRow("id text") << "id" << "\"12\"";
    QTest::newRow("uid number") << "uid" << "5";
    // A fraction is refused, not rounded to 1 or 2.
    QTest::newRow("address fraction") << "address" << "1.5";
    QTest::newRow("pk number") << "pk" << "1";
    QTest::newRow("dv text") << "dv" << "\"5\"";
    // A boolean is not taken as the number 1.
    QTest::newRow("version_id bool") << "version_id" << "true";
    // Null is accepted for this key, as boardRow() shows, but neither text nor a boolean is, not
    // even false.
    QTest::newRow("force_update text") << "force_update" << "\"yes\"";
    QTest::newRow("force_update bool") << "force_update" << "false";
}

void TestKnxDevice::recordFailures()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    Json row = boardRow();
    // An empty JSON string would be written with its quotes, so an empty value can safely mean
    // removal.
    if (value.isEmpty())
        row.erase(key.toStdString());
    else
        row[key.toStdString()] = Json::parse(value.toStdString());
    // The unchanged row reads without error in recordRoundTrip(), so the exception must come from
    // the one altered key.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, KnxDevice::fromJson(row));
}

void TestKnxDevice::encryptionKey_data()
{
    QTest::addColumn<QString>("pk");
    QTest::addColumn<QString>("key");

    const QString uid = QStringLiteral("00AA11BB22CC33DD44EE55FF");
    // pk is the key only when it has exactly 16 characters. With 15, 17 or none it is ignored as a
    // whole, neither padded nor cut, and the key becomes uid plus suffix: 24 + 8 = 32 characters.
    QTest::newRow("16 characters") << "0123456789abcdef" << "0123456789abcdef";
    QTest::newRow("15 characters") << "0123456789abcde" << uid + "7A3C9E1F";
    QTest::newRow("17 characters") << "0123456789abcdefg" << uid + "7A3C9E1F";
    QTest::newRow("empty") << "" << uid + "7A3C9E1F";
}

void TestKnxDevice::encryptionKey()
{
    QFETCH(QString, pk);
    QFETCH(QString, key);
    // This board belongs to no account, so the built-in suffix applies.
    KnxDevice d(0, 1, QStringLiteral("00AA11BB22CC33DD44EE55FF"));
    d.pk = pk;
    QCOMPARE(d.generateEncryptionKey(), key);
}

void TestKnxDevice::keyUsability_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("pk");
    QTest::addColumn<bool>("usable");
    // uid + suffix: 32 hexadecimal digits, 16 or 24 characters make a key; 20 does not.
    QTest::newRow("24 hex uid") << "00AA11BB22CC33DD44EE55FF" << "" << true;
    // 8 characters of uid and 8 of suffix make 16. The next two rows give 16 + 8 = 24, which is
    // accepted, and 12 + 8 = 20, which is not.
    QTest::newRow("8 character uid") << "QVDEMO01" << "" << true;
    QTest::newRow("16 character uid") << "QVDEMO0000000011" << "" << true;
    QTest::newRow("12 character uid") << "QVDEMO000021" << "" << false;
    // 24 + 8 = 32 has the right length, but 32 characters count only when all are hexadecimal
    // digits, and Q is not one.
    QTest::newRow("24 character uid, not hex") << "QVDEMO000021QVDEMO000021" << "" << false;
    // The suffix alone has 8 characters, too few for a key.
    QTest::newRow("empty uid") << "" << "" << false;
    // A pk of 16 characters is the key by itself, so the length of the uid no longer matters. With
    // 15 characters in the next row the key falls back to 12 + 8 = 20.
    QTest::newRow("12 character uid, own key") << "QVDEMO000021" << "QvDemoOffice21Ky" << true;
    QTest::newRow("12 character uid, 15 character pk") << "QVDEMO000021" << "QvDemoOffice21K" << false;
}

void TestKnxDevice::keyUsability()
{
    QFETCH(QString, uid);
    QFETCH(QString, pk);
    QFETCH(bool, usable);
    KnxDevice d(0, 21, uid);
    d.pk = pk;
    // Three answers have to agree: keyUsable(), an empty keyProblem(), and refuseUnusableKey()
    // returning the opposite.
    QCOMPARE(d.keyUsable(), usable);
    QCOMPARE(d.keyProblem().isEmpty(), usable);
    // Has to exist before refuseUnusableKey() is called, since the loop below inspects what that
    // call prints.
    PrintedLines printed(false);
    QCOMPARE(d.refuseUnusableKey(), !usable);
    // The reason never quotes the key text (nor the uid it is built from).
    for (const QString &line : printed.lines()) {
        // Each string contains the empty string, so without the first condition the row with an
        // empty uid would fail on any printed line.
        QVERIFY2(uid.isEmpty() || !line.contains(uid), qPrintable(line));
        QVERIFY2(!line.contains(d.generateEncryptionKey()), qPrintable(line));
    }
}

void TestKnxDevice::unusableKeyIsPrintedOnce()
{
    // A board with a broken key is asked before every frame it would send or
    // read (a ping every few seconds): the console hears of it once.
    KnxDevice broken(0, 21, QStringLiteral("QVDEMO000021"));
    KnxDevice fine(0, 11, QStringLiteral("00AA11BB22CC33DD44EE55FF"));
    PrintedLines printed(false);
    // The refusal must be repeated on each call; only the message is limited to the first. The
    // fine board in between must add no line of its own.
    for (int i = 0; i < 5; ++i) {
        QVERIFY(broken.refuseUnusableKey());
        QVERIFY(!fine.refuseUnusableKey());
    }
    QCOMPARE(printed.lines().size(), 1);
    QVERIFY2(printed.lines().first().contains(QStringLiteral("board 21")), qPrintable(printed.lines().first()));
    // The refusal comes before any decryption, so it must not be reported as a decryption error.
    QVERIFY(printed.lineWith(QStringLiteral("decryption error")).isEmpty());
}

// ----- Link state -----

void TestKnxDevice::precedence_data()
{
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("server");
    QTest::addColumn<ConnectionMode>("mode");

    // The eight rows are all combinations of the three flags. Blocked wins over both links, and
    // Local wins over Internet.
    QTest::newRow("nothing") << false << false << false << ConnectionMode::NotConnected;
    QTest::newRow("broker") << false << false << true << ConnectionMode::Internet;
    QTest::newRow("local") << false << true << false << ConnectionMode::Local;
    QTest::newRow("local and broker") << false << true << true << ConnectionMode::Local;
    QTest::newRow("blocked") << true << false << false << ConnectionMode::Blocked;
    QTest::newRow("blocked, broker") << true << false << true << ConnectionMode::Blocked;
    QTest::newRow("blocked, local") << true << true << false << ConnectionMode::Blocked;
    QTest::newRow("blocked, both") << true << true << true << ConnectionMode::Blocked;
}

void TestKnxDevice::precedence()
{
    QFETCH(bool, blocked);
    QFETCH(bool, network);
    QFETCH(bool, server);
    QFETCH(ConnectionMode, mode);

    // The static function and the setters are held to the same table, so the rule cannot differ
    // between them.
    QCOMPARE(KnxDevice::connectionModeFor(blocked, network, server), mode);
    KnxDevice d;
    // Each setter recomputes the mode from all three flags, so the result after the last call must
    // not depend on what the earlier ones gave.
    d.setServerConnected(server);
    d.setNetworkConnected(network);
    d.setUserBlocked(blocked);
    QCOMPARE(d.connectionMode(), mode);
}

void TestKnxDevice::settersResetCountsAndNotify()
{
    makeBuilding(VersionCommunicationMode::ip);
    KnxDevice &d = *board(2);
    // Starting values above zero make it visible which setter clears which count.
    d.localMissCount = 3;
    d.serverMissCount = 7;
    d.setNetworkConnected(false); // false leaves the count
    QCOMPARE(d.localMissCount, 3);
    d.setNetworkConnected(true);
    QCOMPARE(d.localMissCount, 0);
    // Raised again so that the repeated true has something to clear. Each confirmation restarts
    // the count of silent ticks, not just the change from false to true.
    d.localMissCount = 2;
    d.setNetworkConnected(true); // again, though already set
    QCOMPARE(d.localMissCount, 0);
    d.setServerConnected(true);
    QCOMPARE(d.serverMissCount, 0);
    // Three calls of setNetworkConnected() and one of setServerConnected() make 4.
    QCOMPARE(m_notified, 4); // every recompute notifies, changed or not

    d.setIp(QHostAddress(QStringLiteral("127.0.0.5")));
    QCOMPARE(m_notified, 4); // the address does not recompute the mode
    QCOMPARE(d.ip()->toString(), QStringLiteral("127.0.0.5"));
    d.changeConnectionMode();
    QCOMPARE(m_notified, 5);
    QCOMPARE(d.connectionMode(), ConnectionMode::Local);

    // What the broker ping says of the board's own network notifies only when
    // it changed, so a shown signal badge follows without a change of mode.
    d.setReportedLink(3, 12);
    QCOMPARE(m_notified, 6);
    QCOMPARE(d.connType, 3);
    QCOMPARE(d.signal, 12);
    // The same pair adds nothing. After that a change of one value is enough: signal 12 to 25
    // brings the count to 7, connection type 3 to 1 brings it to 8.
    d.setReportedLink(3, 12);
    QCOMPARE(m_notified, 6);
    d.setReportedLink(3, 25);
    QCOMPARE(m_notified, 7);
    d.setReportedLink(1, 25);
    QCOMPARE(m_notified, 8);
    QCOMPARE(d.connectionMode(), ConnectionMode::Local);
}

// A board tells the session holding its account, not whichever session is newest.
void TestKnxDevice::notifiesTheSessionOfItsAccount()
{
    makeBuilding(VersionCommunicationMode::ip);
    // Created after m_session, so it is the newest session. A board that reported to the newest
    // one would raise the spy below instead of m_notified.
    TestSession later;
    QSignalSpy elsewhere(&later.boards(), &KnxDeviceController::boardsChanged);
    const int before = m_notified;
    board(1)->setNetworkConnected(true);
    QCOMPARE(m_notified, before + 1);
    QCOMPARE(elsewhere.count(), 0);
    // A board of a building read on its own tells nobody.
    KnxDevice orphan;
    orphan.setServerConnected(true);
    QCOMPARE(m_notified, before + 1);
    QCOMPARE(elsewhere.count(), 0);
}

// The key suffix is a setting of the session holding the board's account,
// not of whichever session is newest; a board of no account has the built-in one.
void TestKnxDevice::keySuffixOfTheSessionOfItsAccount()
{
    makeBuilding(VersionCommunicationMode::ip);
    // Two different suffixes, one per session, show whose setting the board reads.
    m_session->settings().boardKeySuffix = QStringLiteral("0F0F0F0F");
    TestSession later;
    later.settings().boardKeySuffix = QStringLiteral("11111111");
    const std::shared_ptr<KnxDevice> b = board(1);
    // A pk of 16 characters would be used as the key and hide the suffix.
    b->pk.clear();
    QCOMPARE(b->generateEncryptionKey(), b->uid + QStringLiteral("0F0F0F0F"));
    KnxDevice orphan(0, 9, QStringLiteral("00AA11BB22CC33DD44EE55FF"));
    QCOMPARE(orphan.generateEncryptionKey(), QStringLiteral("00AA11BB22CC33DD44EE55FF7A3C9E1F"));
    // The static form takes its settings as an argument and needs no board, so the suffix of the
    // later session applies here. A pk of 16 characters still comes first.
    QCOMPARE(KnxDevice::encryptionKeyFor(QStringLiteral("AB"), QString(), later.settings()), QStringLiteral("AB11111111"));
    QCOMPARE(KnxDevice::encryptionKeyFor(QStringLiteral("AB"), QStringLiteral("0123456789abcdef"), later.settings()),
             QStringLiteral("0123456789abcdef"));
}

// ----- Supervision -----

void TestKnxDevice::supervisionDropsSilentLinks_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("broker");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<ConnectionMode>("mode");

    // The local link outlives 4 silent ticks and drops on the 5th; the broker link outlives 8 and
    // drops on the 9th. At 5000 ms a tick that is 25 and 45 seconds. With both up, the mode
    // therefore goes from Local to Internet and then to NotConnected.
    QTest::newRow("local, 4 ticks") << true << false << 4 << ConnectionMode::Local;
    QTest::newRow("local, 5 ticks") << true << false << 5 << ConnectionMode::NotConnected;
    QTest::newRow("both, 5 ticks") << true << true << 5 << ConnectionMode::Internet;
    QTest::newRow("both, 8 ticks") << true << true << 8 << ConnectionMode::Internet;
    QTest::newRow("both, 9 ticks") << true << true << 9 << ConnectionMode::NotConnected;
    QTest::newRow("broker, 8 ticks") << false << true << 8 << ConnectionMode::Internet;
    QTest::newRow("broker, 9 ticks") << false << true << 9 << ConnectionMode::NotConnected;
    // Far beyond the point where the counts stop, the dropped link must stay down.
    QTest::newRow("broker, 40 ticks") << false << true << 40 << ConnectionMode::NotConnected;
}

void TestKnxDevice::supervisionDropsSilentLinks()
{
    QFETCH(bool, local);
    QFETCH(bool, broker);
    QFETCH(int, ticks);
    QFETCH(ConnectionMode, mode);

    // Board 1 is Building in the first pass and Independent in the second; the same limits hold
    // for both.
    for (bool withMainBoard : {true, false}) {
        // Fresh boards in each pass, so no counts carry over from the first.
        makeBuilding(VersionCommunicationMode::modbus, withMainBoard);
        KnxDevice &main = *board(1);
        main.setNetworkConnected(local);
        main.setServerConnected(broker);
        tick(main, ticks);
        QCOMPARE(main.connectionMode(), mode);
        // The counts stop at 21.
        QCOMPARE(main.localMissCount, std::min(ticks, 21));
        // Both counts run whether or not their link is up: after 5 ticks with a local link only,
        // the broker count is 5 too. After 40 ticks both stand at 21.
        QCOMPARE(main.serverMissCount, std::min(ticks, 21));
    }

    // A confirmation starts the count again.
    KnxDevice &main = *board(1);
    main.setNetworkConnected(true);
    tick(main, 4);
    // 4 + 4 = 8 ticks are more than the local limit of 5, so the link survives only because this
    // call sets the count back to 0.
    main.setNetworkConnected(true);
    tick(main, 4);
    QCOMPARE(main.networkConnected(), true);
}

void TestKnxDevice::supervisionBroadcastAddress()
{
    makeBuilding(VersionCommunicationMode::ip);
    KnxDevice &main = *board(1);
    // With the broadcast address as its own, the board loses the local link on the very first
    // tick, without waiting for the fifth.
    main.setIp(QHostAddress(QStringLiteral("255.255.255.255")));
    main.setNetworkConnected(true);
    tick(main, 1);
    QCOMPARE(main.networkConnected(), false);

    // The same steps with an ordinary address keep the link, so the drop above comes from the
    // address.
    main.setIp(QHostAddress(QStringLiteral("127.0.0.9")));
    main.setNetworkConnected(true);
    tick(main, 1);
    QCOMPARE(main.networkConnected(), true);
}

void TestKnxDevice::supervisionDependentKeepsBrokerLink()
{
    makeBuilding(VersionCommunicationMode::ip); // the further board talks ip itself
    KnxDevice &further = *board(2);
    QCOMPARE(further.deviceMode, DeviceMode::Dependent);
    further.setNetworkConnected(true);
    further.setServerConnected(true);
    // 30 ticks are past both limits. The local link goes, but a Dependent board keeps its broker
    // link, where a main board would have lost it on the 9th tick.
    tick(further, 30);
    QCOMPARE(further.networkConnected(), false);
    QCOMPARE(further.serverConnected(), true);
    QCOMPARE(further.connectionMode(), ConnectionMode::Internet);
}

void TestKnxDevice::supervisionFollowerBoard()
{
    // A version other than ip makes the further board a follower: each tick takes its links from
    // the main board instead of counting silence.
    makeBuilding(VersionCommunicationMode::modbus);
    KnxDevice &main = *board(1);
    KnxDevice &further = *board(2);

    main.setNetworkConnected(true);
    main.setServerConnected(true);
    tick(further, 1);
    // The local flag needs the board's own address; the broker flag is copied.
    QCOMPARE(further.networkConnected(), false);
    QCOMPARE(further.serverConnected(), true);
    QCOMPARE(further.connectionMode(), ConnectionMode::Internet);

    further.setIp(QHostAddress(QStringLiteral("127.0.0.3")));
    const int before = m_notified;
    // 25 ticks would be past both limits for a board that counts. The main board is not ticked
    // here, so its links stay up and are passed on each time.
    tick(further, 25);
    QCOMPARE(further.connectionMode(), ConnectionMode::Local);
    QCOMPARE(further.localMissCount, 0); // never counts ticks
    QCOMPARE(further.serverMissCount, 0);
    QCOMPARE(m_notified - before, 25);    // one notification per tick

    // The loss reaches the follower with its next tick, with no waiting time of its own.
    main.setNetworkConnected(false);
    main.setServerConnected(false);
    tick(further, 1);
    QCOMPARE(further.connectionMode(), ConnectionMode::NotConnected);

    // Without a version row the step ends with no change.
    further.version_id = 999;
    // If the flags were still copied, this would turn the follower to Internet.
    main.setServerConnected(true);
    // A value other than 0 shows both a count that goes on and one that is cleared; it must stay
    // 2.
    further.localMissCount = 2;
    tick(further, 10);
    QCOMPARE(further.connectionMode(), ConnectionMode::NotConnected);
    QCOMPARE(further.localMissCount, 2);
}

void TestKnxDevice::supervisionWithoutBuilding()
{
    // Supervision needs a building to know the board's role. Without one, 30 ticks neither drop a
    // link nor count.
    KnxDevice d;
    d.setNetworkConnected(true);
    d.setServerConnected(true);
    tick(d, 30);
    QCOMPARE(d.connectionMode(), ConnectionMode::Local);
    QCOMPARE(d.localMissCount, 0);
}

void TestKnxDevice::supervisionTimerArmed()
{
    KnxDevice d;
    // A board arms its timer on construction, even without a building.
    QVERIFY(d.timerDisconnectActive());
    d.timerDisconnectStop();
    QVERIFY(!d.timerDisconnectActive());
    d.timerDisconnectStart();
    QVERIFY(d.timerDisconnectActive());
    // The tick limits above turn into seconds through this interval, so changing it changes how
    // long a silent link is kept.
    QCOMPARE(KnxDevice::kSupervisionIntervalMs, 5000);
}

// ----- Logins -----

void TestKnxDevice::loginThrottle_data()
{
    QTest::addColumn<bool>("broker");
    QTest::addColumn<qint64>("gapMs");
    // The total after both calls, including the first one.
    QTest::addColumn<int>("sends");

    // The least gap is 4000 ms for a local login and 3000 ms for a broker login, and a gap of
    // exactly that length is enough.
    QTest::newRow("local 3.9 s") << false << qint64(3900) << 1;
    QTest::newRow("local 4 s") << false << qint64(4000) << 2;
    QTest::newRow("broker 2.9 s") << true << qint64(2900) << 1;
    QTest::newRow("broker 3 s") << true << qint64(3000) << 2;
    // A clock set back must not hold the logins back.
    QTest::newRow("local, clock set back") << false << qint64(-3'600'000) << 2;
    // One hour back makes the elapsed time -3,600,000 ms, which is below either gap. A bare
    // comparison would refuse logins until the clock had caught up.
    QTest::newRow("broker, clock set back") << true << qint64(-3'600'000) << 2;
}

void TestKnxDevice::loginThrottle()
{
    QFETCH(bool, broker);
    QFETCH(qint64, gapMs);
    QFETCH(int, sends);

    makeBuilding(VersionCommunicationMode::modbus);
    KnxDevice &main = *board(1);
    // The main board has no local link here; with one, sendLogin() would send nothing.
    auto send = [&] { broker ? main.sendMQTTLogin() : main.sendLogin(); };
    send();
    QCOMPARE(int(m_sent.size()), 1); // the first request goes out at once
    later(gapMs);
    send();
    QCOMPARE(int(m_sent.size()), sends);

    // The first command is there in each row, whether or not the second was held back.
    const Sent &s = m_sent.front();
    QCOMPARE(s.device, &main);
    if (broker) {
        QCOMPARE(s.type, CommandTypes::COMM_MQTT_LOGIN);
        // The login names its link, since the board is still NotConnected and its own mode would
        // point to none.
        QCOMPARE(s.forced, std::optional(ConnectionMode::Internet));
        QCOMPARE(s.body["dv"].get<int>(), 31);
        // This is the id of the account, 77, not that of the board, which is 1. The users_version
        // of the building travels as uv.
        QCOMPARE(s.body["id"].get<int>(), 77);
        QCOMPARE(s.body["uv"].get<int>(), 6);
    } else {
        QCOMPARE(s.type, CommandTypes::COMM_SYS_LOGIN);
        QCOMPARE(s.forced, std::optional(ConnectionMode::Local));
        QCOMPARE(s.body["uv"].get<int>(), 6);
        // The local login also names the board and describes the user and building; isAdmin comes
        // from the building, not from the user.
        QCOMPARE(s.body["uid"].get<std::string>(), std::string("MAIN"));
        QCOMPARE(s.body["id"].get<int>(), 77);
        QCOMPARE(s.body["isAdmin"].get<bool>(), true);
        QCOMPARE(s.body["mobile"].get<std::string>(), std::string("09120000000"));
        QCOMPARE(s.body["buildingId"].get<int>(), 9);
    }
}

void TestKnxDevice::localLoginPaths()
{
    makeBuilding(VersionCommunicationMode::modbus);
    KnxDevice &main = *board(1);
    KnxDevice &further = *board(2);

    // A main board already connected locally is not asked again, but stamped.
    main.setNetworkConnected(true);
    main.sendLogin();
    QVERIFY(m_sent.empty());
    // The stamp counts as a login just made, so the 4000 ms gap starts here although nothing was
    // sent.
    QCOMPARE(main.lastLoginAt, std::optional(now()));

    // A further board rides on the main board's local link and sends nothing.
    further.sendLogin();
    QVERIFY(m_sent.empty());
    QCOMPARE(further.networkConnected(), true);
    // Set back by the full local gap, so that the next call is not held up.
    QCOMPARE(further.lastLoginAt, std::optional(now() - 4000)); // not stamped

    // Without an account a board of a building without main board sends
    // nothing and stays unstamped, so the next call tries again at once.
    makeBuilding(VersionCommunicationMode::modbus, false);
    KnxDevice &lone = *board(2);
    // Takes away the account but leaves the building, so the login stops for want of a user.
    m_building->setAccount({});
    lone.sendLogin();
    QVERIFY(m_sent.empty());
    // Backdated only (a board of no account reads the system's time).
    QVERIFY(lone.lastLoginAt && *lone.lastLoginAt <= QDateTime::currentMSecsSinceEpoch() - 4000);
    // The clock has not moved, so the login going out now shows that the failed attempt did not
    // start the gap.
    m_building->setAccount(m_user);
    lone.sendLogin();
    QCOMPARE(int(m_sent.size()), 1);
    // With no main board to ride on, the further board logs in under its own uid.
    QCOMPARE(m_sent.front().body["uid"].get<std::string>(), std::string("FURTHER"));

    // A board without a building asks for nothing.
    KnxDevice orphan;
    orphan.sendLogin();
    orphan.sendMQTTLogin();
    // Still the one command of the lone board: neither login of the orphan added any.
    QCOMPARE(int(m_sent.size()), 1);
}

void TestKnxDevice::brokerLoginOfFurtherBoard()
{
    makeBuilding(VersionCommunicationMode::ip);
    KnxDevice &further = *board(2);
    further.sendMQTTLogin();
    QVERIFY(m_sent.empty());
    // Stamped although nothing was sent, unlike the local login of a further board, which is set
    // back.
    QCOMPARE(further.lastMqttLoginAt, std::optional(now()));
    // Sent whether or not the broker link is up.
    KnxDevice &main = *board(1);
    // A local login is skipped while its link is up; the broker login is not.
    main.setServerConnected(true);
    main.sendMQTTLogin();
    QCOMPARE(int(m_sent.size()), 1);
}

// ----- Look-ups -----

void TestKnxDevice::lookups()
{
    KnxDevice lone;
    lone.version_id = 10;
    QVERIFY(!lone.getVersion()); // no account
    // The fixed text shown when no version can be found, whether the account is missing or, as
    // below, the id is unknown.
    QCOMPARE(lone.hv(), QStringLiteral("نامشخص"));
    QVERIFY(!lone.versionDefaultCode());

    makeBuilding(VersionCommunicationMode::modbus);
    VersionDefault withCode;
    withCode.id = 3;
    withCode.device_code = 42;
    VersionDefault withoutCode;
    withoutCode.id = 4;
    // The entry without a code comes first, so the match has to go by id and not by position.
    m_user->versionDefaults = {withoutCode, withCode};
    KnxDevice &main = *board(1);
    QCOMPARE(main.getVersion()->id, 10);
    QCOMPARE(main.hv(), QStringLiteral("hw-10"));
    // The account holds versions 10 and 20 only.
    main.version_id = 11;
    QCOMPARE(main.hv(), QStringLiteral("نامشخص"));
    main.version_default_id = 3;
    QCOMPARE(main.versionDefaultCode(), std::optional(42));
    // The entry with id 4 exists but has no device code, which gives the same empty result as
    // having no entry.
    main.version_default_id = 4;
    QVERIFY(!main.versionDefaultCode());

    main.qr_code = QStringLiteral("Q-1");
    // The site comes from the settings passed in, so the link does not depend on a session.
    AppConfig settings;
    settings.makerSite = QStringLiteral("https://maker.test");
    QCOMPARE(main.qrLink(settings), QStringLiteral("https://maker.test/deviceRegister/Q-1"));

    // Items of the board in building order; the music channel for a further board with a player.
    KnxDevice &further = *board(2);
    auto plain = std::make_shared<Item>();
    plain->id = 100;
    plain->device_id = 2;
    auto player = std::make_shared<Item>();
    player->setKind(ItemTypes::MUSIC_PLAYER);
    player->id = 101;
    player->device_id = 2;
    auto onMain = std::make_shared<Item>();
    onMain->setKind(ItemTypes::MUSIC_PLAYER);
    onMain->id = 102;
    onMain->device_id = 1;
    // The null entry has to be skipped, and item 102 belongs to board 1. That leaves 100 and 101
    // for the further board, in this order.
    m_building->items = {plain, onMain, nullptr, player};
    const auto items = further.items();
    QCOMPARE(int(items.size()), 2);
    QCOMPARE(items[0]->id, 100);
    QCOMPARE(items[1]->id, 101);
    // Item 101 is a music player on this board. The main board has a player too, item 102, and
    // still gets the building channel.
    QCOMPARE(further.setDeviceType(), QStringLiteral("/Music"));
    QCOMPARE(main.setDeviceType(), QStringLiteral("/Building")); // the main board never
    // The answer follows the current items: with the player gone, the same board changes back.
    m_building->items = {plain};
    QCOMPARE(further.setDeviceType(), QStringLiteral("/Building"));
}

void TestKnxDevice::configTick()
{
    makeBuilding(VersionCommunicationMode::ip);
    KnxDevice &d = *board(1);
    // The first call also stores the clock value in boardTick, which the check below reads.
    QCOMPARE(d.configTick(), now()); // no broker reply yet: the session's clock
    QCOMPARE(d.boardTick, now());

    // boardTick is the board's tick at the moment boardTickAt. Later values add the time passed
    // since: 5000 + 1234 = 6234.
    d.boardTickAt = now();
    d.boardTick = 5000;
    later(1234);
    QCOMPARE(d.configTick(), qint64(6234));
    // A tick of 0 is not moved forward, although 1234 ms have passed since boardTickAt.
    d.boardTick = 0;
    QCOMPARE(d.configTick(), qint64(0));
}


// ----- Report ticks -----

void TestKnxDevice::reportTicks_data()
{
    // Each step: a report's tick (-1: no tick at all), or a login answer
    // (login: the tick after it) restarting the marks; then whether the
    // report is applied.
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QList<bool>>("applied");
    // Where this is true the step is a login answer, and its entry in applied is not looked at.
    QTest::addColumn<QList<bool>>("logins");

    // A report is dropped when its tick is below the highest one applied so far. A tick of 0 is
    // applied regardless and leaves that mark alone.
    QTest::newRow("stamped then 0") << QList<int>{500, 0, 0} << QList<bool>{true, true, true}
                                    << QList<bool>{false, false, false};
    // The first 0 sets no mark, 500 sets it, and 400 is then too old.
    QTest::newRow("0 then stamped") << QList<int>{0, 500, 400} << QList<bool>{true, true, false}
                                    << QList<bool>{false, false, false};
    // After the 0 the mark is still 500, so 499 is dropped and 500, being equal, is applied.
    QTest::newRow("0 keeps the mark") << QList<int>{500, 0, 499, 500}
                                      << QList<bool>{true, true, false, true}
                                      << QList<bool>{false, false, false, false};
    QTest::newRow("equal ticks") << QList<int>{500, 500} << QList<bool>{true, true}
                                 << QList<bool>{false, false};
    // A report without a tick behaves like one with 0: it is applied, and 400 is still measured
    // against 500.
    QTest::newRow("no tick") << QList<int>{500, -1, 400} << QList<bool>{true, true, false}
                             << QList<bool>{false, false, false};
    // A login answer (its tick in the row) restarts the marks: the board
    // may have restarted its clock.
    QTest::newRow("login answer resets") << QList<int>{500, 20, 30} << QList<bool>{true, true, true}
                                         << QList<bool>{false, true, false};
    // A login answer with 0 removes the mark, unlike a report with 0, so 30 is applied although
    // 500 came before.
    QTest::newRow("login answer 0 clears") << QList<int>{500, 0, 30} << QList<bool>{true, true, true}
                                           << QList<bool>{false, true, false};
}

void TestKnxDevice::reportTicks()
{
    QFETCH(QList<int>, ticks);
    QFETCH(QList<bool>, applied);
    QFETCH(QList<bool>, logins);

    // One board serves the whole row, since the mark has to carry over from step to step.
    KnxDevice d;
    for (int i = 0; i < ticks.size(); ++i) {
        Json body{{"packets", Json::array()}, {"r", 0}};
        if (ticks[i] >= 0)
            body["tick"] = ticks[i];
        if (logins[i]) {
            d.restartTicks(body);
            continue;
        }
        // The call both judges the report and moves the mark, so it must run once per step and in
        // order.
        QCOMPARE(d.takeFresh(KnxDevice::Stamped::Report, body), applied[i]);
    }
}

QTEST_GUILESS_MAIN(TestKnxDevice)
#include "tst_knx_device.moc"
