// Frames built by the client's codec against the board emulator, both ways:
// what the client sends must be read by the emulator as the same command with
// the same body, and what the emulator sends must be read back by the client's
// codec (commandParser, messageParser, readDataFrame) and command readers.
// The emulator is written independently of the client, so each side checks
// the other; a disagreement between them fails here.
//
// Every test starts its own emulator on a free loopback port and talks to it
// through a plain socket bound to 127.0.0.1; all waits are bounded.

#include "constants/json.h"
#include "models/communications/command_types.h"
#include "models/communications/commands/audio/audio_commands.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/discovery/discovery_commands.h"
#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/communications/commands/mqtt/mqtt_commands.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/communications/communication.h"
#include "models/knx_device.h"
#include "support/board_emulator_process.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

// 24 hexadecimal digits: with the key suffix the key text has 32 characters
// and is read as a 16-byte hexadecimal key.
const QString kUid = QStringLiteral("0123456789abcdef01234567");
// Given both to prepareMessage() and to toJsonFor(), so the body sent and the body expected name
// the same user.
constexpr int kUser = 42;
constexpr int kBoardId = 3;
// Chunks per window, kept small so that files of a few kilobytes cross a window border. With
// 1024-byte chunks one window covers 2048 bytes.
constexpr int kWindow = 2;
// Upper limit for a single wait, not a delay: each wait ends as soon as its condition holds.
constexpr int kWaitMs = 5000;

std::string s(const QString &text) { return text.toStdString(); }

// Printable bytes without a zero byte (a received file ends at its first zero).
QByteArray fileContent(int size, char first = 'a')
{
    QByteArray data(size, '\0');
    // 7 and 26 share no factor, so all 26 letters appear before the pattern repeats: a, h, o, v, c
    // and so on. Byte 1024 is letter 18, an s where byte 0 is an a, so a chunk stored at the wrong
    // offset shows up in the comparison.
    for (int i = 0; i < size; ++i)
        data[i] = char(first + (i * 7) % 26);
    return data;
}

// The one board that the tests start from. Expected values elsewhere in these tests repeat its
// numbers, such as versions 4, 5, 6 and 7, building 9 and brightness 40, so a change here must be
// carried over to them.
Json boardDescription(const QString &uid = kUid, const QString &pk = {})
{
    Json board = {
        {"uid", s(uid)}, {"id", kBoardId}, {"name", "Main board"}, {"hv", "EMU-1"},
        {"version", 4}, {"dv", 5}, {"uv", 6}, {"sv", 7}, {"buildingId", 9}, {"qrCode", "QR-9"},
        {"location", {{"valid", 1}, {"latitude", 35.7}, {"longitude", 51.4}}},
        {"ftpWindow", kWindow},
        {"items", Json::array({Json{{"id", 12}, {"kind", "swl"}, {"state", {{"st", 0}}}},
                               Json{{"id", 13}, {"kind", "dimmer"},
                                    {"state", {{"st", 0}, {"br", 40}}}}})},
        {"files", {{"/0:/Scenes/1", s(QString::fromLatin1(fileContent(2500)))},
                   {"/1:/Music/a.mp3", {{"base64", "AAECAwQF"}}}}},
        {"scenes", Json::array({Json{{"id", "1"}, {"name", "evening"}}})},
    };
    // Without an own key the field is left out rather than sent empty, and the emulator derives
    // the key from the uid.
    if (!pk.isEmpty())
        board["pk"] = s(pk);
    return Json{{"boards", Json::array({board})}};
}

// The key text the client enciphers this board's frames with.
QString clientKey(const QString &uid, const QString &pk = {})
{
    // A throwaway device object produces the key, so the tests use the client's real rule and do
    // not restate it.
    KnxDevice board(0, kBoardId, uid);
    board.pk = pk;
    return board.generateEncryptionKey();
}

std::string typeName(CommandTypes type) { return s(commandTypeName(type)); }

// Reverse lookup through the client's own names, by a scan over all values. An unknown name gives
// COMM_NULL, so a misspelt type makes the caller's wait come back empty.
CommandTypes typeNamed(const std::string &name)
{
    for (int i = 0; i < kCommandTypesCount; ++i)
        if (typeName(static_cast<CommandTypes>(i)) == name)
            return static_cast<CommandTypes>(i);
    return CommandTypes::COMM_NULL;
}

// Plain char may be signed. Without the cast a byte of 0x80 or more would read as a negative
// number and never equal the value in the log.
int byteAt(const QByteArray &frame, int i) { return static_cast<std::uint8_t>(frame.at(i)); }

// A key of a log line or body; null when it is missing (never throws).
Json field(const Json &object, const char *key)
{
    return object.is_object() ? object.value(key, Json()) : Json();
}

// A body as the emulator logs it: its log never holds a key or a password,
// so those fields read "<hidden>" there and everything else is compared as sent.
Json asLogged(const Json &value)
{
    // Walks the whole value, because a hidden field can sit at any depth; objects inside arrays
    // are handled by the recursive call.
    if (value.is_array()) {
        Json out = Json::array();
        for (const auto &v : value)
            out.push_back(asLogged(v));
        return out;
    }
    if (!value.is_object())
        return value;
    Json out = Json::object();
    for (const auto &[k, v] : value.items()) {
        // Null and empty values stay as they are: {"pass": "x"} becomes "<hidden>", while {"pass":
        // ""} is compared unchanged.
        const bool secret = (k == "pk" || k == "pass" || k == "password" || k == "token"
                             || k == "privateKey")
                            && !v.is_null() && v != Json("");
        // A field named "key" is hidden only when it holds text. In file transfers it is a number,
        // such as 1234, and must stay visible so that the tests can compare it.
        out[k] = secret || (k == "key" && v.is_string()) ? Json("<hidden>") : asLogged(v);
    }
    return out;
}

// Runs a reader of the client's; a failure gives no value and a message
// instead of an exception, which would end the whole test run.
template<typename F>
auto tryRead(F &&read) -> std::optional<std::decay_t<decltype(read())>>
{
    try {
        return read();
    } catch (const std::exception &e) {
        qWarning("read failed: %s", e.what());
        return std::nullopt;
    }
}

// The emulator and a client socket on loopback.
class BoardLink
{
public:
    // Must succeed before any other method is used. On failure the reason is kept in error, which
    // callers print with their QVERIFY2.
    bool start(const Json &description, const QStringList &args = {})
    {
        if (!emulator.start(description, args)) {
            error = emulator.errorString();
            return false;
        }
        // Port 0 lets the system choose a free port, so tests running side by side do not collide.
        if (!socket.bind(QHostAddress(QHostAddress::LocalHost), 0)) {
            error = socket.errorString();
            return false;
        }
        return true;
    }

    // A position in the log. Passed on as the start of a later search, it keeps older lines of the
    // same kind from matching.
    std::size_t mark() { return emulator.log().size(); }

    // Sends one frame; returns the emulator's log line of it.
    std::optional<Json> send(const QByteArray &frame)
    {
        // Taken before the write. Taken afterwards, it could already lie past the line this frame
        // causes, and the wait would time out.
        const std::size_t from = mark();
        // The group and command bytes are read from positions 1 and 2 below, so shorter frames are
        // rejected first. A partly written datagram counts as a failure too.
        if (frame.size() < 3
            || socket.writeDatagram(frame, emulator.address(), emulator.port()) != frame.size())
            return std::nullopt;
        const int group = byteAt(frame, 1);
        const int command = byteAt(frame, 2);
        // Matches on the two header numbers rather than on the decoded body, so a frame the board
        // cannot decipher still finds its line. frameUnderAnotherKeyIsRefused() depends on this to
        // read the error.
        return emulator.waitForLog(
            [&](const Json &line) {
                return line.value("event", "") == "frame" && line.value("dir", "") == "in"
                    && line.value("group", -1) == group && line.value("command", -1) == command;
            },
            kWaitMs, from);
    }

