// The communication manager against the board emulator on loopback: which
// transport a command takes (forced mode, else the board's own), that Wire
// sends nothing, the filter for a board whose address is the broadcast
// address, and scene recording, which keeps item telegrams off the wire.

#include "core/models/communications/link_fixture.h"

#include "models/scenario/scene_recorder.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/discovery/discovery_commands.h"
#include "models/communications/commands/system/system_commands.h"
#include "services/session.h"

#include <QTest>
#include "support/test_session.h"

using namespace link_fixture;

namespace {

// Bit values, so a row can combine them: Refused | LocalLink is 5, and setFlags() tests each bit
// on its own.
enum Flags { None = 0, LocalLink = 1, BrokerLink = 2, Refused = 4 };

// Writes all three states on every call, so nothing set earlier on the board shows through. A
// masked bit turns into a bool: flags 2 gives 0, 2 and 0, which means only the server link is up.
void setFlags(KnxDevice &board, int flags)
{
    board.setNetworkConnected(flags & LocalLink);
    board.setServerConnected(flags & BrokerLink);
    board.setUserBlocked(flags & Refused);
}

// Builds a sendable command for the filter rows. Every type without its own case comes back as a
// telegram, so a new row with another type needs a case here; otherwise the name looked up in the
// log and the command sent would differ.
std::unique_ptr<Command> commandOf(CommandTypes type)
{
    switch (type) {
    case CommandTypes::COMM_SEARCH_BOARD:
        return std::make_unique<COMM_SEARCH_BOARD>();
    case CommandTypes::COMM_SYS_LOGIN:
        return std::make_unique<COMM_SYS_LOGIN>(1, kMainUid, 1001, true, QStringLiteral("0912"), 7);
    case CommandTypes::COMM_SYS_GET_INFO:
        return std::make_unique<COMM_SYS_GET_INFO>();
    default: {
        auto telegram = std::make_unique<COMM_BR_SEND_TELEGRAM>();
        telegram->packets.push_back(Json{{"id", 101}, {"com", 2}, {"st", 1}});
        return telegram;
    }
    }
}

} // namespace

class TestCommunicationManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void transportChoice_data();
    void transportChoice();
    void broadcastAddressFilter_data();
    void broadcastAddressFilter();
    void sceneRecordingKeepsTelegramsOffTheWire();
    void recordedSceneStepsAreHeard();
    void noBoardNoFailure();

private:
    CommunicationManager &manager() { return currentSession().links(); }
    // The frames of this type that reached the emulator at host since mark.
    int arrived(const char *type, const QString &host, std::size_t mark);

    BoardEmulatorProcess emulator;
    Home h;
    // Borrowed: the manager owns the object. init() renews the pointer for each data row, and it
    // must not be used once cleanup() has given the manager a null server.
    FakeTransport *broker = nullptr;
};

// One emulator process serves all the tests, so its log keeps growing. That is why each test notes
// the log size before it sends and looks only at later lines.
void TestCommunicationManager::initTestCase()
{
    QVERIFY2(emulator.start(emulatedBuilding(), {}, kMainHost), qPrintable(emulator.errorString()));
}

// Qt Test runs this before every data row, so each row has a new sign-in, a new broker and a newly
// bound socket. The port must be configured before anything is sent to the emulator.
void TestCommunicationManager::init()
{
    configureLoopback(emulator.port());
    h = signIn();
    h.main->setIp(QHostAddress(kMainHost));
    auto fake = std::make_unique<FakeTransport>();
    // The raw pointer has to be taken before the move below, which leaves fake empty.
    broker = fake.get();
    manager().setMqttServer(std::move(fake));
    manager().localUDP().stopListening();
    manager().localUDP().startListening();
    QVERIFY(manager().localUDP().isBound());
}

void TestCommunicationManager::cleanup()
{
    manager().stopListening();
    manager().setMqttServer(nullptr);
    signOut();
    currentSession().settings().reset();
}

void TestCommunicationManager::cleanupTestCase() { QVERIFY(emulator.stop()); }

// Counts by type and by the loopback address the frame came in on, so frames for the main address
// and for the broadcast address are kept apart. The result is -1 when marker() fails, which
// matches neither 0 nor 1 and so fails every comparison, including those that expect silence.
int TestCommunicationManager::arrived(const char *type, const QString &host, std::size_t mark)
{
    if (!marker(emulator, host, mark))
        return -1;
    int n = 0;
    for (const Json &f : framesOf(emulator, "in", type, mark))
        if (f.value("local", "") == host.toStdString())
            ++n;
    return n;
}

