// The local transport: its socket's life (bind, the one reported failure and
// its retry, serialised re-binds), the dispatch of received datagrams, and,
// against the board emulator on loopback, the four-address fan-out for a
// board without an address, the session replies that only count enciphered
// (a login answer only as the answer to a login of ours) and the re-bind
// that only a known board may ask for; forged plain frames
// from a board's address, and identity answers that may move an address only
// for their own board or as answers to a search of ours; a network password
// for a board found on the network (no address, no building) that goes in
// clear to its access point only, and the one answer from there that counts.

#include "core/models/communications/link_fixture.h"
#include "services/session.h"

#include "classes/cipher.h"
#include "services/managers/esp_manager.h"
#include "services/managers/service_manager.h"
#include "widgets/dialogs/device/find_board.h"
#include "support/printed_lines.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/system/system_commands.h"

#include <QtEndian>

#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>
#include "support/test_session.h"

using namespace link_fixture;

namespace {

// A file-data frame before enciphering: kind 0 (download data) or 1 (the
// board asks for the next upload window).
QByteArray dataFrame(int kind, std::uint32_t tag, std::uint32_t key, std::uint32_t offset,
                     const QByteArray &data = {})
{
    QByteArray f(Communication::kDataHeaderSize, '\0');
    f[1] = 3;
    f[2] = 2;
    f[3] = char(kind);
    qToLittleEndian<quint32>(tag, f.data() + 4);
    qToLittleEndian<quint32>(key, f.data() + 8);
    qToLittleEndian<quint32>(offset, f.data() + 12);
    return f + data;
}

// A board's frame as it sends it: enciphered under its key, or in clear.
QByteArray boardFrame(CommandTypes type, const QByteArray &body, bool enciphered, const QString &key)
{
    if (type == CommandTypes::COMM_FTP_FILE_DATA) // body is a whole data frame
        return enciphered ? frame(type, Cipher(key).encrypt(body.sliced(3)), true) : body;
    return enciphered ? frame(type, Cipher(key).encrypt(body), true) : frame(type, body);
}

constexpr int kTransferKey = 4321;
constexpr std::uint32_t kTag = 5;

} // namespace

class TestLocalUdp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void failedBindIsReportedOnceAndRetriedOnce();
    void overlappingRebindsEndWithOneSocket();
    void stopDropsAPendingRebind();
    void sendingNeedsASocket();
    void dispatch_data();
    void dispatch();

    void probeGoesToTheBroadcastAddress();
    void boardWithoutAddressGetsFourFrames();
    void boardWithAddressGetsOne();
    void sessionRepliesCountOnlyEnciphered_data();
    void sessionRepliesCountOnlyEnciphered();
    void loginFromAnUnknownAddressIsMatchedByBoardId();
    void boardWithUnusableKeyIsSkippedAndPrintedOnce();
    void reconnectFromAKnownBoardRebinds();
    void reconnectFromAnUnknownAddressIsIgnored();

    void forgedPlainFramesChangeNothing_data();
    void forgedPlainFramesChangeNothing();
    void identityMovesAnAddressOnlyForItsBoardOrOurSearch_data();
    void identityMovesAnAddressOnlyForItsBoardOrOurSearch();
    void identityAnswerToOurSearchMovesTheAddress();

    void twoBoardsAtOneAddress_data();
    void twoBoardsAtOneAddress();

    void foundBoardPasswordGoesToItsAccessPointOnly();
    void foundBoardAnswer_data();
    void foundBoardAnswer();

private:
    LocalUDP &udp() { return link->session->links().localUDP(); }
    // Makes the emulator's board at `host` know where we are.
    void introduce(const QString &host);

    BoardEmulatorProcess emulator;
    Home h;
    std::shared_ptr<KnxDevice> third; // no address: reached through the stand-ins
    RecordingAuthentication *auth = nullptr;
    std::optional<LinkSession> link;
};

void TestLocalUdp::initTestCase()
{
    QVERIFY2(emulator.start(emulatedBuilding(), {}, kMainHost), qPrintable(emulator.errorString()));
}

void TestLocalUdp::init()
{
    link.emplace();
    configureLoopback(emulator.port());
    h = signIn();
    h.main->setIp(QHostAddress(kMainHost));
    h.second->setIp(QHostAddress(kSecondHost));
    third = addBoard(*h.building, h.building, 13, kThirdUid);
    auth = &recordAuthentication();
    udp().stopListening();
    udp().startListening();
    QVERIFY(udp().isBound());
}

void TestLocalUdp::cleanup()
{
    udp().stopListening();
    signOut();
    link.reset();
}

void TestLocalUdp::cleanupTestCase() { QVERIFY(emulator.stop()); }

void TestLocalUdp::introduce(const QString &host)
{
    const std::size_t mark = emulator.log().size();
    udp().sendCommandToIp(COMM_SYS_GET_INFO(), QHostAddress(host));
    QVERIFY(emulator.waitForFrame("out", "COMM_SYS_GET_INFO", 5000, mark));
    QVERIFY(QTest::qWaitFor([&] { return !auth->calls.empty(); }, 5000));
    auth->calls.clear();
}