    std::optional<Json> send(const Command &command, bool encrypted, const QString &keyText)
    {
        // Building the frame may throw; tryRead() turns that into an empty result, which the
        // caller's QVERIFY reports.
        const auto frame = tryRead(
            [&] { return Communication::prepareMessage(command, kUser, keyText, encrypted); });
        return frame ? send(*frame) : std::nullopt;
    }

    // The next datagram from the emulator's board.
    std::optional<QByteArray> receive(int timeoutMs = kWaitMs)
    {
        // A datagram that is already queued is taken at once. Otherwise qWaitFor() runs the event
        // loop until one arrives or the time is up.
        if (!socket.hasPendingDatagrams()
            && !QTest::qWaitFor([&] { return socket.hasPendingDatagrams(); }, timeoutMs))
            return std::nullopt;
        const QNetworkDatagram datagram = socket.receiveDatagram();
        // A datagram from any other address or port ends the call with no value; it is neither
        // returned nor skipped.
        if (datagram.senderAddress() != emulator.address()
            || datagram.senderPort() != int(emulator.port()))
            return std::nullopt;
        return datagram.data();
    }

    // The next datagram of this type; others (keep-alives, reports) are passed over.
    std::optional<QByteArray> receive(CommandTypes type, int timeoutMs = kWaitMs)
    {
        // One clock for the whole loop. Each inner wait gets only the time left, so a stream of
        // keep-alives cannot stretch the call far beyond timeoutMs.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            auto frame = receive(int(timeoutMs - clock.elapsed()));
            if (!frame)
                return std::nullopt;
            if (frame->size() >= 3 && Communication::commandParser(*frame).commandType() == type)
                return frame;
        }
        return std::nullopt;
    }

    // The frames the board sent before its answer to a search sent now. The
    // board handles frames in order and answers each at once, so this shows
    // what the earlier frames brought back, without waiting for a time.
    std::optional<QList<QByteArray>> framesBeforeSearchAnswer()
    {
        // The search goes out in clear with an empty key, so it works even when the frames before
        // it used a key the board does not know.
        if (!send(Communication::prepareMessage(COMM_SEARCH_BOARD(), kUser, QString(), false)))
            return std::nullopt;
        QList<QByteArray> before;
        // An empty list means the board answered the search and sent nothing before it. No value
        // means the search answer never came, which proves nothing about silence, so callers check
        // the two separately.
        while (auto frame = receive()) {
            if (frame->size() >= 3
                && Communication::commandParser(*frame).commandType()
                    == CommandTypes::COMM_SEARCH_BOARD)
                return before;
            before.append(*frame);
        }
        return std::nullopt;
    }

    // The body of a command frame as the client reads it.
    static std::optional<Json> body(const QByteArray &frame, const QString &keyText)
    {
        // Three things must hold: the text deciphers, it parses as JSON, and it is an object. A
        // wrong key may fail at any of these steps, and the caller sees the same empty result.
        const auto text = tryRead([&] { return Communication::messageParser(frame, keyText); });
        if (!text)
            return std::nullopt;
        const auto parsed = json::parse(*text);
        if (!parsed || !parsed->is_object())
            return std::nullopt;
        return parsed;
    }

    BoardEmulatorProcess emulator;
    QUdpSocket socket;
    QString error;
};

using CommandFactory = std::function<std::shared_ptr<Command>()>;
// Reads a decoded reply body the way its handler does; throws when it cannot.
using ReplyReader = std::function<void(const Json &)>;

// The arguments are copied into the lambda, because the data function has returned by the time the
// test calls it. Each call builds a new command.
template<typename T, typename... Args>
CommandFactory make(Args... args)
{
    return [=] { return std::make_shared<T>(args...); };
}

// The parsed object is dropped on purpose: the only question is whether fromJson() throws.
template<typename T>
ReplyReader readAs()
{
    return [](const Json &body) { (void)T::fromJson(body); };
}

// A command of any type with a ready body (the command-table check).
class RawCommand : public Command
{
public:
    // Pairs any command type with any body, so the table check can frame types without building
    // each real command class.
    RawCommand(CommandTypes type, Json body) : m_type(type), m_body(std::move(body)) {}
    CommandTypes commandType() const override { return m_type; }
    Json toJson() const override { return m_body; }

private:
    CommandTypes m_type;
    Json m_body;
};

} // namespace

// Json converts implicitly to too many types for QCOMPARE's overloads.
#define COMPARE_JSON(actual, expected)                                                          \
    do {                                                                                       \
        const Json actual_ = (actual);                                                         \
        const Json expected_ = (expected);                                                     \
        QVERIFY2(actual_ == expected_,                                                         \
                 qPrintable(QStringLiteral("%1\n    differs from\n%2")                          \
                                .arg(QString::fromStdString(json::dump(actual_)),               \
                                     QString::fromStdString(json::dump(expected_)))));          \
    } while (false)

namespace QTest {
// Lets QCOMPARE print both strings when they differ. The text has to come from qstrdup(), because
// Qt Test frees it with delete[].
template<>
inline char *toString(const std::string &value)
{
    return qstrdup(value.c_str());
}
} // namespace QTest

// Test data columns store their values as QVariant, so QFETCH can only return types declared as
// metatypes.
Q_DECLARE_METATYPE(CommandFactory)
Q_DECLARE_METATYPE(ReplyReader)

class TestFrameRoundTrip : public QObject
{
    Q_OBJECT
private Q_SLOTS:

    void boardKeyRule_data();
    void boardKeyRule();
    void frameUnderAnotherKeyIsRefused();
    void commandTableAgrees();
    void everyFamily_data();
    void everyFamily();
    void sessionReplies_data();
    void sessionReplies();
    void identityInClear();
    void telegramsAndItemStates();
    void fileDownload_data();
    void fileDownload();
    void fileUpload_data();
    void fileUpload();
    void corruptedChunkIsNotTaken();
    void boardFramesOfAudioAndBrokerFamilies();
};

// ----- The board key -------------------------------------------------------

void TestFrameRoundTrip::boardKeyRule_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("pk");

    // The suffix adds 8 characters. 24 + 8 gives 32 hexadecimal digits, read as 16 bytes; the last
    // two rows give 8 + 8 = 16 and 16 + 8 = 24 characters, which are used as text.
    QTest::newRow("uid of 24 hex digits + suffix: 32-digit hex key") << kUid << QString();
    QTest::newRow("own key of 16 characters") << kUid << QStringLiteral("Qv7!k2#Lm9$pX4&z");
    // An own key counts only at exactly 16 characters. At 15 or 17 both sides must fall back to
    // the key made from the uid; if only one did, the login would not decipher.
    QTest::newRow("own key of 15 characters is not used") << kUid << QStringLiteral("Qv7!k2#Lm9$pX4&");
    QTest::newRow("own key of 17 characters is not used") << kUid << QStringLiteral("Qv7!k2#Lm9$pX4&zz");
    QTest::newRow("uid of 8 characters: 16-byte text key") << QStringLiteral("B0A4D1C2") << QString();
    QTest::newRow("uid of 16 characters: 24-byte text key") << QStringLiteral("board-0000000017") << QString();
}