void TestCommunicationManager::transportChoice_data()
{
    QTest::addColumn<int>("forced"); // -1: none
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("viaBroker");
    const int none = -1;
    const int forcedLocal = int(ConnectionMode::Local), forcedInternet = int(ConnectionMode::Internet),
              forcedWire = int(ConnectionMode::Wire), forcedBlocked = int(ConnectionMode::Blocked),
              forcedNone = int(ConnectionMode::NotConnected);
    QTest::newRow("own mode Local") << none << int(LocalLink) << true << false;
    QTest::newRow("own mode Internet") << none << int(BrokerLink) << false << true;
    QTest::newRow("own mode NotConnected: both") << none << int(None) << true << true;
    // The mask is 5: the board has a local link but also refuses the user. Refusal wins, so the
    // command goes out both ways instead of locally only.
    QTest::newRow("own mode Blocked: both") << none << (Refused | LocalLink) << true << true;
    QTest::newRow("forced Local") << forcedLocal << int(BrokerLink) << true << false;
    QTest::newRow("forced Internet") << forcedInternet << int(LocalLink) << false << true;
    QTest::newRow("forced Wire sends nothing") << forcedWire << int(LocalLink) << false << false;
    // Blocked and NotConnected are states, not transports, so forcing them does not override the
    // board. Here the board has only the broker link and the command goes there.
    QTest::newRow("forced Blocked: own mode") << forcedBlocked << int(BrokerLink) << false << true;
    QTest::newRow("forced NotConnected: own mode") << forcedNone << int(LocalLink) << true << false;
}

void TestCommunicationManager::transportChoice()
{
    QFETCH(int, forced);
    QFETCH(int, flags);
    QFETCH(bool, local);
    QFETCH(bool, viaBroker);
    setFlags(*h.main, flags);
    const std::size_t mark = emulator.log().size();
    // Any negative value becomes "no forced mode"; the others are cast back to the enum they were
    // stored from.
    const std::optional<ConnectionMode> mode =
        forced < 0 ? std::nullopt : std::optional(ConnectionMode(forced));
    manager().send(COMM_BR_GET_ALL_ITEM_STATES(), h.main.get(), mode);
    QCOMPARE(arrived("COMM_BR_GET_ALL_ITEM_STATES", kMainHost, mark), local ? 1 : 0);
    QCOMPARE(broker->commands.size(), size_t(viaBroker ? 1 : 0));
    // A failed size check above has already returned from the test, so element 0 exists here.
    if (viaBroker)
        QCOMPARE(broker->commands[0].board, kMainUid);
}

void TestCommunicationManager::broadcastAddressFilter_data()
{
    QTest::addColumn<bool>("forcedLocal");
    QTest::addColumn<CommandTypes>("type");
    QTest::addColumn<bool>("sent");
    QTest::newRow("forced: search") << true << CommandTypes::COMM_SEARCH_BOARD << true;
    QTest::newRow("forced: login") << true << CommandTypes::COMM_SYS_LOGIN << true;
    QTest::newRow("forced: identity") << true << CommandTypes::COMM_SYS_GET_INFO << true;
    QTest::newRow("forced: telegram") << true << CommandTypes::COMM_BR_SEND_TELEGRAM << false;
    QTest::newRow("own mode: identity") << false << CommandTypes::COMM_SYS_GET_INFO << true;
    QTest::newRow("own mode: login") << false << CommandTypes::COMM_SYS_LOGIN << true;
    // Search passes the filter only when Local is forced, while login and identity pass in both
    // cases. The telegram row shows the other side: it is held back in both.
    QTest::newRow("own mode: search") << false << CommandTypes::COMM_SEARCH_BOARD << false;
    QTest::newRow("own mode: telegram") << false << CommandTypes::COMM_BR_SEND_TELEGRAM << false;
}

void TestCommunicationManager::broadcastAddressFilter()
{
    QFETCH(bool, forcedLocal);
    QFETCH(CommandTypes, type);
    QFETCH(bool, sent);
    // The broadcast address (here its loopback stand-in) stands for "not learned yet".
    h.main->setIp(QHostAddress(kBroadcast));
    // With a local link the board's own mode is Local, so forced and unforced rows use the same
    // transport and differ only in the filter. It also means the broker must stay empty in every
    // row.
    setFlags(*h.main, LocalLink);
    const std::size_t mark = emulator.log().size();
    manager().send(*commandOf(type), h.main.get(),
                   forcedLocal ? std::optional(ConnectionMode::Local) : std::nullopt);
    QCOMPARE(arrived(commandTypeName(type).toUtf8().constData(), kBroadcast, mark), sent ? 1 : 0);
    QVERIFY(broker->commands.empty());
}