// ----- Socket life -----

void TestLocalUdp::failedBindIsReportedOnceAndRetriedOnce()
{
    udp().stopListening();
    QUdpSocket holder;
    QVERIFY(holder.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    link->session->settings().boardListenPort = int(holder.localPort());
    QStringList shown;
    QObject::connect(&udp(), &LocalUDP::bindFailed, &udp(),
                     [&](const QString &title, const QString &message) { shown << title << message; });

    udp().startListening();
    QVERIFY(!udp().isBound());
    QCOMPARE(shown, (QStringList{LocalUDP::bindErrorTitle(), LocalUDP::bindErrorMessage()}));
    QVERIFY(udp().bindRetried());
    QCOMPARE(link->time->delays(), QList<int>{LocalUDP::kBindRetryMs});

    link->time->advance(LocalUDP::kBindRetryMs); // the retry fails as well: nothing shown, nothing armed
    QVERIFY(!udp().isBound());
    QCOMPARE(shown.size(), 2);
    QCOMPARE(link->time->pending(), 0);

    // A later start finds the port free again.
    holder.close();
    udp().startListening();
    QVERIFY(udp().isBound());
}

void TestLocalUdp::overlappingRebindsEndWithOneSocket()
{
    QSignalSpy bound(&udp(), &LocalUDP::bound);
    udp().startListening(); // closes, waits 3 s
    QVERIFY(!udp().isBound());
    udp().startListening(); // joins the waiting re-bind
    udp().startListening();
    QCOMPARE(link->time->delays(), QList<int>{LocalUDP::kRebindPauseMs});
    link->time->advance(LocalUDP::kRebindPauseMs);
    QVERIFY(udp().isBound());
    QCOMPARE(bound.count(), 1);
    // Closed sockets go once the event loop deletes them; one socket is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(udp().findChildren<QUdpSocket *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

void TestLocalUdp::stopDropsAPendingRebind()
{
    udp().startListening();
    udp().stopListening();
    link->time->advance(LocalUDP::kRebindPauseMs);
    QVERIFY(!udp().isBound());
}

void TestLocalUdp::sendingNeedsASocket()
{
    udp().stopListening();
    QVERIFY(!udp().sendDirectly("abc", *h.main));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, udp().sendToIp("abc", QHostAddress(kMainHost)));
    udp().send(COMM_BR_GET_ALL_ITEM_STATES(), *h.main); // fails silently
}

// ----- Dispatch of received datagrams -----

void TestLocalUdp::dispatch_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("searched"); // a board search of ours went to the broadcast address
    QTest::addColumn<QString>("reached");
    const QByteArray object("{\"uid\":\"x\"}");
    // Reports count only enciphered under the board's key.
    const QByteArray report = frame(CommandTypes::COMM_BR_UPDATE_ITEM,
                                    Cipher(keyOf(kMainUid)).encrypt(object), true);
    QTest::newRow("identity in clear") << frame(CommandTypes::COMM_SYS_GET_INFO, object)
                                       << "127.0.0.99" << false << "getInfo";
    QTest::newRow("board search") << frame(CommandTypes::COMM_SEARCH_BOARD, object)
                                  << "127.0.0.99" << true << "search";
    QTest::newRow("board search nobody asked for") << frame(CommandTypes::COMM_SEARCH_BOARD, object)
                                                   << "127.0.0.99" << false << "";
    QTest::newRow("touch-panel registration") << frame(CommandTypes::COMM_TP_REGISTER, object)
                                              << "127.0.0.99" << false << "tpRegister";
    QTest::newRow("touch-panel search") << frame(CommandTypes::COMM_TP_FIND, object)
                                        << "127.0.0.99" << false << "tpFind";
    QTest::newRow("transfer cancel") << frame(CommandTypes::COMM_FTP_CANCEL, object)
                                     << kMainHost << false << "";
    QTest::newRow("report from a board") << report << kMainHost << false << "items";
    QTest::newRow("report from nobody we know") << report << "127.0.0.99" << false << "";
    QTest::newRow("identity that is no object")
        << frame(CommandTypes::COMM_SYS_GET_INFO, "[1]") << "127.0.0.99" << false << "";
    QTest::newRow("identity nested 100,000 deep")
        << frame(CommandTypes::COMM_SYS_GET_INFO, QByteArray(100000, '[') + QByteArray(100000, ']'))
        << "127.0.0.99" << false << "";
    QTest::newRow("two bytes") << QByteArray("\x00\x02", 2) << kMainHost << false << "";
}

void TestLocalUdp::dispatch()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, sender);
    QFETCH(bool, searched);
    QFETCH(QString, reached);
    if (searched)
        udp().noteSearch(CommandTypes::COMM_SEARCH_BOARD, QHostAddress(kBroadcast));
    QStringList got;
    QObject panel; // what a wall panel's manager hears
    QObject::connect(&link->session->replies(), &ServiceManager::touchPanelRegistration, &panel,
                     [&](const Json &, const QHostAddress &from) {
                         QCOMPARE(from, QHostAddress(sender));
                         got << QStringLiteral("tpRegister");
                     });
    QObject::connect(&link->session->replies(), &ServiceManager::touchPanelFindFrame, &panel,
                     [&](const QByteArray &, const QHostAddress &) { got << QStringLiteral("tpFind"); });
    udp().handleDatagram(datagram, QHostAddress(sender));
    for (const auto &call : auth->calls)
        got << call.what;
    if (!h.items[0]->updates.empty())
        got << QStringLiteral("items");
    QCOMPARE(got, reached.isEmpty() ? QStringList() : QStringList{reached});
}