// The emulator derives its key from the description's uid and pk by its own
// rule; a login enciphered under the client's key must read on the board, and
// the board's enciphered answer must read on the client.
void TestFrameRoundTrip::boardKeyRule()
{
    QFETCH(QString, uid);
    QFETCH(QString, pk);

    BoardLink link;
    QVERIFY2(link.start(boardDescription(uid, pk)), qPrintable(link.error));
    const QString key = clientKey(uid, pk);

    const COMM_SYS_LOGIN login(6, uid, kUser, true, QStringLiteral("09120000000"), 9);
    const auto in = link.send(login, login.encrypted(), key);
    QVERIFY(in);
    QVERIFY2(!in->contains("error"), in->dump().c_str());
    // The log names the board whose key opened the frame, so this shows that the keys agree and
    // not merely that a frame arrived.
    QCOMPARE(in->value("board", ""), s(uid));
    COMPARE_JSON(field(*in, "body"), login.toJsonFor(kUser));

    const auto frame = link.receive(CommandTypes::COMM_SYS_LOGIN);
    QVERIFY(frame);
    // Byte 0 of a frame tells whether its body is enciphered: 1 for enciphered, 0 for clear.
    QCOMPARE(byteAt(*frame, 0), 1);
    const auto body = BoardLink::body(*frame, key);
    QVERIFY(body);
    const auto replyRead = tryRead([&] { return COMM_SYS_LOGIN::fromJson(*body); });
    QVERIFY(replyRead);
    const auto &reply = *replyRead;
    QCOMPARE(reply.boardId, uid);
    QCOMPARE(reply.r, 0);
}

void TestFrameRoundTrip::frameUnderAnotherKeyIsRefused()
{
    BoardLink link;
    QVERIFY2(link.start(boardDescription()), qPrintable(link.error));

    const COMM_SYS_LOGIN login(6, kUid, kUser, false, QStringLiteral("09120000000"), 9);
    // The key belongs to a uid that the emulator does not have. Encryption is passed as true
    // outright, so the test does not depend on the command's own setting.
    const auto in = link.send(login, true, clientKey(QStringLiteral("fedcba9876543210fedcba98")));
    QVERIFY(in);
    // The header can be read without a key, so the frame is logged, but no board is named and an
    // error is given. The search that follows shows that no answer was sent either.
    QVERIFY(in->value("board", Json()).is_null());
    QVERIFY(in->contains("error"));
    const auto before = link.framesBeforeSearchAnswer();
    QVERIFY(before);
    QVERIFY(before->isEmpty());
}

// ----- The command table ----------------------------------------------------

// Every value's [group, command] pair must name the same command on the board.
void TestFrameRoundTrip::commandTableAgrees()
{
    BoardLink link;
    QVERIFY2(link.start(boardDescription()), qPrintable(link.error));
    const QString key = clientKey(kUid);

    const std::size_t from = link.mark();
    // All frames are sent without waiting in between; the log is read afterwards. Every body is
    // enciphered with the real board key, so only the type differs from frame to frame.
    for (int i = 0; i < kCommandTypesCount; ++i) {
        const RawCommand command(static_cast<CommandTypes>(i), Json{{"probe", i}});
        const QByteArray frame = Communication::prepareMessage(command, kUser, key, true);
        QCOMPARE(link.socket.writeDatagram(frame, link.emulator.address(), link.emulator.port()),
                 qint64(frame.size()));
    }

    // Filled by the predicate itself while it looks through the log. Seeing a line twice does no
    // harm, since it writes the same entry again.
    std::map<std::pair<int, int>, std::string> named;
    const auto last = link.emulator.waitForLog(
        [&](const Json &line) {
            if (line.value("event", "") == "frame" && line.value("dir", "") == "in")
                named[{line.value("group", -1), line.value("command", -1)}] = line.value("type", "");
            // Counts distinct pairs, not frames. Two types sharing a pair would leave the map one
            // entry short, so the wait would end without a result and the test would fail.
            return named.size() == std::size_t(kCommandTypesCount);
        },
        kWaitMs, from);
    QVERIFY2(last, qPrintable(QStringLiteral("the board logged %1 of %2 frames")
                                  .arg(named.size()).arg(kCommandTypesCount)));
    for (int i = 0; i < kCommandTypesCount; ++i) {
        const auto type = static_cast<CommandTypes>(i);
        const auto pair = groupIDcommandID(type);
        const std::pair<int, int> key(pair[0], pair[1]);
        // A pair that is not in the map yields an empty name here, which shows up as a plain
        // mismatch.
        QCOMPARE(named[key], typeName(type));
    }
}

// ----- A sample of every family, both ways ---------------------------------

