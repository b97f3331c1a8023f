#pragma once
// Helpers of the board-link tests: settings that keep every address of the
// link on loopback, a signed-in user with one building and its boards, items
// that record what reaches them (and a music player that records the
// addresses it is told), stand-ins for the broker transport and the
// reply handlers, and the test's session on a clock that keeps the
// transport's pauses until the test moves it.

#include "constants/app_config.h"
#include "support/loopback_link.h"
#include "constants/json.h"
#include "models/building.h"
#include "models/communications/communication.h"
#include "models/communications/communication_manager.h"
#include "models/communications/local_udp.h"
#include "models/communications/received_command.h"
#include "models/ftp/ftp_data.h"
#include "models/item.h"
#include "models/items/music_player/music_player.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/managers/service_manager.h"
#include "services/session.h"
#include "support/fake_clock.h"
#include "support/board_emulator_process.h"

#include <QHostAddress>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>
#include "support/test_session.h"

namespace link_fixture {

// Board uids are 24 hexadecimal digits: with the key suffix they make a
// 32-digit key, as real boards have.
inline const QString kMainUid = QStringLiteral("0123456789abcdef01234567");
inline const QString kSecondUid = QStringLiteral("89abcdef0123456701234567");
inline const QString kThirdUid = QStringLiteral("fedcba9876543210fedcba98");

// Loopback stand-ins for the multicast group, the access point and the broadcast address.
inline const QString kMulticast = QStringLiteral("127.0.0.3");
inline const QString kAccessPoint = QStringLiteral("127.0.0.4");
inline const QString kBroadcast = QStringLiteral("127.0.0.5");

// The link of the current session on loopback (see loopbackBoardLink).
inline void configureLoopback(quint16 boardPort) { loopbackBoardLink(currentSession().settings(), boardPort, kMulticast); }

// An item that records every update it gets; it can be told to fail.
class ProbeItem : public Item
{
public:
    ProbeItem(int itemId, int buildingId, int deviceId)
    {
        id = itemId;
        building_id = buildingId;
        device_id = deviceId;
    }
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override
    {
        updates.push_back(data);
        commands.push_back(command ? std::optional<CommandTypes>(command->commandType())
                                   : std::nullopt);
        if (throwOnUpdate)
            throw std::runtime_error("probe item failure");
        emit stateChanged();
    }
    std::vector<Json> updates;
    std::vector<std::optional<CommandTypes>> commands;
    bool throwOnUpdate = false;
};

struct Home
{
    std::shared_ptr<User> user;
    std::shared_ptr<Building> building;
    std::shared_ptr<KnxDevice> main;   // id 11
    std::shared_ptr<KnxDevice> second; // id 12
    std::vector<std::shared_ptr<ProbeItem>> items; // 101, 102 on main; 201 on second
};

inline std::shared_ptr<KnxDevice> addBoard(Building &b, const std::shared_ptr<Building> &owner,
                                           int id, const QString &uid)
{
    auto board = std::make_shared<KnxDevice>(0x1100 + id, id, uid);
    board->building = owner;
    board->timerDisconnectStop(); // no supervision running behind the tests
    b.devices.push_back(board);
    return board;
}

// A signed-in user with building 7: main board 11 and board 12, items 101 and
// 102 on the main board, 201 on board 12.
inline Home signIn()
{
    Home h;
    h.user = std::make_shared<User>();
    h.user->id = 1001;
    h.building = std::make_shared<Building>(QStringLiteral("Home"), 7);
    h.building->device_id = 11;
    h.main = addBoard(*h.building, h.building, 11, kMainUid);
    h.second = addBoard(*h.building, h.building, 12, kSecondUid);
    for (auto [itemId, boardId] : {std::pair{101, 11}, std::pair{102, 11}, std::pair{201, 12}}) {
        auto item = std::make_shared<ProbeItem>(itemId, 7, boardId);
        h.items.push_back(item);
        h.building->items.push_back(item);
        item->setBuilding(h.building); // as the building's casting tells its items
    }
    h.user->buildings.push_back(h.building);
    currentSession().auth().setUser(h.user);
    return h;
}

inline void signOut()
{
    currentSession().transfers().forgetAll();
    currentSession().auth().setUser(nullptr);
}

// A transport that keeps what it would send.
class FakeTransport : public Communication
{
public:
    // Paces on the current session's clock unless given another.
    explicit FakeTransport(Clock &clock = currentSession().clock()) : Communication(clock) {}
    struct Sent
    {
        QByteArray bytes;
        QString board; // uid
    };
    void stopListening() override {}
    void send(const Command &command, KnxDevice &board) override
    {
        commands.push_back({command.commandType(), command.toJson(), board.uid});
    }
    bool sendDirectly(const QByteArray &bytes, KnxDevice &board) override
    {
        direct.push_back({bytes, board.uid});
        return !failDirect;
    }
    struct Command_
    {
        CommandTypes type;
        Json body;
        QString board;
    };
    std::vector<Command_> commands;
    std::vector<Sent> direct;
    bool failDirect = false;
};

// The test's own session (fresh links, handlers and account) on a clock
// that moves only when the test moves it: the transport's pauses wait there.
struct LinkSession
{
    LinkSession()
    {
        auto fake = std::make_unique<FakeClock>();
        time = fake.get();
        session = std::make_unique<TestSession>(std::move(fake));
    }
    FakeClock *time = nullptr;
    std::unique_ptr<Session> session;
};

// A music player that records the addresses it is told.
class RecordingPlayer : public MusicPlayer
{
public:
    explicit RecordingPlayer(const Item *plain) : MusicPlayer(plain) {}
    void setIp(const QString &address) override
    {
        addresses << address;
        MusicPlayer::setIp(address);
    }
    QStringList addresses;
};

// A music player of board `boardId`, named `name`, added to the building.
inline std::shared_ptr<RecordingPlayer> addPlayer(Building &b, int itemId, int boardId,
                                                  const QString &name)
{
    Item plain;
    plain.id = itemId;
    plain.building_id = b.id;
    plain.device_id = boardId;
    plain.setName(name);
    auto player = std::make_shared<RecordingPlayer>(&plain);
    b.items.push_back(player);
    player->setBuilding(b.weak_from_this());
    return player;
}

// Records what reaches the session handler.
class RecordingAuthentication : public AuthenticationManagement
{
public:
    using AuthenticationManagement::AuthenticationManagement;
    struct Call
    {
        QString what;
        QString board;
        std::optional<CommandTypes> type;
        Json reply;
        std::optional<QHostAddress> sender;
        bool answersSearch = false;
    };
    void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply,
                       const std::optional<QHostAddress> &sender) override
    {
        calls.push_back({QStringLiteral("command"), board.uid, command.commandType(), reply, sender});
    }
    // Recorded, then handled for real: whether it may move an address is the
    // handler's own decision.
    void handleGetInfoCommand(const Json &reply, const IdentitySource &source) override
    {
        calls.push_back({QStringLiteral("getInfo"), {}, std::nullopt, reply, source.sender,
                         source.answersSearch});
        AuthenticationManagement::handleGetInfoCommand(reply, source);
    }
    void handleReconnectCommand(KnxDevice &board) override
    {
        calls.push_back({QStringLiteral("reconnect"), board.uid, std::nullopt, {}, std::nullopt});
    }
    void handleSearchBoardCommand(const Json &reply) override
    {
        calls.push_back({QStringLiteral("search"), {}, std::nullopt, reply, std::nullopt});
    }
    std::vector<Call> calls;
};