// ----- Against the emulator -----

void TestLocalUdp::probeGoesToTheBroadcastAddress()
{
    const std::size_t mark = emulator.log().size();
    udp().stopListening();
    udp().initReceiver();
    QVERIFY(udp().isBound());
    const auto probe = emulator.waitForFrame("in", "COMM_NULL", 5000, mark);
    QVERIFY(probe);
    QCOMPARE(probe->value("local", ""), kBroadcast.toStdString());
    QCOMPARE(probe->value("encrypted", true), false);
}

void TestLocalUdp::boardWithoutAddressGetsFourFrames()
{
    const std::size_t mark = emulator.log().size();
    COMM_BR_SEND_TELEGRAM telegram;
    telegram.packets.push_back(Json{{"id", 301}, {"com", 7}});
    udp().send(telegram, *third);
    QVERIFY(emulator.waitForLog(
        [&](const Json &) {
            return framesOf(emulator, "in", "COMM_BR_SEND_TELEGRAM", mark).size() >= 4;
        },
        5000, mark));
    std::map<std::string, int> perAddress;
    for (const Json &f : framesOf(emulator, "in", "COMM_BR_SEND_TELEGRAM", mark)) {
        QCOMPARE(f.value("encrypted", false), true);
        QVERIFY(!f["board"].is_null()); // read with the third board's key
        ++perAddress[f.value("local", "")];
    }
    QCOMPARE(perAddress.size(), size_t(3));
    QCOMPARE(perAddress[kMulticast.toStdString()], 2);
    QCOMPARE(perAddress[kAccessPoint.toStdString()], 1);
    QCOMPARE(perAddress[kBroadcast.toStdString()], 1);
}

void TestLocalUdp::boardWithAddressGetsOne()
{
    const std::size_t mark = emulator.log().size();
    udp().send(COMM_BR_GET_ALL_ITEM_STATES(), *h.main);
    QVERIFY(emulator.waitForFrame("in", "COMM_BR_GET_ALL_ITEM_STATES", 5000, mark));
    for (const QString &standIn : {kMulticast, kAccessPoint, kBroadcast})
        QVERIFY(marker(emulator, standIn, mark));
    const auto frames = framesOf(emulator, "in", "COMM_BR_GET_ALL_ITEM_STATES", mark);
    QCOMPARE(frames.size(), size_t(1));
    QCOMPARE(frames[0].value("local", ""), kMainHost.toStdString());
    QCOMPARE(frames[0].value("board", ""), kMainUid.toStdString());
}

void TestLocalUdp::sessionRepliesCountOnlyEnciphered_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("login") << "COMM_SYS_LOGIN";
    QTest::newRow("ping") << "COMM_SYS_PING";
    QTest::newRow("extend connection") << "COMM_SYS_EXTEND_CONNECTION";
}

void TestLocalUdp::sessionRepliesCountOnlyEnciphered()
{
    QFETCH(QString, type);
    introduce(kMainHost);
    const std::string t = type.toStdString();
    // A login answer counts only as the answer to a login of ours.
    udp().noteRequest(CommandTypes::COMM_SYS_LOGIN, QHostAddress(kMainHost), kMainUid);
    const Json body{{"boardId", kMainUid.toStdString()}, {"r", 0}, {"tick", 1}};
    auto send = [&](const Json &b, bool encrypted) {
        const auto answer = emulator.control(Json{{"cmd", "send"}, {"board", kMainUid.toStdString()},
                                                  {"type", t}, {"body", b}, {"encrypted", encrypted}});
        QVERIFY(answer && answer->value("ok", false));
    };
    send(body, false);                                  // in clear: anybody could send it
    send(Json{{"r", 0}, {"tick", 2}}, true);            // no "boardId": nobody's
    send(body, true);                                   // the board's own
    QVERIFY(QTest::qWaitFor([&] { return !auth->calls.empty(); }, 5000));
    QCOMPARE(auth->calls.size(), size_t(1));
    const auto &call = auth->calls[0];
    QCOMPARE(call.what, QStringLiteral("command"));
    QCOMPARE(call.board, kMainUid);
    QCOMPARE(commandTypeName(*call.type), type);
    QCOMPARE(call.sender, std::optional(QHostAddress(kMainHost)));
    QCOMPARE(call.reply["tick"].get<int>(), 1);
}