void TestFrameRoundTrip::everyFamily_data()
{
    QTest::addColumn<CommandFactory>("command");
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<QString>("replyType");   // "" when the board does not answer
    QTest::addColumn<bool>("replyEncrypted");
    QTest::addColumn<ReplyReader>("read");

    // An empty std::function, for rows whose reply has no reader; everyFamily() tests for it
    // before calling.
    const ReplyReader none;
    const ReplyReader packets = [](const Json &b) { (void)json::reqArray(b, "packets"); };
    const ReplyReader clock = [](const Json &b) {
        (void)LoginTime::fromJson(json::reqObject(b, "time"));
        (void)LoginLocation::fromJson(json::reqObject(b, "location"));
    };
    const ReplyReader search = [](const Json &b) {
        (void)json::reqString(b, "uid");
        (void)json::reqString(b, "qrCode");
        (void)json::reqInt(b, "buildingID");
    };
    // The make() helper only passes constructor arguments. Commands whose fields are set after
    // construction need a factory of their own, like this one and those that follow.
    const CommandFactory telegram = [] {
        auto c = std::make_shared<COMM_BR_SEND_TELEGRAM>();
        c->packets = {DC_UPDATE_OUTPUT(13, 1, 75).toJson()};
        return c;
    };
    const CommandFactory runScene = [] {
        auto c = std::make_shared<COMM_BR_RUN_SCENE>();
        c->id = QStringLiteral("1");
        return c;
    };
    const CommandFactory ftpDone = [] { return std::make_shared<COMM_FTP_DONE>(0, 5, 0); };
    const CommandFactory tpFind = [] {
        auto c = std::make_shared<COMM_TP_FIND>(kUid);
        c->fromTP = true;
        return c;
    };
    const CommandFactory setOptions = [] {
        VolumeLevels levels;
        levels.bass = 3;
        return std::make_shared<COMM_AUDIO_SET_OPTIONS>(2, levels);
    };
    const QString login = QStringLiteral("09120000000");

    // system
    QTest::newRow("COMM_SYS_GET_INFO in clear") << make<COMM_SYS_GET_INFO>() << false
                                                << "COMM_SYS_GET_INFO" << false
                                                << readAs<COMM_SYS_GET_INFO>();
    // Identity is answered in clear even when the question was enciphered, so the reply's flag
    // does not simply follow the request's.
    QTest::newRow("COMM_SYS_GET_INFO enciphered") << make<COMM_SYS_GET_INFO>() << true
                                                  << "COMM_SYS_GET_INFO" << false
                                                  << readAs<COMM_SYS_GET_INFO>();
    QTest::newRow("COMM_SYS_LOGIN") << make<COMM_SYS_LOGIN>(6, kUid, kUser, true, login, 9) << true
                                    << "COMM_SYS_LOGIN" << true << readAs<COMM_SYS_LOGIN>();
    QTest::newRow("COMM_SYS_PING") << make<COMM_SYS_PING>() << true << "COMM_SYS_PING" << true
                                   << readAs<COMM_SYS_PING>();
    QTest::newRow("COMM_SYS_EXTEND_CONNECTION") << make<COMM_SYS_EXTEND_CONNECTION>() << true
                                                << "COMM_SYS_EXTEND_CONNECTION" << true
                                                << readAs<COMM_SYS_EXTEND_CONNECTION>();
    QTest::newRow("COMM_SYS_NET_DEVICES") << make<COMM_SYS_NET_DEVICES>() << true
                                          << "COMM_SYS_NET_DEVICES" << true
                                          << readAs<COMM_SYS_NET_DEVICES>();
    QTest::newRow("COMM_SYS_GET_TIME") << make<COMM_SYS_GET_TIME>() << true << "COMM_SYS_GET_TIME"
                                       << true << clock;
    QTest::newRow("COMM_SYS_GET_LOGS") << make<COMM_SYS_GET_LOGS>() << true << "COMM_SYS_GET_LOGS"
                                       << true << ReplyReader([](const Json &b) {
                                              (void)json::reqArray(b, "log");
                                          });
    // Sent in clear (a board without a key yet must read it); the board answers enciphered.
    QTest::newRow("COMM_SYS_WIFI_CONNECT in clear")
        << make<COMM_SYS_WIFI_CONNECT>(QStringLiteral("secret"), QStringLiteral("Home"), kUid, 4, 0)
        << false << "COMM_SYS_WIFI_CONNECT" << true << none;
    // bridge
    QTest::newRow("COMM_BR_SEND_TELEGRAM") << telegram << true << "COMM_BR_UPDATE_ITEM" << true
                                           << packets;
    // The same packets reader as for the telegram row, but the reply keeps the type of its
    // request. A telegram is answered with COMM_BR_UPDATE_ITEM instead.
    QTest::newRow("COMM_BR_GET_ALL_ITEM_STATES") << make<COMM_BR_GET_ALL_ITEM_STATES>() << true
                                                 << "COMM_BR_GET_ALL_ITEM_STATES" << true << packets;
    QTest::newRow("COMM_BR_GET_SCENES") << make<COMM_BR_GET_SCENE>() << true << "COMM_BR_GET_SCENES"
                                        << true << ReplyReader([](const Json &b) {
                                               (void)COMM_BR_GET_SCENE::fromJson(b);
                                           });
    QTest::newRow("COMM_BR_RUN_SCENE") << runScene << true << "COMM_BR_RUN_SCENE" << true << none;
    // file and SD card
    QTest::newRow("COMM_FTP_START read")
        << make<COMM_FTP_START>(1234, QStringLiteral("/0:/Scenes/1"), 0, 0) << true
        << "COMM_FTP_START" << true << readAs<COMM_FTP_START>();
    QTest::newRow("COMM_FTP_START of a missing file")
        << make<COMM_FTP_START>(1235, QStringLiteral("/0:/Scenes/404"), 0, 0) << true
        << "COMM_FTP_FAILED" << true << readAs<COMM_FTP_FAILED>();
    // An empty reply type sends everyFamily() down its other branch, where silence and an
    // "unhandled" line in the log are what must be seen.
    QTest::newRow("COMM_FTP_DONE") << ftpDone << true << "" << false << none;
    QTest::newRow("COMM_FTP_SCAN_PATH") << make<COMM_FTP_SCAN_PATH>(QStringLiteral("/1:/Music"))
                                        << true << "COMM_FTP_SCAN_PATH" << true
                                        << readAs<COMM_FTP_SCAN_PATH>();
    QTest::newRow("COMM_FTP_NEW_FOLDER") << make<COMM_FTP_NEW_FOLDER>(QStringLiteral("/1:/Music/New/"))
                                         << true << "COMM_FTP_NEW_FOLDER" << true
                                         << readAs<COMM_FTP_NEW_FOLDER>();
    QTest::newRow("COMM_FTP_RENAME")
        << CommandFactory([] {
               // inFolder() is a static builder that joins the folder with both names, so it
               // cannot go through make(), which calls the constructor.
               return std::make_shared<COMM_FTP_RENAME>(COMM_FTP_RENAME::inFolder(
                   QStringLiteral("/1:/Music"), QStringLiteral("a.mp3"), QStringLiteral("b.mp3")));
           })
        << true << "COMM_FTP_RENAME" << true << readAs<COMM_FTP_RENAME>();
    // discovery
    QTest::newRow("COMM_SEARCH_BOARD in clear") << make<COMM_SEARCH_BOARD>() << false
                                                << "COMM_SEARCH_BOARD" << false << search;
    QTest::newRow("COMM_TP_FIND in clear") << tpFind << false << "" << false << none;
    // audio: decoded and logged; the emulator plays no music
    QTest::newRow("COMM_AUDIO_GET_INFO") << make<COMM_AUDIO_GET_INFO>(2) << true << "" << false << none;
    QTest::newRow("COMM_AUDIO_SET_OPTIONS") << setOptions << true << "" << false << none;
    QTest::newRow("COMM_AUDIO_SYNC") << make<COMM_AUDIO_SYNC>(1, true, QList<int>{21, 22}) << true
                                     << "" << false << none;
    // broker session: built as the local transport would frame it
    QTest::newRow("COMM_MQTT_LOGIN") << make<COMM_MQTT_LOGIN>(5, kUser, 6) << true << "" << false
                                     << none;
}

// The emulator's log shows the client's type and body exactly (key order
// included); its answer reads with the client's codec to the very body it
// logged, and the family's reader accepts it.
void TestFrameRoundTrip::everyFamily()
{
    QFETCH(CommandFactory, command);
    QFETCH(bool, encrypted);
    QFETCH(QString, replyType);
    QFETCH(bool, replyEncrypted);
    QFETCH(ReplyReader, read);

    BoardLink link;
    QVERIFY2(link.start(boardDescription()), qPrintable(link.error));
    const QString key = clientKey(kUid);
    const auto sent = command();
    const auto pair = groupIDcommandID(sent->commandType());

    // Taken before sending, because the outgoing reply may already be in the log when it is looked
    // up further down.
    const std::size_t from = link.mark();
    const auto in = link.send(*sent, encrypted, key);
    QVERIFY(in);
    QVERIFY2(!in->contains("error"), in->dump().c_str());
    QCOMPARE(in->value("type", ""), typeName(sent->commandType()));
    QCOMPARE(in->value("group", -1), int(pair[0]));
    QCOMPARE(in->value("command", -1), int(pair[1]));
    // The fallback is the opposite of the expected value, so a log line without this field fails
    // instead of passing by accident.
    QCOMPARE(in->value("encrypted", !encrypted), encrypted);
    if (encrypted)
        QCOMPARE(in->value("board", ""), s(kUid));
    // The expected body goes through asLogged() as well; otherwise the Wi-Fi row would fail, since
    // the log does not show the password.
    COMPARE_JSON(field(*in, "body"), asLogged(sent->toJsonFor(kUser)));

    if (replyType.isEmpty()) {
        // Nothing comes back, and the emulator says that it did not act on it.
        const auto before = link.framesBeforeSearchAnswer();
        QVERIFY(before);
        QVERIFY(before->isEmpty());
        const auto &log = link.emulator.log();
        // Starts at the mark, so only lines written since this command was sent can satisfy the
        // check.
        QVERIFY(std::any_of(log.begin() + std::ptrdiff_t(from), log.end(), [&](const Json &line) {
            return line.value("event", "") == "unhandled"
                && line.value("type", "") == typeName(sent->commandType());
        }));
        return;
    }
    // Takes the next datagram whatever its type, so the reply must be the first thing the board
    // sends. An unexpected frame before it fails the type check below.
    const auto frame = link.receive();
    QVERIFY(frame && frame->size() >= 3);
    const ReceivedCommand received = Communication::commandParser(*frame);
    QCOMPARE(commandTypeName(received.commandType()), replyType);
    QCOMPARE(byteAt(*frame, 0), replyEncrypted ? 1 : 0);
    // Clear answers are read with the empty key text, as the local transport does.
    const auto body = BoardLink::body(*frame, replyEncrypted ? key : QString());
    QVERIFY(body);
    const auto out = link.emulator.waitForFrame(QStringLiteral("out"), replyType, kWaitMs, from);
    QVERIFY(out);
    // Compares what the client deciphered with what the emulator says it sent. The client's side
    // is masked first, because the log hides secret fields.
    COMPARE_JSON(asLogged(*body), field(*out, "body"));
    // Readers throw on a missing or mistyped field. Catching that here reports the reader's own
    // message and lets the remaining rows run.
    try {
        if (read)
            read(*body);
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
}

// ----- Session replies with the result the test chooses --------------------

void TestFrameRoundTrip::sessionReplies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("result");

    const int login = int(CommandTypes::COMM_SYS_LOGIN);
    const int ping = int(CommandTypes::COMM_SYS_PING);
    const int extend = int(CommandTypes::COMM_SYS_EXTEND_CONNECTION);
    // Three results for three commands make nine rows. The emulator is told the result on its
    // command line, so each row tests that the number comes through unchanged, whether it reports
    // success or not.
    for (int result : {0, 5, 6}) {
        QTest::addRow("login r %d", result) << login << "--login-result" << result;
        QTest::addRow("ping r %d", result) << ping << "--ping-result" << result;
        QTest::addRow("extend r %d", result) << extend << "--extend-result" << result;
    }
}

