// Drives the whole way of a board frame through the client: a datagram from
// a board's address (or a stranger's) into the local transport's receiver,
// or a message on a board's broker topic, then the session handlers, the
// board router and the items of the tests' account (user 1001, building 1:
// boards 11, 12 and 13 with their items). The input may be taken as it is,
// or enciphered under the sending board's key first so that the fuzzer
// reaches what lies behind the cipher.
//
// Input: byte 0 picks the sender (a board of the account, or a stranger),
// byte 1 the way in (bit 0: encipher the rest after its first two bytes
// under the sender's key; bit 1: through the broker; bit 2: a login of ours
// is waiting for an answer), the rest is the frame ([flag][group][command]
// + body; with bit 0, [group][command] + plain body).
//
// Beyond crashes and sanitizer reports, one finding is ours: a frame whose
// body opens under no board's key changed a board's address or link.

#include "fuzz_quiet.h"
#include "classes/clock.h"
#include "classes/notifier.h"
#include "classes/snackbar.h"
#include "constants/app_config.h"
#include "classes/cipher.h"
#include "constants/json.h"
#include "logger/logger_controller.h"
#include "models/communications/communication.h"
#include "models/communications/communication_manager.h"
#include "models/communications/local_udp.h"
#include "models/communications/mqtt/mqtt_base.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "services/session.h"
#include "models/ftp/ftp_data.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/transport_wiring.h"
#include "services/managers/service_manager.h"
#include "services/session.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using fuzz::NoBroker;
using fuzz::Quiet;
using fuzz::silence;

const QHostAddress kStranger(QStringLiteral("127.0.0.99"));

struct World
{
    // The process's session; never destroyed, like the world.
    Session *session = nullptr;
    QTemporaryDir dataDir;
    std::unique_ptr<MQTTServer> broker;
    qint64 now = 1'700'000'000'000;
    quint64 delivery = 0;
};
World *g_world = nullptr;

// The world's time, for the session the boards read it from; nothing is
// ever run later.
class WorldClock final : public Clock
{
public:
    qint64 nowMs() const override { return g_world->now; }
    qint64 monotonicMs() const override { return g_world->now; }
    void after(int, const QObject *, Task) override {}
};

void signIn()
{
    fuzz::signInFixtureAccount(*g_world->session);
    for (const auto &board : g_world->session->auth().user()->devices())
        board->timerDisconnectStop();
}

std::vector<std::shared_ptr<KnxDevice>> boards()
{
    const std::shared_ptr<User> &user = g_world->session->auth().user();
    return user ? user->devices() : std::vector<std::shared_ptr<KnxDevice>>{};
}

QHostAddress addressOf(std::size_t index) { return QHostAddress(quint32(0x7f00000a + index)); }

// Every board at its own loopback address, reachable, not blocked.
void resetBoards()
{
    if (!g_world->session->auth().user())
        signIn();
    std::size_t i = 0;
    for (const auto &board : boards()) {
        board->setIp(addressOf(i++));
        board->setUserBlocked(false);
        board->setNetworkConnected((i & 1) != 0); // some boards take the broker's way
        board->setServerConnected(false);
    }
}

struct LinkState
{
    std::optional<QHostAddress> ip;
    bool network, server, blocked;
    bool operator==(const LinkState &o) const
    {
        return ip == o.ip && network == o.network && server == o.server && blocked == o.blocked;
    }
};

std::vector<LinkState> linkStates()
{
    std::vector<LinkState> states;
    for (const auto &board : boards())
        states.push_back({board->ip(), board->networkConnected(), board->serverConnected(),
                          board->userBlocked()});
    return states;
}