void TestLocalUdp::loginFromAnUnknownAddressIsMatchedByBoardId()
{
    // The stand-in board on 127.0.0.4 holds the third board's key; no board of
    // ours has that address. Our login to the third board went to the
    // fallback addresses, so anybody may answer it.
    introduce(kAccessPoint);
    udp().noteRequest(CommandTypes::COMM_SYS_LOGIN, QHostAddress(kBroadcast), kThirdUid);
    const auto answer = emulator.control(
        Json{{"cmd", "send"}, {"board", "a2a2a2a2a2a2a2a2a2a2a2a2"}, {"type", "COMM_SYS_LOGIN"},
             {"body", Json{{"boardId", kThirdUid.toStdString()}, {"r", 0}}}, {"encrypted", true}});
    QVERIFY(answer && answer->value("ok", false));
    QVERIFY(QTest::qWaitFor([&] { return !auth->calls.empty(); }, 5000));
    QCOMPARE(auth->calls[0].board, kThirdUid);
    QCOMPARE(auth->calls[0].sender, std::optional(QHostAddress(kAccessPoint)));
}

void TestLocalUdp::boardWithUnusableKeyIsSkippedAndPrintedOnce()
{
    // A board of the account whose key cannot be built (a 12-character uid
    // and no own key): every ping of another board is tried against each
    // board's key, and every command to it would need its key.
    auto broken = addBoard(*h.building, h.building, 21, QStringLiteral("QVDEMO000021"));
    QVERIFY(!broken->keyUsable());
    introduce(kMainHost);
    PrintedLines printed;
    const Json body{{"boardId", kMainUid.toStdString()}, {"r", 0}, {"tick", 1}};
    for (int i = 0; i < 3; ++i) {
        const auto answer = emulator.control(Json{{"cmd", "send"}, {"board", kMainUid.toStdString()},
                                                  {"type", "COMM_SYS_PING"}, {"body", body},
                                                  {"encrypted", true}});
        QVERIFY(answer && answer->value("ok", false));
        udp().send(COMM_BR_GET_ALL_ITEM_STATES(), *broken);
    }
    // The main board's pings still arrive, every one.
    QVERIFY(QTest::qWaitFor([&] { return auth->calls.size() >= 3; }, 5000));
    for (const auto &call : auth->calls)
        QCOMPARE(call.board, kMainUid);
    // One line names the board; no decryption error, no failed send per frame.
    QStringList aboutKeys;
    for (const QString &line : printed.lines())
        if (line.contains(QStringLiteral("key")) || line.contains(QStringLiteral("decryption")))
            aboutKeys << line;
    QCOMPARE(aboutKeys.size(), 1);
    QVERIFY2(aboutKeys.first().contains(QStringLiteral("board 21")), qPrintable(aboutKeys.first()));
    QVERIFY(printed.lineWith(QStringLiteral("decryption error")).isEmpty());
}

void TestLocalUdp::reconnectFromAKnownBoardRebinds()
{
    introduce(kMainHost);
    const auto answer = emulator.control(Json{{"cmd", "send"}, {"board", kMainUid.toStdString()},
                                              {"type", "COMM_SYS_RECONNECT"}, {"body", Json::object()}});
    QVERIFY(answer && answer->value("ok", false));
    QVERIFY(QTest::qWaitFor([&] { return !auth->calls.empty(); }, 5000));
    QCOMPARE(auth->calls[0].what, QStringLiteral("reconnect"));
    QCOMPARE(auth->calls[0].board, kMainUid);
    QVERIFY(!udp().isBound()); // closed for the 3-second pause
    QCOMPARE(link->time->delays(), QList<int>{LocalUDP::kRebindPauseMs});
    link->time->advance(LocalUDP::kRebindPauseMs);
    QVERIFY(udp().isBound());
}

void TestLocalUdp::reconnectFromAnUnknownAddressIsIgnored()
{
    introduce(kAccessPoint);
    const std::size_t mark = emulator.log().size();
    const auto answer = emulator.control(Json{{"cmd", "send"}, {"board", "a2a2a2a2a2a2a2a2a2a2a2a2"},
                                              {"type", "COMM_SYS_RECONNECT"}, {"body", Json::object()}});
    QVERIFY(answer && answer->value("ok", false));
    QVERIFY(emulator.waitForFrame("out", "COMM_SYS_RECONNECT", 5000, mark));
    // The emulator's next answer on that path arrives after the request.
    udp().sendCommandToIp(COMM_SYS_GET_INFO(), QHostAddress(kAccessPoint));
    QVERIFY(QTest::qWaitFor([&] { return !auth->calls.empty(); }, 5000));
    QCOMPARE(auth->calls.size(), size_t(1));
    QCOMPARE(auth->calls[0].what, QStringLiteral("getInfo"));
    QVERIFY(udp().isBound());
    QCOMPARE(link->time->pending(), 0);
}

// ----- Plain frames -----