void TestCommunicationManager::sceneRecordingKeepsTelegramsOffTheWire()
{
    setFlags(*h.main, LocalLink);
    // From here on telegrams sent to a board of this building become steps of currentScenario
    // instead of frames.
    h.building->scenarioMode = true;
    const std::size_t mark = emulator.log().size();
    auto telegram = [](std::vector<Json> packets) {
        COMM_BR_SEND_TELEGRAM t;
        t.packets = std::move(packets);
        return t;
    };
    const Json on101{{"id", 101}, {"com", 2}, {"st", 1}};
    const Json on102{{"id", 102}, {"com", 2}, {"st", 1}, {"br", 50}};
    const Json off101{{"id", 101}, {"com", 2}, {"st", 0}};
    const Json key101{{"id", 101}, {"com", 5}, {"remoteId", 3}, {"key", 1}};
    manager().send(telegram({on101, on102}), h.main.get());
    manager().send(telegram({off101}), h.main.get());            // replaces the first
    manager().send(telegram({key101, key101}), h.main.get());    // remote keys replace nothing
    manager().send(COMM_BR_GET_ALL_ITEM_STATES(), h.main.get()); // not a telegram: sent

    QCOMPARE(arrived("COMM_BR_SEND_TELEGRAM", kMainHost, mark), 0);
    QCOMPARE(int(framesOf(emulator, "in", "COMM_BR_GET_ALL_ITEM_STATES", mark).size()), 1);
    // Order matters. After the first telegram the scene is on101, on102; off101 removes on101 and
    // is added at the end, giving on102, off101; the two key packets are then appended without
    // replacing each other.
    QCOMPARE(text(Json(h.building->currentScenario.packets)),
             text(Json::array({on102, off101, key101, key101})));
    // Each recorded step is shown on its item (the board's answer to the
    // state query may follow: it reaches the items whole, unapplied).
    QVERIFY(h.items[0]->updates.size() >= 4);
    // Item 101 saw on101, off101, key101, key101 at indexes 0 to 3. Replaced steps are still
    // shown, so the item has more updates than the scene has steps for it.
    QCOMPARE(text(h.items[0]->updates[0]), text(on101));
    QCOMPARE(text(h.items[0]->updates[1]), text(off101));
    QCOMPARE(text(h.items[0]->updates[3]), text(key101));
    QCOMPARE(text(h.items[1]->updates[0]), text(on102));
}

void TestCommunicationManager::recordedSceneStepsAreHeard()
{
    h.building->scenarioMode = true;
    std::vector<Json> recorded;
    KnxDevice *recordedFor = nullptr;
    // Context object of the connection. It is declared after the variables the lambda captures, so
    // it is destroyed first and the connection ends before they do.
    QObject view;
    auto *recorder = dynamic_cast<SceneRecorder *>(manager().recorder());
    QVERIFY(recorder);
    QObject::connect(recorder, &SceneRecorder::recorded, &view,
                     [&](Building &b, const std::vector<Json> &packets, KnxDevice &board) {
                         // A failure here leaves only the lambda. The assignments below are then
                         // skipped, so the size check after send() fails as well.
                         QCOMPARE(&b, h.building.get());
                         recorded = packets;
                         recordedFor = &board;
                     });
    COMM_BR_SEND_TELEGRAM t;
    t.packets = {Json{{"id", 101}, {"com", 2}, {"st", 1}}, Json{{"id", 201}, {"com", 2}, {"st", 0}}};
    // The forced mode does not bypass recording. The results are read right after this call
    // without waiting, so the signal has to be delivered while send() runs.
    manager().send(t, h.main.get(), ConnectionMode::Local);
    QCOMPARE(recorded.size(), size_t(2));
    QCOMPARE(recorded[1]["id"].get<int>(), 201);
    QCOMPARE(recordedFor, h.main.get());
    QCOMPARE(h.building->currentScenario.packets.size(), size_t(2)); // heard once recorded
}

// A null board must be accepted without a crash, and it must not fall through to the broker
// either.
void TestCommunicationManager::noBoardNoFailure()
{
    manager().send(COMM_BR_GET_ALL_ITEM_STATES(), nullptr);
    QVERIFY(broker->commands.empty());
}

QTEST_MAIN(TestCommunicationManager)
#include "tst_communication_manager.moc"