void TestFrameRoundTrip::sessionReplies()
{
    QFETCH(int, type);
    QFETCH(QString, option);
    QFETCH(int, result);

    BoardLink link;
    QVERIFY2(link.start(boardDescription(), {option, QString::number(result)}),
             qPrintable(link.error));
    const QString key = clientKey(kUid);
    const auto commandType = static_cast<CommandTypes>(type);

    std::shared_ptr<Command> request;
    if (commandType == CommandTypes::COMM_SYS_LOGIN)
        request = std::make_shared<COMM_SYS_LOGIN>(6, kUid, kUser, true,
                                                   QStringLiteral("09120000000"), 9);
    else if (commandType == CommandTypes::COMM_SYS_PING)
        request = std::make_shared<COMM_SYS_PING>();
    else
        request = std::make_shared<COMM_SYS_EXTEND_CONNECTION>();
    // The next line passes true outright, so this check is what ties the test to the client's own
    // choice to encipher these commands.
    QVERIFY(request->encrypted());
    const auto in = link.send(*request, true, key);
    QVERIFY(in);
    COMPARE_JSON(field(*in, "body"), request->toJsonFor(kUser));

    const auto frame = link.receive(commandType);
    QVERIFY(frame);
    QCOMPARE(byteAt(*frame, 0), 1);
    // Without the key the answer does not read (the client tries each board's key).
    QVERIFY(!BoardLink::body(*frame, clientKey(QStringLiteral("fedcba9876543210fedcba98"))));
    const auto body = BoardLink::body(*frame, key);
    QVERIFY(body);
    // The local transport matches these answers to their board by "boardId".
    COMPARE_JSON(field(*body, "boardId"), Json(s(kUid)));

    if (commandType == CommandTypes::COMM_SYS_LOGIN) {
        const auto replyRead = tryRead([&] { return COMM_SYS_LOGIN::fromJson(*body); });
        QVERIFY(replyRead);
        const auto &reply = *replyRead;
        // Only r changes between the rows. The fields below must be filled in the same way for a
        // refused login, so a non-zero result does not shorten the answer.
        QCOMPARE(reply.r, result);
        QCOMPARE(reply.uid, kUid);
        QCOMPARE(reply.id, kUser);
        QCOMPARE(reply.uv, 6);
        QCOMPARE(reply.dv, 5);
        QCOMPARE(reply.sv, 7);
        QCOMPARE(reply.version, 4);
        QCOMPARE(reply.buildingId, 9);
        QCOMPARE(reply.name, QStringLiteral("Main board"));
        QCOMPARE(reply.hv, QStringLiteral("EMU-1"));
        QVERIFY(reply.ip);
        QCOMPARE(*reply.ip, link.emulator.address());
        QVERIFY(reply.time);
        QCOMPARE(reply.time->valid, 1);
        // The year has two digits, so 2024 is 24. A four-digit year would fail the upper limit.
        QVERIFY(reply.time->year >= 24 && reply.time->year < 100);
        // Only the seven values 2 to 8 are accepted. A day of the month would fail here on the
        // 15th, for example.
        QVERIFY(reply.time->day >= 2 && reply.time->day <= 8);
        QVERIFY(reply.location);
        QCOMPARE(reply.location->valid, 1);
        // QCOMPARE compares doubles with a small tolerance, so the trip through JSON text does not
        // have to be exact to the last bit.
        QCOMPARE(reply.location->latitude, 35.7);
        QCOMPARE(reply.location->longitude, 51.4);
    } else if (commandType == CommandTypes::COMM_SYS_PING) {
        const auto replyRead = tryRead([&] { return COMM_SYS_PING::fromJson(*body); });
        QVERIFY(replyRead);
        const auto &reply = *replyRead;
        QCOMPARE(reply.r, result);
        QCOMPARE(reply.boardId, kUid);
        QCOMPARE(reply.dv, 5);
        QCOMPARE(reply.uv, 6);
        QCOMPARE(reply.sv, 7);
    } else {
        const auto replyRead = tryRead([&] { return COMM_SYS_EXTEND_CONNECTION::fromJson(*body); });
        QVERIFY(replyRead);
        const auto &reply = *replyRead;
        QCOMPARE(reply.r, result);
        // In this reply the id field holds the board's uid, while in the login reply id is the
        // user's number.
        QCOMPARE(reply.id, kUid);
    }
}

// ----- Discovery and identity, in clear --------------------------------------

void TestFrameRoundTrip::identityInClear()
{
    BoardLink link;
    QVERIFY2(link.start(boardDescription()), qPrintable(link.error));

    const COMM_SEARCH_BOARD search;
    QVERIFY(!search.encrypted());
    const QByteArray searchFrame = Communication::prepareMessage(search, kUser, QString(), false);
    // The length is given because the first byte is zero; without it the array would end up empty.
    // The bytes are flag 0 for clear, group 6, command 3, and then the body {}.
    QCOMPARE(searchFrame, QByteArray("\x00\x06\x03{}", 5));
    QVERIFY(link.send(searchFrame));
    auto frame = link.receive(CommandTypes::COMM_SEARCH_BOARD);
    QVERIFY(frame);
    QCOMPARE(byteAt(*frame, 0), 0);
    auto body = BoardLink::body(*frame, QString());
    QVERIFY(body);
    // Compares the whole body, so an additional field fails the test too. Note the spelling
    // buildingID here; the board description uses buildingId.
    COMPARE_JSON(*body, (Json{{"uid", s(kUid)}, {"qrCode", "QR-9"}, {"buildingID", 9}}));

    const COMM_SYS_GET_INFO ask;
    // No key is needed: flag and key text are those for a clear frame, so the question can be
    // asked before the client knows the board's key.
    QVERIFY(link.send(ask, false, QString()));
    frame = link.receive(CommandTypes::COMM_SYS_GET_INFO);
    QVERIFY(frame);
    QCOMPARE(byteAt(*frame, 0), 0);
    body = BoardLink::body(*frame, QString());
    QVERIFY(body);
    const auto infoRead = tryRead([&] { return COMM_SYS_GET_INFO::fromJson(*body); });
    QVERIFY(infoRead);
    const auto &info = *infoRead;
    QCOMPARE(info.uid, kUid);
    QCOMPARE(info.boardId, kUid);
    QCOMPARE(info.id, kBoardId);
    QCOMPARE(info.hv, QStringLiteral("EMU-1"));
    QCOMPARE(info.name, QStringLiteral("Main board"));
    // The address is text in this reply, while the login reply gives it as a QHostAddress.
    QCOMPARE(info.ip, link.emulator.address().toString());
    QCOMPARE(info.version, 4);
    QCOMPARE(info.dv, 5);
    QCOMPARE(info.uv, 6);
    QCOMPARE(info.sv, 7);
    QCOMPARE(info.com, 1);
    QCOMPARE(info.r, 0);
}