void TestLocalUdp::forgedPlainFramesChangeNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("body");     // the JSON body, or a whole data frame
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<bool>("upload");         // the pending transfer is a song stream, in clear
    QTest::addColumn<QStringList>("effects"); // what the frame did

    const auto add = [](const char *name, CommandTypes type, const QByteArray &body,
                        const QStringList &effects, bool upload = false,
                        const QStringList &plainEffects = {}) {
        QTest::addRow("%s, plain", name) << int(type) << body << false << upload << plainEffects;
        QTest::addRow("%s, enciphered", name) << int(type) << body << true << upload << effects;
    };
    const auto text = [](const Json &j) { return QByteArray::fromStdString(json::dump(j)); };
    const std::string uid = kMainUid.toStdString();

    add("reconnect", CommandTypes::COMM_SYS_RECONNECT, text(Json{{"r", 0}}), {"reconnect", "rebind"});
    add("item report", CommandTypes::COMM_BR_UPDATE_ITEM,
        text(Json{{"packets", Json::array({Json{{"id", 101}, {"st", 1}}})}, {"r", 0}}), {"items"});
    add("all item states", CommandTypes::COMM_BR_GET_ALL_ITEM_STATES,
        text(Json{{"packets", Json::array({Json{{"id", 102}, {"st", 1}}})}, {"r", 0}}), {"items"});
    add("transfer start", CommandTypes::COMM_FTP_START,
        text(Json{{"buff", 8}, {"size", 10}, {"tag", kTag}, {"rw", 0}, {"key", kTransferKey},
                  {"replace", false}, {"path", "/0:/Scenes/1"}, {"crc", true}, {"r", 0}}),
        {"transfer started", "transfer moved"});
    add("download data", CommandTypes::COMM_FTP_FILE_DATA,
        dataFrame(0, kTag, kTransferKey, 0, "0123456789"), {"transfer moved"});
    // A song stream goes in clear both ways: the board's request for the next
    // window counts plain as well.
    add("song stream window request", CommandTypes::COMM_FTP_FILE_DATA,
        dataFrame(1, kTag, kTransferKey, 0), {"transfer moved"}, true, {"transfer moved"});
    add("scene list", CommandTypes::COMM_BR_GET_SCENES,
        text(Json{{"list", Json::array({Json{{"id", "1"}, {"name", "evening"}}})}, {"done", 1},
                  {"append", 0}, {"r", 0}}),
        {"scenes", "items"});
    add("program list", CommandTypes::COMM_BR_GET_SMART_SCENES,
        text(Json{{"list", Json::array({Json{{"id", "2"}, {"name", "night"}, {"active", 1}}})},
                  {"done", 1}, {"append", 0}, {"r", 0}}),
        {"programs", "items"});
    add("login", CommandTypes::COMM_SYS_LOGIN, text(Json{{"boardId", uid}, {"r", 0}}), {"session"});
    add("ping", CommandTypes::COMM_SYS_PING, text(Json{{"boardId", uid}, {"r", 0}}), {"session"});
    add("extend", CommandTypes::COMM_SYS_EXTEND_CONNECTION, text(Json{{"boardId", uid}, {"r", 0}}),
        {"session"});
    // The answer to a request that goes in clear: plain, it reaches the Wi-Fi
    // handler only, never the board's items.
    add("Wi-Fi connect answer", CommandTypes::COMM_SYS_WIFI_CONNECT,
        text(Json{{"ssid", "Home"}, {"uid", uid}, {"r", 0}, {"st", 1}}), {"wifi", "items"}, false,
        {"wifi"});
}

// A frame from the main board's own address: what it did is read from
// everything it could change (the session handlers, the socket, the pending
// transfer, the scene and program lists, the Wi-Fi handler, the items); a
// plain one of a kind boards encipher does nothing at all.
void TestLocalUdp::forgedPlainFramesChangeNothing()
{
    QFETCH(int, type);
    QFETCH(QByteArray, body);
    QFETCH(bool, enciphered);
    QFETCH(bool, upload);
    QFETCH(QStringList, effects);
    const auto t = CommandTypes(type);

    // One pending transfer with the main board: a download (started already
    // for data frames), or a song stream upload.
    auto transfer = std::make_shared<FtpData>(*link->session, nullptr, upload ? 1 : 0, kTransferKey,
                                              h.main, !upload, !upload,
                                              upload ? QByteArray(3000, 'm') : QByteArray());
    if (t == CommandTypes::COMM_FTP_FILE_DATA) {
        transfer->tag = kTag;
        transfer->buff = 1;
        if (!upload) {
            transfer->size = 10;
            transfer->data = QByteArray(10, '\0');
        }
    }
    transfer->idleTicks = 3;
    currentSession().transfers().add(transfer);
    const std::uint32_t tagBefore = transfer->tag;
    const QByteArray dataBefore = transfer->data;
    int wifi = 0;
    QObject wifiView;
    QObject::connect(link->session->replies().espManager.get(), &EspManager::connected, &wifiView,
                     [&wifi] { ++wifi; });
    h.main->setNetworkConnected(true);
    if (t == CommandTypes::COMM_SYS_LOGIN) // a login answer counts only as the answer to ours
        udp().noteRequest(t, QHostAddress(kMainHost), kMainUid);

    udp().handleDatagram(boardFrame(t, body, enciphered, h.main->generateEncryptionKey()),
                         QHostAddress(kMainHost));

    QStringList got;
    for (const auto &call : auth->calls)
        got << (call.what == QLatin1String("command") ? QStringLiteral("session") : call.what);
    // The transfer's own one-second steps wait on the clock too.
    const int transferSteps = link->time->count(FtpData::kWatchdogIntervalMs);
    if (!udp().isBound() || link->time->pending() != transferSteps)
        got << QStringLiteral("rebind");
    if (transfer->tag != tagBefore)
        got << QStringLiteral("transfer started");
    if (transfer->idleTicks != 3 || transfer->data != dataBefore)
        got << QStringLiteral("transfer moved");
    if (!h.building->scenarios.empty())
        got << QStringLiteral("scenes");
    if (!h.building->smartScenarios.empty())
        got << QStringLiteral("programs");
    if (wifi)
        got << QStringLiteral("wifi");
    if (std::any_of(h.items.begin(), h.items.end(), [](const auto &i) { return !i->updates.empty(); }))
        got << QStringLiteral("items");
    QCOMPARE(got, effects);
    // The boards keep their addresses and links (only the session handlers,
    // recorded above, could change them).
    QCOMPARE(h.main->ip(), std::optional(QHostAddress(kMainHost)));
    QCOMPARE(h.second->ip(), std::optional(QHostAddress(kSecondHost)));
    QVERIFY(h.main->networkConnected());
}