// Whether the key of any board opens the frame's body to a JSON object.
bool opensUnderSomeKey(const QByteArray &frame)
{
    if (!Communication::isEnciphered(frame))
        return true; // plain frames are judged by type, not by a key
    for (const auto &board : boards()) {
        if (!board->keyUsable())
            continue;
        // Read as the receivers read it: the text up to a zero byte (padding),
        // or the report text with the control characters dropped.
        const QString text = Communication::messageParser(frame, board->generateEncryptionKey(), true);
        for (const QString &candidate : {text, KnxDevice::reportText(text)}) {
            const std::optional<Json> body = json::parse(candidate.toStdString());
            if (body && body->is_object())
                return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    // FUZZ_VERBOSE=1 keeps the client's lines, to read a finding.
    if (qEnvironmentVariableIsEmpty("FUZZ_VERBOSE"))
        qInstallMessageHandler(silence);
    g_world = new World;
    g_world->session = new Session(std::make_unique<WorldClock>());
    AppConfig &config = g_world->session->settings();
    config.dataDir = g_world->dataDir.path();
    config.boardLinkLoopbackOnly = true;
    config.boardBindAddress = QStringLiteral("127.0.0.1");
    config.boardListenPort = 0;
    config.boardMulticastAddress = QStringLiteral("127.0.0.3");
    config.boardAccessPointAddress = QStringLiteral("127.0.0.4");
    config.boardBroadcastAddress = QStringLiteral("127.0.0.5");
    config.mainServer = QStringLiteral("https://127.0.0.1:1");
    config.secondServer = QStringLiteral("https://127.0.0.1:1");
    g_world->session->setNotifier(std::make_unique<Quiet>());
    // Nothing leaves the process and nothing waits for later.
    g_world->session->auth().useStandIn(std::make_unique<fuzz::QuietAccount>());
    g_world->session->links().setSink([](const Command &, KnxDevice *, auto) {});
    g_world->broker = std::make_unique<MQTTServer>(g_world->session->settings(), *g_world->session, [](const Json &) { return std::make_shared<NoBroker>(); });
    services::wireBoardRouter(*g_world->broker);
    signIn();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    g_world->now += 1000; // the windows of our requests open and close
    resetBoards();
    const std::vector<std::shared_ptr<KnxDevice>> all = boards();
    const std::size_t pick = data[0] % (all.size() + 1);
    const std::shared_ptr<KnxDevice> sender = pick < all.size() ? all[pick] : nullptr;
    const bool encipher = data[1] & 1;
    const bool viaBroker = data[1] & 2;
    const bool loginWaiting = data[1] & 4;
    QByteArray frame(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));
    if (encipher) {
        if (frame.size() < 2 || !sender || !sender->keyUsable())
            return 0;
        const QByteArray body = Cipher(sender->generateEncryptionKey()).encrypt(frame.mid(2));
        frame = QByteArray(1, char(1)) + frame.left(2) + body;
    }
    LocalUDP &udp = g_world->session->links().localUDP();
    if (loginWaiting && sender)
        udp.noteRequest(CommandTypes::COMM_SYS_LOGIN, *sender->ip(), sender->uid);

    const bool opens = opensUnderSomeKey(frame);
    const std::vector<LinkState> before = linkStates();
    try {
        if (viaBroker) {
            if (!sender)
                return 0;
            const QString topic = sender->uid + QStringLiteral("/Users/1001");
            g_world->broker->handleMessages(MqttMessage{topic, frame, ++g_world->delivery}, nullptr);
        } else {
            udp.handleDatagram(frame, sender ? *sender->ip() : kStranger);
        }
    } catch (const JsonReadError &) {
    } catch (const CipherError &) {
    } catch (const FrameError &) {
    }
    if (!opens && g_world->session->auth().user() && linkStates() != before) {
        const std::vector<LinkState> after = linkStates();
        for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
            qWarning("board %zu: address %s -> %s, local %d -> %d, broker %d -> %d, blocked %d -> %d", i,
                     qPrintable(before[i].ip ? before[i].ip->toString() : QStringLiteral("-")),
                     qPrintable(after[i].ip ? after[i].ip->toString() : QStringLiteral("-")),
                     before[i].network, after[i].network, before[i].server, after[i].server,
                     before[i].blocked, after[i].blocked);
        __builtin_trap(); // a frame nobody's key opens changed a board's link
    }
    // What a run leaves behind would pile up over millions of runs: the
    // building log, transfers a login started, objects waiting for the
    // event loop to delete them.
    g_world->session->snackbar().clearShown();
    g_world->session->logger().logs.clear();
    g_world->session->transfers().forgetAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