// ----- Item telegrams and item states ----------------------------------------

void TestFrameRoundTrip::telegramsAndItemStates()
{
    BoardLink link;
    QVERIFY2(link.start(boardDescription()), qPrintable(link.error));
    const QString key = clientKey(kUid);

    COMM_BR_SEND_TELEGRAM telegram;
    // Four cases in one telegram: a dimmer set to 75, a switch turned on, a request for the
    // dimmer's full state, and an item 99 that the board does not have.
    telegram.packets = {DC_UPDATE_OUTPUT(13, 1, 75).toJson(), SWC_UPDATE_OUTPUT(12, 1).toJson(),
                        FULL_STATE_REQUEST(13).toJson(), SWC_UPDATE_OUTPUT(99, 1).toJson()};
    const std::size_t from = link.mark();
    const auto in = link.send(telegram, telegram.encrypted(), key);
    QVERIFY(in);
    COMPARE_JSON(field(*in, "body"), telegram.toJsonFor(kUser));
    // The packet for an item the board does not have is skipped, and said so.
    const auto skipped = link.emulator.waitForLog(
        [](const Json &line) { return line.value("event", "") == "telegram"; }, kWaitMs, from);
    QVERIFY(skipped);
    COMPARE_JSON(field(*skipped, "skipped"),
                 Json::array({Json{{"packet", SWC_UPDATE_OUTPUT(99, 1).toJson()},
                                   {"reason", "no such item"}}}));

    auto frame = link.receive(CommandTypes::COMM_BR_UPDATE_ITEM);
    QVERIFY(frame);
    auto body = BoardLink::body(*frame, key);
    QVERIFY(body);
    // One entry per packet that was carried out, in the order sent. Item 13 comes twice, first for
    // the change and then for the state request; item 99 has no entry.
    const Json afterTelegram = Json::array({Json{{"id", 13}, {"st", 1}, {"br", 75}},
                                            Json{{"id", 12}, {"st", 1}},
                                            Json{{"id", 13}, {"st", 1}, {"br", 75}}});
    COMPARE_JSON(field(*body, "packets"), afterTelegram);
    // The skipped packet does not turn the result into a failure. Only the log tells that it was
    // left out.
    COMPARE_JSON(field(*body, "r"), Json(0));

    const COMM_BR_GET_ALL_ITEM_STATES all;
    QVERIFY(link.send(all, all.encrypted(), key));
    frame = link.receive(CommandTypes::COMM_BR_GET_ALL_ITEM_STATES);
    QVERIFY(frame);
    body = BoardLink::body(*frame, key);
    QVERIFY(body);
    // Here each item appears once, in the order of the description. Brightness has moved from 40
    // to 75, which shows that the telegram changed the stored state and not just the answer.
    COMPARE_JSON(field(*body, "packets"),
             Json::array({Json{{"id", 12}, {"st", 1}}, Json{{"id", 13}, {"st", 1}, {"br", 75}}}));

    // A change on the board's side reaches the client as a state report.
    const auto pushed = link.emulator.control(
        Json{{"cmd", "setItem"}, {"id", 12}, {"state", {{"st", 0}}}});
    QVERIFY(pushed);
    QVERIFY2(pushed->value("ok", false), pushed->dump().c_str());
    frame = link.receive(CommandTypes::COMM_BR_UPDATE_ITEM);
    QVERIFY(frame);
    body = BoardLink::body(*frame, key);
    QVERIFY(body);
    // Only the changed item is reported, not the full list, and it arrives without the client
    // asking.
    COMPARE_JSON(field(*body, "packets"), Json::array({Json{{"id", 12}, {"st", 0}}}));
}

// ----- File transfer -------------------------------------------------------

void TestFrameRoundTrip::fileDownload_data()
{
    QTest::addColumn<bool>("encipherData");
    QTest::addColumn<int>("size");

    // 2500 bytes are 3 chunks, so the second window holds a single short one. This covers both a
    // full window and one that the end of the file cuts off.
    QTest::newRow("enciphered, two windows") << true << 2500;
    QTest::newRow("plain, two windows") << false << 2500;
    QTest::newRow("enciphered, one whole chunk") << true << 1024;
    // 4096 bytes are 4 chunks, so the last full window ends exactly at the end of the file. The
    // client still asks once more, at offset 4096, and the board must send nothing for it.
    QTest::newRow("enciphered, exactly two windows") << true << 4096;
    QTest::newRow("plain, a few bytes") << false << 10;
}

// A read driven as the client's data path drives it: start, one data request
// per window, frames placed by their offset, completion sent with the tag.
void TestFrameRoundTrip::fileDownload()
{
    QFETCH(bool, encipherData);
    QFETCH(int, size);

    const QString path = QStringLiteral("/0:/Pixel_1/program");
    // Capital letters, unlike the scene file in the description, so content taken from the wrong
    // file could not pass.
    const QByteArray content = fileContent(size, 'A');
    Json description = boardDescription();
    description["boards"][0]["encryptFileData"] = encipherData;
    description["boards"][0]["files"][s(path)] = s(QString::fromLatin1(content));
    BoardLink link;
    QVERIFY2(link.start(description), qPrintable(link.error));
    const QString key = clientKey(kUid);
    // Chosen by the client, whereas the tag comes from the board's answer. Every data frame
    // carries both, and the loop below checks both.
    const int transferKey = 4321;

    const COMM_FTP_START start(transferKey, path, 0, 0);
    const auto in = link.send(start, start.encrypted(), key);
    QVERIFY(in);
    COMPARE_JSON(field(*in, "body"), start.toJsonFor(kUser));
    auto frame = link.receive(CommandTypes::COMM_FTP_START);
    QVERIFY(frame);
    auto body = BoardLink::body(*frame, key);
    QVERIFY(body);
    const auto answerRead = tryRead([&] { return COMM_FTP_START::fromJson(*body); });
    QVERIFY(answerRead);
    const auto &answer = *answerRead;
    QCOMPARE(answer.r, 0);
    QCOMPARE(answer.key, transferKey);
    QCOMPARE(answer.size, size);
    QCOMPARE(answer.buff, kWindow);
    QCOMPARE(answer.rw, 0);
    QCOMPARE(answer.path, path);
    QVERIFY(answer.tag > 0);

    QByteArray buffer(answer.size, '\0');
    qint64 offset = 0;
    int windowCount = 0;
    int requests = 0;
    // Counts each request so that the total can be checked at the end, and returns the log line,
    // which proves that the board received it.
    const auto request = [&](qint64 at) {
        ++requests;
        return link.send(Communication::buildDataRequest(std::uint32_t(answer.tag),
                                                         std::uint32_t(transferKey),
                                                         std::uint32_t(at)));
    };
    auto requested = request(0);
    QVERIFY(requested);
    COMPARE_JSON(field(field(*requested, "data"), "kind"), Json(0));
    COMPARE_JSON(field(field(*requested, "data"), "key"), Json(transferKey));
    // The emulator adds a note to a data frame it has something to say about, such as a failed
    // checksum. No note means the request was accepted.
    QVERIFY(!requested->contains("note"));

    while (offset < answer.size) {
        frame = link.receive(CommandTypes::COMM_FTP_FILE_DATA);
        QVERIFY2(frame, qPrintable(QStringLiteral("no data frame for offset %1").arg(offset)));
        QCOMPARE(byteAt(*frame, 0), encipherData ? 1 : 0);
        const auto dataRead = tryRead([&] { return Communication::readDataFrame(*frame, key); });
        QVERIFY(dataRead);
        const auto &data = *dataRead;
        QCOMPARE(data.kind, 0);
        QCOMPARE(data.tag, std::uint32_t(answer.tag));
        QCOMPARE(data.key, std::uint32_t(transferKey));
        // Frames must come in order and without gaps, since the expected offset only moves by one
        // chunk per frame received.
        QCOMPARE(qint64(data.offset), offset);
        // Enciphered frames keep their padding: only the bytes inside the file count.
        const qsizetype take = std::min<qsizetype>(data.data.size(), buffer.size() - offset);
        QVERIFY(take > 0);
        std::memcpy(buffer.data() + offset, data.data.constData(), size_t(take));
        // Moves by a whole chunk even after a short one. For 2500 bytes the offsets are 0, 1024,
        // 2048 and then 3072, which ends the loop; the last frame adds 2500 - 2048 = 452 bytes.
        offset += Communication::kChunkSize;
        // As the client does: a full window asks for the next one, even when
        // that starts at the end of the file.
        if (++windowCount == answer.buff) {
            windowCount = 0;
            QVERIFY(request(offset));
        }
    }
    QCOMPARE(buffer, content);
    // Rounds up: (2500 + 1023) / 1024 is 3.
    const int frames = (size + Communication::kChunkSize - 1) / Communication::kChunkSize;
    // One request to begin with and one for each full window: 3 frames give 3 / 2 + 1 = 2, 4
    // frames give 3, and a single frame gives 1.
    QCOMPARE(requests, frames / kWindow + 1);
    const auto beyond = link.framesBeforeSearchAnswer(); // nothing beyond the file
    QVERIFY(beyond);
    QVERIFY(beyond->isEmpty());

    const COMM_FTP_DONE done(0, answer.tag);
    // Taken before the completion goes out, so the line found below must be the board's reaction
    // to it.
    const std::size_t from = link.mark();
    const auto doneIn = link.send(done, done.encrypted(), key);
    QVERIFY(doneIn);
    COMPARE_JSON(field(*doneIn, "body"), done.toJsonFor(kUser));
    const auto sent = link.emulator.waitForLog(
        [](const Json &line) {
            return line.value("event", "") == "transfer" && line.value("action", "") == "sent";
        },
        kWaitMs, from);
    QVERIFY(sent);
    QCOMPARE(sent->value("tag", -1), answer.tag);
    QCOMPARE(sent->value("size", -1), size);
}