inline RecordingAuthentication &recordAuthentication()
{
    auto recorder = std::make_unique<RecordingAuthentication>(currentSession().replies().session());
    RecordingAuthentication &ref = *recorder;
    currentSession().replies().authenticationManagement = std::move(recorder);
    return ref;
}

// A frame built by hand: [flag][group][command] + payload.
inline QByteArray frame(CommandTypes type, const QByteArray &payload = {}, bool flagged = false)
{
    const auto pair = groupIDcommandID(type);
    QByteArray f;
    f.append(char(flagged ? 1 : 0));
    f.append(char(pair[0]));
    f.append(char(pair[1]));
    return f + payload;
}

inline QString text(const Json &j) { return QString::fromStdString(json::dump(j)); }

} // namespace link_fixture

// ----- The board emulator -----

namespace link_fixture {

inline const QString kMainHost = QStringLiteral("127.0.0.2");
inline const QString kSecondHost = QStringLiteral("127.0.0.6");

// The key text of a board without a 16-character key of its own.
inline QString keyOf(const QString &uid) { return uid + QStringLiteral("7A3C9E1F"); }

// The building as the emulator plays it: the main board (items 101, 102) on
// 127.0.0.2, board 12 (item 201) on 127.0.0.6, and on each stand-in address
// (127.0.0.3/4/5) a board that reads frames enciphered for kThirdUid.
inline Json emulatedBuilding(const Json &mainFiles = Json::object())
{
    auto board = [](const QString &uid, int id, const QString &host, bool main, Json items) {
        return Json{{"uid", uid.toStdString()}, {"id", id}, {"host", host.toStdString()},
                    {"main", main}, {"items", std::move(items)}};
    };
    Json main = board(kMainUid, 11, kMainHost, true,
                      Json::array({Json{{"id", 101}, {"kind", "swl"}, {"state", Json{{"st", 0}}}},
                                   Json{{"id", 102}, {"kind", "dimmer"},
                                        {"state", Json{{"st", 0}, {"br", 40}}}}}));
    main["files"] = mainFiles;
    Json boards = Json::array({main,
                               board(kSecondUid, 12, kSecondHost, false,
                                     Json::array({Json{{"id", 201}, {"kind", "swl"},
                                                       {"state", Json{{"st", 0}}}}}))});
    const QStringList standIns{kMulticast, kAccessPoint, kBroadcast};
    for (int i = 0; i < standIns.size(); ++i) {
        Json b = board(QStringLiteral("a%1a%1a%1a%1a%1a%1a%1a%1a%1a%1a%1a%1").arg(i + 1).left(24),
                       21 + i, standIns[i], false, Json::array());
        b["key"] = keyOf(kThirdUid).toStdString();
        boards.push_back(b);
    }
    return Json{{"boards", boards}};
}

// The start of a test that talks to the emulator: no drop rule left by an
// earlier test, signed in (signIn), the main board at its emulated address
// and on the local network, and the link listening on a new socket. Nothing
// runs the event loop once the link listens, so what the test sets up next
// is in place before the first frame arrives. False, with the step that
// failed as a warning, when one did not come about.
// Probing: the link's own start-up, which logs in to the boards once bound.
//   QVERIFY(signInToEmulator(h, emulator));
enum class Listening { Quiet, Probing };
[[nodiscard]] inline bool signInToEmulator(Home &h, BoardEmulatorProcess &emulator,
                                           Listening listening = Listening::Quiet)
{
    if (!emulator.control(Json{{"cmd", "clearDrops"}})) {
        qWarning("the emulator did not clear its drop rules");
        return false;
    }
    h = signIn();
    h.main->setIp(QHostAddress(kMainHost));
    h.main->setNetworkConnected(true);
    LocalUDP &udp = currentSession().links().localUDP();
    udp.stopListening();
    if (listening == Listening::Probing)
        currentSession().links().initReceiver();
    else
        udp.startListening();
    if (!udp.isBound()) {
        qWarning("the board link is not bound");
        return false;
    }
    return true;
}

// The frame log lines with this direction and type from index `from` on.
inline std::vector<Json> framesOf(BoardEmulatorProcess &emulator, const char *dir,
                                  const char *type, std::size_t from = 0)
{
    std::vector<Json> found;
    const auto &log = emulator.log();
    for (std::size_t i = from; i < log.size(); ++i)
        if (log[i].value("event", "") == "frame" && log[i].value("dir", "") == dir
            && log[i].value("type", "") == type)
            found.push_back(log[i]);
    return found;
}

// Sends the empty COMM_NULL frame to an address and waits until the emulator
// has logged it: every frame sent earlier on the same path has arrived by then.
inline bool marker(BoardEmulatorProcess &emulator, const QString &host, std::size_t from)
{
    currentSession().links().localUDP().sendToIp(QByteArray(3, '\0'), QHostAddress(host));
    const std::string local = host.toStdString();
    return emulator
        .waitForLog(
            [&](const Json &l) {
                return l.value("event", "") == "frame" && l.value("dir", "") == "in"
                    && l.value("type", "") == "COMM_NULL" && l.value("local", "") == local;
            },
            5000, from)
        .has_value();
}

} // namespace link_fixture