void TestLocalUdp::identityMovesAnAddressOnlyForItsBoardOrOurSearch_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<int>("search"); // the kind of search of ours; COMM_NULL: none
    QTest::addColumn<QString>("searchTo");
    QTest::addColumn<int>("ageMs");  // how long before the answer the search went
    QTest::addColumn<bool>("moved");

    const int none = int(CommandTypes::COMM_NULL);
    const int info = int(CommandTypes::COMM_SYS_GET_INFO);
    const int boards = int(CommandTypes::COMM_SEARCH_BOARD);
    const int window = LocalUDP::kSearchAnswerWindowMs;
    QTest::newRow("from the named board's address") << kSecondHost << none << "" << 0 << true;
    QTest::newRow("from another board's address") << kMainHost << none << "" << 0 << false;
    QTest::newRow("from an unknown address") << "127.0.0.99" << none << "" << 0 << false;
    QTest::newRow("answers our broadcast query") << "127.0.0.99" << info << kBroadcast << 100 << true;
    QTest::newRow("answers our multicast query") << "127.0.0.99" << info << kMulticast << 100 << true;
    QTest::newRow("answers our query to it") << "127.0.0.99" << info << "127.0.0.99" << 100 << true;
    QTest::newRow("we asked another address") << "127.0.0.99" << info << "127.0.0.98" << 100 << false;
    QTest::newRow("at the end of the window") << "127.0.0.99" << info << kBroadcast << window << true;
    QTest::newRow("after the window") << "127.0.0.99" << info << kBroadcast << window + 1 << false;
    QTest::newRow("we searched boards, not identities")
        << "127.0.0.99" << boards << kBroadcast << 100 << false;
}

void TestLocalUdp::identityMovesAnAddressOnlyForItsBoardOrOurSearch()
{
    QFETCH(QString, sender);
    QFETCH(int, search);
    QFETCH(QString, searchTo);
    QFETCH(int, ageMs);
    QFETCH(bool, moved);
    // A music player named after board 12, as music players are.
    const auto player = addPlayer(*h.building, 301, 12, kSecondUid);
    FakeClock &time = *link->time;
    if (CommandTypes(search) != CommandTypes::COMM_NULL)
        udp().noteSearch(CommandTypes(search), QHostAddress(searchTo));
    time.setNow(time.nowMs() + ageMs);

    const Json body{{"hv", "H1"}, {"sv", 1}, {"name", "Music"}, {"ip", "127.0.0.77"},
                    {"version", 1}, {"dv", 2}, {"uv", 3}, {"uid", kSecondUid.toStdString()},
                    {"id", 12}, {"boardId", kSecondUid.toStdString()}, {"com", 1}, {"r", 0}};
    udp().handleDatagram(frame(CommandTypes::COMM_SYS_GET_INFO,
                               QByteArray::fromStdString(json::dump(body))),
                         QHostAddress(sender));
    QCOMPARE(auth->calls.size(), size_t(1));
    QCOMPARE(player->addresses, moved ? QStringList{"127.0.0.77"} : QStringList());
    QCOMPARE(h.main->ip(), std::optional(QHostAddress(kMainHost)));
    QCOMPARE(h.second->ip(), std::optional(QHostAddress(kSecondHost)));
}