void TestFrameRoundTrip::fileUpload_data()
{
    QTest::addColumn<bool>("encipherChunks");
    QTest::addColumn<bool>("crc");

    // Checksum and encryption are independent settings, so all four combinations are run.
    QTest::newRow("enciphered, with checksum") << true << true;
    QTest::newRow("enciphered, no checksum") << true << false;
    QTest::newRow("plain, with checksum") << false << true;
    QTest::newRow("plain, no checksum") << false << false;
}

// A write driven as the client's data path drives it: the first window right
// after the board's start answer, each further window when the board asks for
// it, the end when the board says done.
void TestFrameRoundTrip::fileUpload()
{
    QFETCH(bool, encipherChunks);
    QFETCH(bool, crc);

    BoardLink link;
    // No re-requests of the board while the test is between two windows.
    QVERIFY2(link.start(boardDescription(), {QStringLiteral("--ftp-retry-ms"), QStringLiteral("60000")}),
             qPrintable(link.error));
    const QString key = clientKey(kUid);
    const QString path = QStringLiteral("/0:/Scenes/7");
    const int transferKey = 2468;
    const QByteArray content = fileContent(3000);
    const QByteArray sent = content + QByteArray(1, '\0'); // the file and one zero byte

    // The announced size includes the added zero byte: 3001, not 3000. It has to equal the bytes
    // really sent, because the board uses it to tell when the file is complete.
    const COMM_FTP_START start(transferKey, path, 1, int(sent.size()), true, crc);
    const auto in = link.send(start, start.encrypted(), key);
    QVERIFY(in);
    COMPARE_JSON(field(*in, "body"), start.toJsonFor(kUser));
    auto frame = link.receive(CommandTypes::COMM_FTP_START);
    QVERIFY(frame);
    auto body = BoardLink::body(*frame, key);
    QVERIFY(body);
    const auto answerRead = tryRead([&] { return COMM_FTP_START::fromJson(*body); });
    QVERIFY(answerRead);
    const auto &answer = *answerRead;
    QCOMPARE(answer.r, 0);
    QCOMPARE(answer.key, transferKey);
    QCOMPARE(answer.rw, 1);
    QCOMPARE(answer.crc, crc);
    QCOMPARE(answer.buff, kWindow);
    QVERIFY(answer.tag > 0);

    // Changed only by the board's next request at the end of the loop; the client does not move on
    // by itself.
    qint64 offset = 0;
    while (true) {
        const auto chunks = tryRead([&] {
            return Communication::uploadWindow(sent, offset, std::uint32_t(answer.tag),
                                               answer.buff, crc, encipherChunks, key);
        });
        // An empty window would send nothing, and the wait for the board's answer would then
        // simply run out. Failing here names the real cause.
        QVERIFY(chunks && !chunks->isEmpty());
        for (int i = 0; i < chunks->size(); ++i) {
            // Each chunk is seen in the log before the next one goes out, so the chunks cannot
            // overtake one another.
            const auto chunkIn = link.send(chunks->at(i));
            QVERIFY(chunkIn);
            QVERIFY2(!chunkIn->contains("note") && !chunkIn->contains("error"),
                     chunkIn->dump().c_str());
            QCOMPARE(chunkIn->value("encrypted", !encipherChunks), encipherChunks);
            const Json &data = field(*chunkIn, "data");
            COMPARE_JSON(field(data, "kind"), Json(1));
            COMPARE_JSON(field(data, "offset"), Json(offset + i * Communication::kChunkSize));
            if (crc)
                COMPARE_JSON(field(data, "crcOk"), Json(true));
        }
        // No type is given because two answers are possible after a window: a request for more or
        // the completion. Anything else fails the type check below.
        frame = link.receive();
        QVERIFY(frame && frame->size() >= 3);
        const CommandTypes type = Communication::commandParser(*frame).commandType();
        if (type == CommandTypes::COMM_FTP_DONE)
            break;
        QCOMPARE(type, CommandTypes::COMM_FTP_FILE_DATA);
        const auto askRead = tryRead([&] { return Communication::readDataFrame(*frame, key); });
        QVERIFY(askRead);
        const auto &ask = *askRead;
        QCOMPARE(ask.kind, 1);
        QCOMPARE(ask.tag, std::uint32_t(answer.tag));
        QCOMPARE(ask.key, std::uint32_t(transferKey));
        // The board must ask for the byte right after this window: 0 + 2 * 1024 = 2048. The second
        // window then holds the remaining 3001 - 2048 = 953 bytes, and completion follows.
        QCOMPARE(qint64(ask.offset), offset + qint64(answer.buff) * Communication::kChunkSize);
        offset = ask.offset;
    }

    // The loop is left with the completion frame still in this variable, so these checks read that
    // frame.
    QCOMPARE(byteAt(*frame, 0), 1);
    body = BoardLink::body(*frame, key);
    QVERIFY(body);
    const auto doneRead = tryRead([&] { return COMM_FTP_DONE::fromJson(*body); });
    QVERIFY(doneRead);
    const auto &done = *doneRead;
    QCOMPARE(done.r, 0);
    QCOMPARE(done.key, transferKey);
    QCOMPARE(done.tag, answer.tag);

    const auto stored = link.emulator.waitForLog([](const Json &line) {
        return line.value("event", "") == "transfer" && line.value("action", "") == "stored";
    });
    QVERIFY(stored);
    QCOMPARE(stored->value("path", ""), s(path));
    QCOMPARE(stored->value("size", -1), int(sent.size()));
    // The stored size counts the final zero byte, but the text ends before it, so it equals the
    // 3000 bytes of the original file.
    QCOMPARE(stored->value("text", ""), content.toStdString());
}