// Against the board: the identity query we send is answered in clear from an
// address no board of ours has, and that answer moves the player's address;
// the same answer sent by the board on its own, after the window, does not.
void TestLocalUdp::identityAnswerToOurSearchMovesTheAddress()
{
    const QString standIn = QStringLiteral("a2a2a2a2a2a2a2a2a2a2a2a2"); // the board on 127.0.0.4
    const auto player = addPlayer(*h.building, 302, 13, standIn);
    FakeClock &time = *link->time;

    const std::size_t mark = emulator.log().size();
    udp().sendCommandToIp(COMM_SYS_GET_INFO(), QHostAddress(kAccessPoint));
    QVERIFY(emulator.waitForFrame("out", "COMM_SYS_GET_INFO", 5000, mark));
    QVERIFY(QTest::qWaitFor([&] { return !auth->calls.empty(); }, 5000));
    QVERIFY(auth->calls[0].answersSearch);
    QCOMPARE(player->addresses, QStringList{kAccessPoint});

    time.setNow(time.nowMs() + LocalUDP::kSearchAnswerWindowMs + 1);
    auth->calls.clear();
    player->addresses.clear();
    Json info = Json::object();
    for (const char *k : {"hv", "name", "uid", "boardId"})
        info[k] = standIn.toStdString();
    for (const char *k : {"sv", "version", "dv", "uv", "id", "com", "r"})
        info[k] = 0;
    info["ip"] = "127.0.0.66";
    const auto answer = emulator.control(Json{{"cmd", "send"}, {"board", standIn.toStdString()},
                                              {"type", "COMM_SYS_GET_INFO"}, {"body", info}});
    QVERIFY(answer && answer->value("ok", false));
    QVERIFY(QTest::qWaitFor([&] { return !auth->calls.empty(); }, 5000));
    QVERIFY(!auth->calls[0].answersSearch);
    QVERIFY(player->addresses.isEmpty());
}

// ----- Two boards at one address -----

void TestLocalUdp::twoBoardsAtOneAddress_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("body"); // the JSON body, or a whole data frame
    QTest::addColumn<QString>("keyUid");  // the board whose key enciphers it
    QTest::addColumn<QStringList>("effects");

    const auto text = [](const Json &j) { return QByteArray::fromStdString(json::dump(j)); };
    const QByteArray report = text(Json{{"packets", Json::array({Json{{"id", 999}, {"st", 1}}})}, {"r", 0}});
    const QByteArray start = text(Json{{"buff", 8}, {"size", 10}, {"tag", kTag}, {"rw", 0},
                                       {"key", kTransferKey}, {"replace", false},
                                       {"path", "/0:/Scenes/1"}, {"crc", true}, {"r", 0}});
    const QByteArray data = dataFrame(0, kTag, kTransferKey, 0, "0123456789");
    const int update = int(CommandTypes::COMM_BR_UPDATE_ITEM);
    const int ftpStart = int(CommandTypes::COMM_FTP_START);
    const int fileData = int(CommandTypes::COMM_FTP_FILE_DATA);

    QTest::newRow("report of the first") << update << report << kMainUid << QStringList{"first"};
    QTest::newRow("report of the second") << update << report << kSecondUid << QStringList{"second"};
    QTest::newRow("report under a key of neither") << update << report << kThirdUid << QStringList{};
    QTest::newRow("second's key, body no object") << update << QByteArray("[1]") << kSecondUid
                                                  << QStringList{};
    QTest::newRow("second's key, body no JSON") << update << QByteArray("{\"packets\":") << kSecondUid
                                                << QStringList{};
    QTest::newRow("transfer start of the first") << ftpStart << start << kMainUid
                                                 << QStringList{"first transfer started"};
    QTest::newRow("transfer start of the second") << ftpStart << start << kSecondUid
                                                  << QStringList{"second transfer started"};
    QTest::newRow("transfer data of the first") << fileData << data << kMainUid
                                                << QStringList{"first transfer moved"};
    QTest::newRow("transfer data of the second") << fileData << data << kSecondUid
                                                 << QStringList{"second transfer moved"};
    QTest::newRow("transfer data under a key of neither") << fileData << data << kThirdUid
                                                          << QStringList{};
}

// Boards 11 and 12 both answer from one address: a frame counts for the
// board whose key opens it to a JSON object, and for that board only.
void TestLocalUdp::twoBoardsAtOneAddress()
{
    QFETCH(int, type);
    QFETCH(QByteArray, body);
    QFETCH(QString, keyUid);
    QFETCH(QStringList, effects);
    const auto t = CommandTypes(type);
    h.second->setIp(QHostAddress(kMainHost));

    // One pending download with each board, with the same transfer key (keys
    // are unique per board only); started already for data frames.
    std::vector<std::shared_ptr<FtpData>> transfers;
    for (const auto &board : {h.main, h.second}) {
        auto transfer = std::make_shared<FtpData>(*link->session, nullptr, 0, kTransferKey, board, true, true,
                                                  QByteArray());
        if (t == CommandTypes::COMM_FTP_FILE_DATA) {
            transfer->tag = kTag;
            transfer->buff = 1;
            transfer->size = 10;
            transfer->data = QByteArray(10, '\0');
        }
        transfer->idleTicks = 3;
        currentSession().transfers().add(transfer);
        transfers.push_back(transfer);
    }
    const std::uint32_t tagBefore = transfers[0]->tag;

    udp().handleDatagram(boardFrame(t, body, true, keyOf(keyUid)), QHostAddress(kMainHost));

    QStringList got;
    if (!h.items[0]->updates.empty() || !h.items[1]->updates.empty())
        got << QStringLiteral("first");
    if (!h.items[2]->updates.empty())
        got << QStringLiteral("second");
    const char *names[] = {"first", "second"};
    for (std::size_t i = 0; i < transfers.size(); ++i) {
        if (transfers[i]->tag != tagBefore && t == CommandTypes::COMM_FTP_START)
            got << QStringLiteral("%1 transfer started").arg(QLatin1String(names[i]));
        if (t == CommandTypes::COMM_FTP_FILE_DATA
            && (transfers[i]->idleTicks != 3 || transfers[i]->data != QByteArray(10, '\0')))
            got << QStringLiteral("%1 transfer moved").arg(QLatin1String(names[i]));
    }
    QCOMPARE(got, effects);
    QVERIFY(auth->calls.empty());
}