// A chunk whose checksum does not match its data is not taken; sent again
// intact it is.
void TestFrameRoundTrip::corruptedChunkIsNotTaken()
{
    BoardLink link;
    QVERIFY2(link.start(boardDescription(), {QStringLiteral("--ftp-retry-ms"), QStringLiteral("60000")}),
             qPrintable(link.error));
    const QString key = clientKey(kUid);
    // 101 bytes fit in one chunk, so the whole transfer depends on that single frame being taken
    // or refused.
    const QByteArray sent = fileContent(100) + QByteArray(1, '\0');

    const COMM_FTP_START start(1357, QStringLiteral("/0:/rawRemote"), 1, int(sent.size()), true, true);
    QVERIFY(link.send(start, true, key));
    const auto frame = link.receive(CommandTypes::COMM_FTP_START);
    QVERIFY(frame);
    const auto body = BoardLink::body(*frame, key);
    QVERIFY(body);
    const auto answerRead = tryRead([&] { return COMM_FTP_START::fromJson(*body); });
    QVERIFY(answerRead);
    const auto &answer = *answerRead;
    QCOMPARE(answer.r, 0);

    const auto chunk = tryRead([&] {
        // The chunk is built with a checksum but in clear. The changed byte then reaches the board
        // as it is, and only the checksum can reveal it.
        return Communication::buildUploadChunk(sent, 0, std::uint32_t(answer.tag), true, false, key);
    });
    QVERIFY(chunk);
    QByteArray damaged = *chunk;
    // Flipping one bit always changes the byte. The header bytes at positions 1 and 2 stay intact,
    // so send() still finds the log line, and *chunk keeps the good data for the second attempt.
    damaged[20] = char(damaged[20] ^ 0x01);
    const auto refused = link.send(damaged);
    QVERIFY(refused);
    COMPARE_JSON(field(field(*refused, "data"), "crcOk"), Json(false));
    QVERIFY(refused->value("note", "").find("CRC") != std::string::npos);

    const auto taken = link.send(*chunk);
    QVERIFY(taken);
    COMPARE_JSON(field(field(*taken, "data"), "crcOk"), Json(true));
    QVERIFY(!taken->contains("note"));
    // Completion is sent only when all bytes have been taken, so this shows that the second copy
    // was stored although the first one for the same offset was refused.
    QVERIFY(link.receive(CommandTypes::COMM_FTP_DONE));
}

// ----- Board frames of the families the emulator only relays -----------------

// The emulator plays no music and speaks no broker session of its own, but it
// frames and enciphers any command a test gives it; the client's readers must
// take those frames.
void TestFrameRoundTrip::boardFramesOfAudioAndBrokerFamilies()
{
    BoardLink link;
    QVERIFY2(link.start(boardDescription()), qPrintable(link.error));
    const QString key = clientKey(kUid);
    // The board answers whoever spoke to it last.
    const COMM_AUDIO_GET_INFO ask(2);
    const auto asked = link.send(ask, ask.encrypted(), key);
    QVERIFY(asked);
    COMPARE_JSON(field(*asked, "body"), ask.toJsonFor(kUser));

    // Any failed step gives no value: the control command, the wait for the frame, a clear frame
    // where an enciphered one is due, or the reading of the body. QVERIFY cannot be used here
    // because it returns without a value.
    const auto boardSends = [&](const char *type, const Json &body) -> std::optional<Json> {
        const auto sent = link.emulator.control(
            Json{{"cmd", "send"}, {"type", type}, {"body", body}, {"encrypted", true}});
        if (!sent || !sent->value("ok", false))
            return std::nullopt;
        // The type name is used on both sides: the emulator builds the frame from it, and the
        // client's table turns it into the type to wait for.
        const auto frame = link.receive(typeNamed(type));
        if (!frame || byteAt(*frame, 0) != 1)
            return std::nullopt;
        return BoardLink::body(*frame, key);
    };

    auto body = boardSends("COMM_AUDIO_GET_INFO",
                           Json{{"source", 5}, {"position", 250}, {"path", ""},
                                {"name", "Blue%20Sky"}, {"cover", "c.jpg"}, {"id", 77},
                                {"onlineSongId", 77}, {"playState", 2}, {"playMode", 1},
                                {"shuffle", 1}, {"port", 2}, {"r", 0}, {"tick", 10}});
    QVERIFY(body);
    const auto infoRead = tryRead([&] { return COMM_AUDIO_GET_INFO::fromJson(*body); });
    QVERIFY(infoRead);
    const auto &info = *infoRead;
    QCOMPARE(info.port, 2);
    // The board sends the name percent-encoded, and the reader decodes it: %20 becomes a space.
    QCOMPARE(info.name, QStringLiteral("Blue Sky"));
    QCOMPARE(info.source, AudioSource::Catalogue);
    QVERIFY(info.isPlaying());
    // Both playMode and shuffle are 1 in the body, and mode() reports shuffle.
    QCOMPARE(info.mode(), std::optional<PlayModeType>(PlayModeType::shuffle));

    body = boardSends("COMM_AUDIO_PROGRESS",
                      Json{{"source", 1}, {"position", 500}, {"path", "/1:/Music/a.mp3"},
                           {"id", 3}, {"port", 2}, {"r", 0}});
    QVERIFY(body);
    const auto progressRead = tryRead([&] { return COMM_AUDIO_PROGRESS::fromJson(*body); });
    QVERIFY(progressRead);
    const auto &progress = *progressRead;
    QCOMPARE(progress.position, 500);
    // The body above has no tick. The reader gives -1 then, which cannot be mistaken for a real 0.
    QCOMPARE(progress.tick, -1);

    body = boardSends("COMM_MQTT_LOGIN",
                      Json{{"id", kUser}, {"dv", 5}, {"uv", 6}, {"sv", 7}, {"ota", false},
                           {"conType", 2}, {"boardId", s(kUid)}, {"deviceName", "Main board"},
                           {"tick", 1}});
    QVERIFY(body);
    const auto loginRead = tryRead([&] { return COMM_MQTT_LOGIN::fromJson(*body); });
    QVERIFY(loginRead);
    const auto &login = *loginRead;
    QCOMPARE(login.r, 0); // no "r": a success
    QCOMPARE(login.boardId, kUid);
    QCOMPARE(login.dv, 5);

    body = boardSends("COMM_MQTT_PING", Json{{"id", kUser}, {"dv", 5}, {"uv", 6}});
    QVERIFY(body);
    const auto pingRead = tryRead([&] { return COMM_MQTT_PING::fromJson(*body); });
    QVERIFY(pingRead);
    const auto &ping = *pingRead;
    QCOMPARE(ping.sv, 0);
    QCOMPARE(ping.connType, 0);
    // The defaults differ between the two broker replies: a ping without r reads as -1, while a
    // login without it reads as 0. Missing sv and connection type read as 0.
    QCOMPARE(ping.r, -1);
}

// Starts without a GUI application. The event loop that qWaitFor() and the socket need comes from
// the core application.
QTEST_GUILESS_MAIN(TestFrameRoundTrip)
#include "tst_frame_round_trip.moc"