QTEST_MAIN(TestLocalUdp)
#include "tst_local_udp.moc"

// ----- A board found on the network -----

namespace {
const QString kFoundUid = QStringLiteral("c0ffee0123456789abcdef01");
}

void TestLocalUdp::foundBoardPasswordGoesToItsAccessPointOnly()
{
    const std::shared_ptr<KnxDevice> found = FindBoard::boardRecord(kFoundUid, QStringLiteral("Q1w2"));
    QVERIFY(found && !found->ip() && !found->getBuilding());
    const std::size_t mark = emulator.log().size();
    udp().send(COMM_SYS_WIFI_CONNECT(QStringLiteral("secret123"), QStringLiteral("Home"), kFoundUid, 4, 0), *found);
    QVERIFY(emulator.waitForFrame("in", "COMM_SYS_WIFI_CONNECT", 5000, mark));
    for (const QString &standIn : {kMulticast, kAccessPoint, kBroadcast})
        QVERIFY(marker(emulator, standIn, mark));
    const auto frames = framesOf(emulator, "in", "COMM_SYS_WIFI_CONNECT", mark);
    QCOMPARE(frames.size(), size_t(1));
    QCOMPARE(frames[0].value("local", ""), kAccessPoint.toStdString());
    QCOMPARE(frames[0].value("encrypted", true), false); // the board has no key of ours yet
    QCOMPARE(frames[0]["body"].value("ssid", ""), std::string("Home"));
    QVERIFY(!frames[0]["body"].value("pass", "").empty()); // the emulator's log hides it
    QCOMPARE(frames[0]["body"].value("uid", ""), kFoundUid.toStdString());

    // A board of the account without an address still gets no password.
    const std::size_t before = emulator.log().size();
    udp().send(COMM_SYS_WIFI_CONNECT(QStringLiteral("secret123"), QStringLiteral("Home"), kThirdUid), *third);
    QVERIFY(marker(emulator, kAccessPoint, before));
    QVERIFY(framesOf(emulator, "in", "COMM_SYS_WIFI_CONNECT", before).empty());
}

void TestLocalUdp::foundBoardAnswer_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("uid");      // the uid the answer names
    QTest::addColumn<int>("sealing");      // 0 in clear, 1 under the record's key, 2 under another
    QTest::addColumn<int>("laterMs");      // after the connect
    QTest::addColumn<bool>("connected");
    QTest::newRow("its answer, enciphered") << kAccessPoint << kFoundUid << 1 << 0 << true;
    QTest::newRow("its answer in clear") << kAccessPoint << kFoundUid << 0 << 0 << true;
    QTest::newRow("from the broadcast stand-in") << kBroadcast << kFoundUid << 1 << 0 << false;
    QTest::newRow("from another address") << QStringLiteral("127.0.0.9") << kFoundUid << 1 << 0 << false;
    QTest::newRow("naming another board") << kAccessPoint << kThirdUid << 1 << 0 << false;
    QTest::newRow("under another key") << kAccessPoint << kFoundUid << 2 << 0 << false;
    QTest::newRow("after the window") << kAccessPoint << kFoundUid << 1 << LocalUDP::kSearchAnswerWindowMs + 1
                                      << false;
}

void TestLocalUdp::foundBoardAnswer()
{
    QFETCH(QString, sender);
    QFETCH(QString, uid);
    QFETCH(int, sealing);
    QFETCH(int, laterMs);
    QFETCH(bool, connected);
    const std::shared_ptr<KnxDevice> found = FindBoard::boardRecord(kFoundUid, QString());
    QSignalSpy accepted(link->session->replies().espManager.get(), &EspManager::connected);
    const auto answer = [&] {
        const QByteArray body = QByteArray::fromStdString(
            json::dump(Json{{"ssid", "Home"}, {"uid", uid.toStdString()}, {"r", 0}, {"tick", 3}, {"user", 0}}));
        const QString key = sealing == 1 ? keyOf(kFoundUid) : keyOf(kThirdUid);
        udp().handleDatagram(boardFrame(CommandTypes::COMM_SYS_WIFI_CONNECT, body, sealing != 0, key),
                             QHostAddress(sender));
    };
    answer(); // before any connect of ours: nobody's
    QCOMPARE(accepted.count(), 0);
    udp().send(COMM_SYS_WIFI_CONNECT(QStringLiteral("secret123"), QStringLiteral("Home"), kFoundUid), *found);
    link->time->advance(laterMs);
    answer();
    answer(); // a copy: one answer per connect
    QCOMPARE(accepted.count(), connected ? 1 : 0);
    if (connected)
        QCOMPARE(accepted[0][0].toString(), kFoundUid);
    // The account's boards kept their addresses; the record took none.
    QCOMPARE(h.main->ip(), std::optional(QHostAddress(kMainHost)));
    QVERIFY(!found->ip());
}
