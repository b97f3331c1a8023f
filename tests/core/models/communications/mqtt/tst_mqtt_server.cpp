// The broker transport without a broker: the message format, the client list
// and its fallbacks, the topic list, where publications go, and the dispatch
// of received messages (stand-in clients record what would go to a broker),
// where a plain frame counts only as far as boards speak in clear.

#include "mqtt_test_support.h"

#include "classes/cipher.h"
#include "constants/app_config.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/mqtt/mqtt_commands.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_header.h"
#include "models/communications/mqtt/mqtt_io.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "models/items/touch_panel/touch_panel_link.h"
#include "models/items/touch_panel/touch_panel_seal.h"
#include "models/communications/received_command.h"
#include "models/ftp/ftp_data.h"
#include "models/item.h"
#include "services/managers/service_manager.h"
#include "services/transport_wiring.h"
#include "classes/storage_manager.h"
#include "support/account_stand_in.h"
#include "support/test_dirs.h"
#include "services/main_service.h"
#include "services/session.h"
#include "support/route_recorder.h"

#include <QRegularExpression>
#include <QTest>
#include <QtEndian>
#include "support/test_session.h"

using namespace mqtttest;

namespace {
struct PanelKeys final : BrokerPanelIdentity
{
    explicit PanelKeys(QString uid) : uid(std::move(uid)) {}
    QString panelUid() const override { return uid; }
    QByteArray pairingKey() override { return key; }
    QString uid;
    QByteArray key;
};
} // namespace

// Qt Test calls init() before and cleanup() after each test function and each data row, and a slot
// ending in _data fills the rows for the slot of the same name. Tests build their server with
// makeServer(), sign in where they need boards, then either read what the fake clients published
// or feed messages straight into handleMessages().
class TestMqttServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_session; // fresh settings and store for each test
    std::unique_ptr<ScopedDataDir> m_dataDir; // the store never reaches the user's own

    // An entry is noted before it is checked, so one that is refused with an exception stands here
    // without a fake in m_fakes. The two lists share indexes only while nothing was refused.
    std::vector<Json> m_made; // entries the factory was given
    // Held together with the server, so a test can set a fake up or down and read its publications
    // while the server uses the same object.
    std::vector<std::shared_ptr<FakeClient>> m_fakes;

    // Returns a server that has no clients until initialize() is called. The factory captures this
    // test object and both lists are cleared here, so they describe the latest server only.
    std::unique_ptr<MQTTServer> makeServer()
    {
        m_made.clear();
        m_fakes.clear();
        auto server = std::make_unique<MQTTServer>(currentSession().settings(), currentSession(), [this](const Json &entry) {
            m_made.push_back(entry);
            // The client built here is thrown away at once; the call is made for its exception,
            // which leaves the factory before a fake is stored.
            MQTTIo::createClient(entry, currentSession().settings(), currentSession().clock()); // the real reading rules (throws on a wrong type)
            auto c = std::make_shared<FakeClient>(json::optString(entry, "name"), false);
            m_fakes.push_back(c);
            return std::static_pointer_cast<MQTTBase>(c);
        });
        // Joins the server to the board router, so that a received report reaches the board's
        // items. Tests that only count messages add their own connection beside this one.
        services::wireBoardRouter(*server);
        return server;
    }

    // Settings with all four broker sections present and both MQTT ports as numbers. The tests
    // spoil one part at a time. The host names lie in the reserved invalid domain, so they cannot
    // resolve.
    static Json completeSettings()
    {
        Json s = Json::object();
        s["version"] = 3;
        s["mqtt"] = Json{{"url", "a.invalid"}, {"port", 1883}, {"username", "u1"}, {"password", "p1"}};
        s["mqtt_backup"] = Json{{"url", "b.invalid"}, {"port", 1884}, {"username", "u2"},
                                {"password", "p2"}};
        s["wss"] = Json{{"url", "wss://a.invalid"}, {"port", 443}};
        s["wss_backup"] = Json{{"url", "wss://b.invalid"}, {"port", 443}};
        return s;
    }

private slots:
    void init()
    {
        m_dataDir.reset(); // before the next one: its end clears the setting
        m_session.reset();
        // The old session is gone before the new one is made, so no settings, boards or transfers
        // pass from one test or row to the next.
        m_session = std::make_unique<TestSession>();
        m_dataDir = std::make_unique<ScopedDataDir>();
        currentSession().auth().reset();
    }
    // Runs after a failed check too, so transfers, pending replies and the user are dropped even
    // when a test returned early.
    void cleanup()
    {
        currentSession().transfers().forgetAll();
        currentSession().replies().reset();
        currentSession().auth().setUser(nullptr);
    }

    // ----- Message format -----

    void headerKeysInOrder()
    {
        // The fields are set in another order than the text expects (uv before tick), so the order
        // must come from toJson() and not from the assignments.
        MqttHeader h;
        h.id = 1001;
        h.uv = 3;
        h.tick = 123456;
        h.dv = 5;
        QCOMPARE(QString::fromStdString(json::dump(h.toJson())),
                 QStringLiteral("{\"id\":1001,\"tick\":123456,\"uv\":3,\"dv\":5}"));
    }

    void messageLength_data()
    {
        QTest::addColumn<int>("headerLength");
        QTest::addColumn<int>("frameLength");
        QTest::addColumn<int>("messageLength");
        // Zeros bring header and frame up to a multiple of 16, and a full multiple still gets 16
        // more, so the count runs from 1 to 16. PKCS7 then adds a block of its own, and two length
        // bytes go in front.
        QTest::addColumn<int>("zeros");
        // 40 + 10 = 50 -> 64 -> 80 enciphered -> 82
        QTest::newRow("fill to the next block") << 40 << 10 << 82 << 14;
        // 48 already fills three blocks: a whole block of zeros is added
        QTest::newRow("full block added") << 40 << 8 << 82 << 16;
        // 40 + 7 = 47, one zero makes 48, the padding block makes 64, and the two length bytes
        // make 66.
        QTest::newRow("one zero byte") << 40 << 7 << 66 << 1;
    }
    void messageLength()
    {
        QFETCH(int, headerLength);
        QFETCH(int, frameLength);
        QFETCH(int, messageLength);
        QFETCH(int, zeros);
        // {"id":N,"tick":T,"uv":U,"dv":D} with the tick chosen for the length.
        MqttHeader h;
        h.id = 1001;
        h.uv = 3;
        h.dv = 5;
        // Length of the header text without its tick digits. With these values the text is 34
        // characters at tick 0, so fixed is 33.
        const int fixed = int(json::dump(h.toJson()).size()) - 1; // tick 0 is one digit
        h.tick = 1;
        // Each round adds one digit 1. For a header of 40 the tick needs 40 - 33 = 7 digits: it
        // starts with one, six rounds follow, and it ends as 1111111.
        for (int i = 1; i < headerLength - fixed; ++i)
            h.tick = h.tick * 10 + 1;
        const std::string headerText = json::dump(h.toJson());
        QCOMPARE(int(headerText.size()), headerLength);

        const QByteArray frame(frameLength, 'f');
        const QString key = QStringLiteral("0123456789abcdef");
        const QByteArray message = MqttHeader::buildMessage(h, frame, key);
        QCOMPARE(message.size(), messageLength);
        // The header length stands in front in clear, low byte first: 40 is the bytes 40 and 0.
        // The casts to quint8 keep a byte above 127 from turning negative.
        QCOMPARE(int(quint8(message[0]) | (quint8(message[1]) << 8)), headerLength);

        // The two length bytes are not enciphered, so deciphering starts behind them.
        const QByteArray plain = Cipher(key).decryptBytes(message.sliced(2));
        // decryptBytes keeps the padding: header, frame, zeros, then PKCS7's block.
        QCOMPARE(plain.left(headerLength), QByteArray::fromStdString(headerText));
        QCOMPARE(plain.mid(headerLength, frameLength), frame);
        // Comparing the zeros by position and count shows that the fill stands between the frame
        // and the PKCS7 block, where the receiver finds it after the frame.
        QCOMPARE(plain.mid(headerLength + frameLength, zeros), QByteArray(zeros, '\0'));
    }

    // ----- Clients -----

    void builtInClientsWithoutServerSettings()
    {
        auto server = makeServer();
        // The constructor makes no clients; the list is filled by initialize(), which with no
        // server settings loaded takes the built-in pair.
        QCOMPARE(server->clients().size(), size_t(0));
        server->initialize();
        QCOMPARE(server->clients().size(), size_t(2));
        QCOMPARE(server->clients()[0]->name(), QStringLiteral("Brennow"));
        QCOMPARE(server->clients()[1]->name(), QStringLiteral("Quorvel"));
        // With nothing refused, the factory was called in the order of the clients, so index 0
        // belongs to the first of them.
        QCOMPARE(m_made[0].value("address", ""), std::string("mqtt1.quorvel.invalid"));
        QCOMPARE(m_made[1].value("port", 0), 6210);
        for (const auto &f : m_fakes)
            QCOMPARE(f->connects, 1);
    }

    // One missing section or one wrong type drops the whole set, not just the broker concerned:
    // every spoiled row expects the built-in first client with its built-in address.
    void serverSettings_data()
    {
        QTest::addColumn<QString>("drop");      // key removed from the settings
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("firstAddress");
        QTest::newRow("complete") << QString() << "Quorvel" << "a.invalid";
        QTest::newRow("no wss_backup") << "wss_backup" << "Brennow" << "mqtt1.quorvel.invalid";
        QTest::newRow("no mqtt") << "mqtt" << "Brennow" << "mqtt1.quorvel.invalid";
        // "port-text" is not a key of the settings but a word the test reads to turn the backup's
        // port into a string. Even a fault in the backup alone brings back the built-in clients.
        QTest::newRow("port as text") << "port-text" << "Brennow" << "mqtt1.quorvel.invalid";
    }
    void serverSettings()
    {
        QFETCH(QString, drop);
        QFETCH(QString, first);
        QFETCH(QString, firstAddress);
        Json settings = completeSettings();
        // The string "1884" is assigned in place of the number 1884, so the key is still there and
        // only its type is wrong. An empty drop leaves the settings complete.
        if (drop == QLatin1String("port-text"))
            settings["mqtt_backup"]["port"] = "1884";
        else if (!drop.isEmpty())
            settings.erase(drop.toStdString());

        auto server = makeServer();
        // Set after the server was built and before initialize(), which is when the settings are
        // read.
        currentSession().mainService().serverConfigs = settings;
        server->initialize();
        QCOMPARE(server->clients().size(), size_t(2));
        QCOMPARE(server->clients()[0]->name(), first);
        // The cast succeeds only for a client that came from the test's factory, so no real client
        // can have slipped into the active list.
        auto *io = dynamic_cast<FakeClient *>(server->clients()[0].get());
        QVERIFY(io);
        // The factory saw the entry of the first active client.
        const auto entry = std::find_if(m_made.begin(), m_made.end(), [&](const Json &e) {
            return json::optString(e, "name") == first
                && json::optString(e, "address") == firstAddress;
        });
        QVERIFY(entry != m_made.end());
        // In the complete set the order is the reverse of the built-in one: Quorvel comes first
        // and Brennow second. Port 1883 shows that the first entry was read from "mqtt" and not
        // from "mqtt_backup", which has 1884.
        if (drop.isEmpty()) {
            QCOMPARE(server->clients()[1]->name(), QStringLiteral("Brennow"));
            QCOMPARE(json::optInt(*entry, "port"), 1883);
        }
    }

    void laterIncompleteRefillFallsBackToUnchangedBuiltIns()
    {
        Json settings = completeSettings();
        auto server = makeServer();
        // A reference to the session's own value, so erasing a section below changes what the
        // second initialize() reads.
        std::optional<Json> &status = currentSession().mainService().serverConfigs;
        status = settings;
        server->initialize();
        QCOMPARE(server->clients()[0]->name(), QStringLiteral("Quorvel"));
        status->erase("wss");
        server->initialize();
        QCOMPARE(server->clients().size(), size_t(2));
        // Compares the pointers: after the fallback the active client is the built-in object
        // itself, not a new one with the same name.
        QCOMPARE(server->clients()[0].get(), server->builtInClients()[0].get());
        // The server settings in between put Quorvel first in the active list; they must not have
        // reordered or renamed the built-in list.
        QCOMPARE(server->builtInClients()[0]->name(), QStringLiteral("Brennow"));
    }

    void installPlugsIntoTheManagerAndSession()
    {
        services::wireTransports(currentSession());
        // The link manager hands out a more general type, so the cast also proves that an
        // MQTTServer was put in.
        auto *server = qobject_cast<MQTTServer *>(currentSession().links().mqttServer());
        QVERIFY(server);
        // The broker settings the server reads are the server status's.
        QVERIFY(!currentSession().serverBrokerSettings()); // nothing loaded yet
        currentSession().mainService().serverConfigs = completeSettings();
        // The settings were loaded after the wiring and are still seen, so the session looks them
        // up when asked and keeps no copy from wiring time.
        QCOMPARE(currentSession().serverBrokerSettings(), std::optional<Json>(completeSettings()));
        // Takes the server out of the session again; the pointer above is not used after this.
        currentSession().links().setMqttServer(nullptr);
    }

    // ----- Topics -----

    void topicList_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("guestWaiting");
        QTest::addColumn<QStringList>("expected");
        // Five topics for each board, in the order of the boards; only the last carries the user's
        // id. The lists are compared element by element, so the order is part of the check.
        const QStringList boards{
            "QVDEMO000011/GuestManager", "QVDEMO000011/Building", "QVDEMO000011/Music",
            "QVDEMO000011/Users", "QVDEMO000011/Users/1001",
            "QVDEMO000012/GuestManager", "QVDEMO000012/Building", "QVDEMO000012/Music",
            "QVDEMO000012/Users", "QVDEMO000012/Users/1001",
            "QVDEMO000021/GuestManager", "QVDEMO000021/Building", "QVDEMO000021/Music",
            "QVDEMO000021/Users", "QVDEMO000021/Users/1001"};
        const QStringList server{"server/user/1001", "server/building/1", "server/building/2"};
        QTest::newRow("employee") << "employee" << false
                                  << boards + server + QStringList{"notifications"};
        QTest::newRow("agent: no notifications") << "agent" << false << boards + server;
        // The building the guest waits for is put in front, before the boards, and appears again
        // in its usual place among the server topics. A guest gets no "notifications" either.
        QTest::newRow("guest waiting") << "guest" << true
                                       << QStringList{"server/building/2"} + boards + server;
    }
    void topicList()
    {
        QFETCH(QString, role);
        QFETCH(bool, guestWaiting);
        QFETCH(QStringList, expected);
        // The account data is changed before it is loaded, so the extra board goes through the
        // same reading as the others.
        signIn([&](Json &j) {
            j["role"] = role.toStdString();
            j["guest"] = guestWaiting;
            j["waiting"] = guestWaiting;
            // A further board of a modbus version gets no topics.
            Json extra = j["buildings"][1]["devices"][0];
            extra["id"] = 22;
            extra["uid"] = "QVDEMO000022";
            extra["version_id"] = 3;
            j["buildings"][1]["devices"].push_back(extra);
            // A copy of the first version with id 3, the version_id given to the extra board
            // above, so only the communication mode sets that board apart.
            Json version = j["versions"][0];
            version["id"] = 3;
            version["communication_mode"] = "modbus";
            j["versions"].push_back(version);
        });
        // Set for every row, also for the employee and the agent. As their lists have no leading
        // building topic, the id alone does not add one.
        currentSession().auth().user()->guestBuildingId = 2;
        auto server = makeServer();
        QCOMPARE(server->topics(), expected);
        std::vector<QString> loginBoards;
        for (KnxDevice *d : server->brokerBoards(false))
            loginBoards.push_back(d->uid);
        QCOMPARE(loginBoards.size(), size_t(3)); // not QVDEMO000022
    }

    // After init() nobody is signed in: the list is empty and the missing user causes no failure.
    void topicsOfNobody() { QVERIFY(makeServer()->topics().isEmpty()); }

    void touchPanelTopicsAndMessages()
    {
        signIn();
        Auth &auth = currentSession().auth();
        auth.isTP = true;
        auth.tpSynced = false;
        auto panelIdentity = std::make_unique<PanelKeys>(QStringLiteral("TP0001"));
        // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
        // reference stays good for as long as the server keeps the identity.
        PanelKeys &panel = *panelIdentity;
        auto server = makeServer();
        server->setPanelIdentity(std::move(panelIdentity));
        const QStringList topics = server->topics();
        // The panel's two topics come last, behind those of the user and the boards.
        QCOMPARE(topics.mid(topics.size() - 2),
                 (QStringList{"TP0001/TouchPanel", "TP0001/TouchPanelSync"}));

        QStringList routes;
        int syncs = 0;
        RouteRecorder routeRecorder(routes, auth);
        // Counts the sync requests instead of running them; the callback it is given is ignored.
        auth.useStandIn(takesSync([&syncs](std::function<void()>) { ++syncs; }));
        services::wireBrokerAccount(*server, currentSession().auth()); // as the session wires it
        // Only what is sealed under the panel's pairing key, as what its
        // topic carries and not seen before, counts: the topics are shared.
        tp_seal::Counters &counters = currentSession().touchPanelLink().sealCounters();
        counters.forget();
        const QByteArray key(tp_seal::KeyBytes, 'k');
        // Set only now, after the server took the identity, through the reference kept above.
        panel.key = key;
        const QString tokenBefore = auth.user()->token;
        // Sealed before the two refused messages below but delivered after them, so a refused
        // message must not make this one count as already seen.
        const QByteArray genuine = tp_seal::message(counters, Json{{"token", "T-9"}}, key, tp_seal::Kind::Token);
        // Each delivery in this test has an id of its own, so none is dropped merely as a repeated
        // delivery. This one is plain JSON without a seal.
        server->handleMessages(MqttMessage{QStringLiteral("TP0001/TouchPanel"),
                                           "{\"token\":\"T-8\"}", 3}, nullptr);
        // Sealed correctly, but under another key.
        server->handleMessages(MqttMessage{QStringLiteral("TP0001/TouchPanel"),
                                           tp_seal::message(counters, Json{{"token", "T-7"}}, QByteArray(tp_seal::KeyBytes, 'o'),
                                                            tp_seal::Kind::Token), 4},
                               nullptr);
        // The right key but the wrong kind: a seal made for the sync topic does not count on the
        // token topic.
        server->handleMessages(MqttMessage{QStringLiteral("TP0001/TouchPanel"),
                                           tp_seal::message(counters, Json{{"token", "T-6"}}, key, tp_seal::Kind::Sync), 6},
                               nullptr);
        QCOMPARE(auth.user()->token, tokenBefore);
        QVERIFY(!auth.tpSynced);
        // The first message that passes: it replaces the token, marks the panel as synced and
        // leads to the building page.
        server->handleMessages(MqttMessage{QStringLiteral("TP0001/TouchPanel"), genuine, 1}, nullptr);
        QCOMPARE(auth.user()->token, QStringLiteral("T-9"));
        QVERIFY(auth.tpSynced);
        QCOMPARE(routes, QStringList{"/building"});
        // The old token is put back so that a replay, if it were accepted, would show as a change
        // to T-9.
        auth.user()->token = tokenBefore;
        server->handleMessages(MqttMessage{QStringLiteral("TP0001/TouchPanel"), genuine, 7}, nullptr);
        QCOMPARE(auth.user()->token, tokenBefore); // replayed
        // An unsealed message on the sync topic must not start a sync, just as a plain token was
        // ignored above.
        server->handleMessages(MqttMessage{QStringLiteral("TP0001/TouchPanelSync"), "{}", 5}, nullptr);
        QCOMPARE(syncs, 0);
        server->handleMessages(MqttMessage{QStringLiteral("TP0001/TouchPanelSync"),
                                           tp_seal::message(counters, Json{{"sync", true}}, key, tp_seal::Kind::Sync), 2}, nullptr);
        QCOMPARE(syncs, 1);
    }

    // ----- Publishing -----

    void publishRouting()
    {
        // The board's brokerName chooses the client by its name; when no client has that name, the
        // message goes to all connected ones.
        signIn();
        auto server = makeServer();
        server->initialize();
        // Index 0 is Brennow and index 1 is Quorvel, the built-in order, as no server settings are
        // loaded.
        m_fakes[0]->up = true;
        m_fakes[1]->up = true;
        const auto b = board("QVDEMO000011");

        server->send(COMM_BR_GET_ALL_ITEM_STATES(), *b);
        QCOMPARE(m_fakes[0]->published.size(), 1);
        QCOMPARE(m_fakes[1]->published.size(), 1);
        QCOMPARE(m_fakes[0]->published[0].first, QStringLiteral("QVDEMO000011/Building"));

        b->brokerName = QStringLiteral("Quorvel");
        server->send(COMM_BR_GET_ALL_ITEM_STATES(), *b);
        // Brennow stays at one publication and Quorvel goes from one to two: a match sends to that
        // client alone, though both are connected.
        QCOMPARE(m_fakes[0]->published.size(), 1);
        QCOMPARE(m_fakes[1]->published.size(), 2);

        // The matched broker is down: the error reaches the caller of publishAsync.
        m_fakes[1]->up = false;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 server->publishAsync(QStringLiteral("t"), "x", b.get()));
        // The same failure as above, turned into a false return for callers that do not catch.
        QVERIFY(!server->sendDirectly("x", *b)); // printed, not raised

        // Unmatched name: every connected client, the disconnected one skipped.
        b->brokerName.clear();
        server->publishAsync(QStringLiteral("t"), "x", b.get());
        // Brennow goes from one to two. Quorvel is still down and stays at two, which also shows
        // that the failed attempts above left nothing behind.
        QCOMPARE(m_fakes[0]->published.size(), 2);
        QCOMPARE(m_fakes[1]->published.size(), 2);
    }

    // ----- Receiving -----

    void sameDeliveryHandledOnce()
    {
        signIn();
        auto server = makeServer();
        int routed = 0;
        QObject::connect(server.get(), &MQTTServer::boardMessageReceived, server.get(), [&](KnxDevice &, const ReceivedCommand &, const QString &) { ++routed; });
        const auto b = board("QVDEMO000011");
        const QByteArray frame = boardFrame(*b, COMM_BR_GET_ALL_ITEM_STATES());
        // The last value is the delivery id; together with the topic and the payload it tells a
        // repeated delivery from a new message.
        const MqttMessage m{QStringLiteral("QVDEMO000011/Building"), frame, 7};
        server->handleMessages(m, nullptr);
        server->handleMessages(m, nullptr);
        QCOMPARE(routed, 1);
        // Same topic and bytes under id 8: a board may well send the same content twice, so this
        // counts as new.
        server->handleMessages(MqttMessage{m.topic, m.payload, 8}, nullptr); // equal content
        QCOMPARE(routed, 2);
    }

    // A frame proves the broker link only if it deciphers with the board's key and arrives on a
    // Users topic. The same valid frame on Building leaves the link down.
    void brokerLinkUp_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("payload"); // 0 valid frame, 1 clear frame, 2 garbage, 3 other key
        QTest::addColumn<bool>("up");
        QTest::newRow("valid on Users/id") << "/Users/1001" << 0 << true;
        QTest::newRow("valid on Users") << "/Users" << 0 << true;
        QTest::newRow("valid on Building") << "/Building" << 0 << false;
        QTest::newRow("clear frame") << "/Users/1001" << 1 << false;
        QTest::newRow("garbage") << "/Users/1001" << 2 << false;
        QTest::newRow("another key") << "/Users/1001" << 3 << false;
    }
    void brokerLinkUp()
    {
        QFETCH(QString, suffix);
        QFETCH(int, payload);
        QFETCH(bool, up);
        signIn();
        auto server = makeServer();
        const auto b = board("QVDEMO000011");
        // A board on the local network must still have its broker link noticed, although its
        // reports from the broker are passed over then.
        b->setNetworkConnected(true); // also while the board is local
        const COMM_MQTT_PING ping;
        QByteArray bytes;
        switch (payload) {
        case 0: bytes = boardFrame(*b, ping); break;
        case 1: bytes = Communication::prepareMessage(ping, 0, QString(), false); break;
        // The length is given by hand: three bytes and sixteen characters make 19, without the
        // closing null. The escape ends before the g, which is not a hex digit.
        case 2: bytes = QByteArray("\x01\x05\x02garbage-garbage!", 19); break;
        // Well formed and enciphered, but with a key that is not the board's, so it tells a
        // correct form from a correct key.
        case 3: bytes = Communication::prepareMessage(ping, 0, QStringLiteral("fedcba9876543210"), true); break;
        }
        server->handleMessages(MqttMessage{b->uid + suffix, bytes, 1}, nullptr);
        QCOMPARE(b->serverConnected(), up);
    }

    void localBoardIgnoresBrokerReports()
    {
        signIn();
        auto server = makeServer();
        QList<CommandTypes> routed;
        QObject::connect(server.get(), &MQTTServer::boardMessageReceived, server.get(), [&](KnxDevice &, const ReceivedCommand &c, const QString &) {
            routed << c.commandType();
        });
        const auto b = board("QVDEMO000011");
        const QByteArray frame = boardFrame(*b, itemReport(101, Json{{"st", 1}}));
        // While the board is reachable locally, its reports from the broker are dropped before the
        // router sees them.
        b->setNetworkConnected(true);
        server->handleMessages(MqttMessage{QStringLiteral("QVDEMO000011/Building"), frame, 1}, nullptr);
        QVERIFY(routed.isEmpty());
        b->setNetworkConnected(false);
        // The same frame under a new delivery id, so the only thing that decides is that the board
        // is no longer local.
        server->handleMessages(MqttMessage{QStringLiteral("QVDEMO000011/Building"), frame, 2}, nullptr);
        QCOMPARE(routed, QList<CommandTypes>{CommandTypes::COMM_BR_UPDATE_ITEM});
    }

    void sessionRepliesGoToTheSessionHandler()
    {
        signIn();
        auto server = makeServer();
        QList<CommandTypes> session;
        MQTTBase *seen = nullptr;
        QObject::connect(server.get(), &MQTTServer::sessionReplyReceived, server.get(), [&](CommandTypes t, KnxDevice &, const QString &body, MQTTBase *c) {
            session << t;
            seen = c;
            // A failed QVERIFY returns from the lambda only; the test function runs on, but the
            // failure is still recorded.
            QVERIFY(json::parse(body.toStdString()).has_value());
        });
        int routed = 0;
        QObject::connect(server.get(), &MQTTServer::boardMessageReceived, server.get(), [&](KnxDevice &, const ReceivedCommand &, const QString &) { ++routed; });
        // Passed as the client the message came from; the session handler must get this same
        // pointer, so that it knows which broker answered.
        FakeClient client(QStringLiteral("Quorvel"));
        const auto b = board("QVDEMO000011");
        COMM_MQTT_LOGIN login(5, 1001, 3);
        server->handleMessages(MqttMessage{QStringLiteral("QVDEMO000011/Users/1001"),
                                           boardFrame(*b, login), 1}, &client);
        QCOMPARE(session, QList<CommandTypes>{CommandTypes::COMM_MQTT_LOGIN});
        QCOMPARE(seen, &client);
        // A session reply goes to its own signal and must not be handed to the board router as
        // well.
        QCOMPARE(routed, 0);
    }

    void itemReportReachesTheItem()
    {
        signIn();
        auto server = makeServer();
        const auto b = board("QVDEMO000011");
        std::shared_ptr<Item> item;
        // The board's items are searched for id 101, the one the report below names; without it
        // the test stops before connecting.
        for (const auto &i : b->items())
            if (i->id == 101)
                item = i;
        QVERIFY(item);
        int views = 0;
        QObject::connect(&*item, &Item::stateChanged, [&views]() { ++views; });
        server->handleMessages(MqttMessage{QStringLiteral("QVDEMO000011/Users/1001"),
                                           boardFrame(*b, itemReport(101, Json{{"st", 1}})), 1},
                               nullptr);
        // At least one signal is asked for, not exactly one, so the item may announce a single
        // report more than once.
        QVERIFY(views >= 1);
        // A report that came through the broker, with no local connection, puts the board in
        // Internet mode.
        QCOMPARE(b->connectionMode(), ConnectionMode::Internet);
    }
    // ----- Plain frames -----

    void forgedPlainFramesChangeNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("body");     // the JSON body, or a whole data frame
        QTest::addColumn<bool>("enciphered");
        QTest::addColumn<QStringList>("effects"); // what the frame did

        // Makes two rows from one body. The plain one expects no effect unless plainEffects says
        // otherwise; the enciphered one proves that the same body does work, so an empty result is
        // not due to a bad body.
        const auto add = [](const char *name, CommandTypes type, const QByteArray &body,
                            const QStringList &effects, const QStringList &plainEffects = {}) {
            QTest::addRow("%s, plain", name) << int(type) << body << false << plainEffects;
            QTest::addRow("%s, enciphered", name) << int(type) << body << true << effects;
        };
        const auto text = [](const Json &j) { return QByteArray::fromStdString(json::dump(j)); };
        // "link up" stands first because the test puts it in front after the message was handled,
        // whatever was recorded before.
        const QStringList session{"link up", "session"};
        const QStringList routed{"link up", "router"};

        add("broker reconnect", CommandTypes::COMM_MQTT_RECONNECT, text(Json{{"r", 0}}), session);
        add("broker login", CommandTypes::COMM_MQTT_LOGIN, text(Json{{"id", 1001}, {"r", 0}}), session);
        add("broker ping", CommandTypes::COMM_MQTT_PING,
            text(Json{{"id", 1001}, {"dv", 1}, {"uv", 1}, {"r", 0}}), session);
        add("broker extend", CommandTypes::COMM_MQTT_EXTEND_CONNECTION,
            text(Json{{"id", 1001}, {"r", 0}}), session);
        add("user not valid", CommandTypes::COMM_MQTT_USER_NOT_VALID, text(Json{{"r", 0}}), session);
        add("board reconnect", CommandTypes::COMM_SYS_RECONNECT, text(Json{{"r", 0}}), routed);
        add("item report", CommandTypes::COMM_BR_UPDATE_ITEM,
            text(Json{{"packets", Json::array({Json{{"id", 101}, {"st", 1}}})}, {"r", 0}}), routed);
        add("scene list", CommandTypes::COMM_BR_GET_SCENES,
            text(Json{{"list", Json::array()}, {"done", 1}, {"r", 0}}), routed);
        add("identity", CommandTypes::COMM_SYS_GET_INFO, text(Json{{"boardId", "QVDEMO000011"}}),
            routed);
        // The key 4321 is that of the transfer the test sets up. Accepting the start gives the
        // transfer the tag 5, which shows as "transfer started".
        add("transfer start", CommandTypes::COMM_FTP_START,
            text(Json{{"buff", 8}, {"size", 10}, {"tag", 5}, {"rw", 0}, {"key", 4321},
                      {"replace", false}, {"path", "/0:/Scenes/1"}, {"crc", true}, {"r", 0}}),
            {"link up", "transfer started", "transfer moved"});
        // A data frame has a head of 16 bytes. The tag 5 stands at offset 4 and the key 4321 at
        // offset 8, both as 32-bit numbers with the low byte first.
        QByteArray data(16, '\0');
        data[1] = 3;
        data[2] = 2;
        qToLittleEndian<quint32>(5, data.data() + 4);
        qToLittleEndian<quint32>(4321, data.data() + 8);
        // The ten characters are the whole content, matching the size of 10 set on the transfer.
        // Even enciphered, a data frame does not bring the link up, so only the transfer shows an
        // effect.
        add("download data", CommandTypes::COMM_FTP_FILE_DATA, data + "0123456789", {"transfer moved"});
        // Asked for in clear as well: plain, the answer reaches the Wi-Fi
        // handler only, never the router and the board's items.
        add("Wi-Fi connect answer", CommandTypes::COMM_SYS_WIFI_CONNECT,
            text(Json{{"ssid", "Home"}, {"r", 0}, {"st", 1}}), routed, {"wifi"});
    }

    // On the board's own reply topic, with the board not on the local network.
    void forgedPlainFramesChangeNothing()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, body);
        QFETCH(bool, enciphered);
        QFETCH(QStringList, effects);
        const auto t = CommandTypes(type);
        signIn();
        auto server = makeServer();
        const auto b = board("QVDEMO000011");
        // Both links start down, so a link found up at the end can only come from the one frame
        // handled here.
        QVERIFY(!b->networkConnected());
        QVERIFY(!b->serverConnected());
        QStringList got;
        QObject::connect(server.get(), &MQTTServer::sessionReplyReceived, server.get(), [&](CommandTypes, KnxDevice &, const QString &, MQTTBase *) {
            got << QStringLiteral("session");
        });
        // What reaches the router is recorded here instead of applied.
        QObject::disconnect(server.get(), &MQTTServer::boardMessageReceived, nullptr, nullptr);
        // The connection made by makeServer() was removed first; otherwise the frame would also be
        // applied to the board's items.
        QObject::connect(server.get(), &MQTTServer::boardMessageReceived, server.get(), [&](KnxDevice &, const ReceivedCommand &, const QString &) {
            got << QStringLiteral("router");
        });
        // Passes the answer on to the Wi-Fi handler of the session, whose connected signal is what
        // gets recorded below.
        QObject::connect(server.get(), &MQTTServer::wifiReplyReceived, server.get(),
                         [](KnxDevice &board, const ReceivedCommand &c, const Json &reply) {
                             currentSession().replies().espManager->handleCommand(board, c, reply);
                         });
        // Context object for the connection below: the handler belongs to the session and outlives
        // this function, while the lambda writes to the local list. The connection ends when this
        // object does.
        QObject wifiView;
        QObject::connect(currentSession().replies().espManager.get(), &EspManager::connected,
                         &wifiView, [&] { got << QStringLiteral("wifi"); });
        auto transfer = std::make_shared<FtpData>(*m_session, nullptr, 0, 4321, b, true, true);
        // A data frame needs a transfer that is already running, so tag and size are set to match
        // the frame. For all other types the transfer is left as it was created.
        if (t == CommandTypes::COMM_FTP_FILE_DATA) {
            transfer->tag = 5;
            transfer->buff = 1;
            transfer->size = 10;
            transfer->data = QByteArray(10, '\0');
        }
        // Any value other than 3 afterwards means that the frame touched the transfer.
        transfer->idleTicks = 3;
        currentSession().transfers().add(transfer);
        const std::uint32_t tagBefore = transfer->tag;

        const QString key = b->generateEncryptionKey();
        QByteArray payload;
        if (t == CommandTypes::COMM_FTP_FILE_DATA) {
            payload = body;
            if (enciphered) {
                // The first three bytes stay in clear and only the rest, tag and key included, is
                // enciphered. Byte 0 is then set to 1, which was 0 in the plain frame.
                payload = body.left(3) + Cipher(key).encrypt(body.sliced(3));
                payload[0] = 1;
            }
        } else {
            // The last argument decides between clear and enciphered; the body is the same in both
            // rows. It must be valid JSON, as the parse result is used without a check.
            payload = Communication::prepareMessage(
                BoardReply(t, *json::parse(body.toStdString())), 0, key, enciphered);
        }
        server->handleMessages(MqttMessage{QStringLiteral("QVDEMO000011/Users/1001"), payload, 1},
                               nullptr);

        // The link state is read after the handling instead of being recorded as it changes, hence
        // the prepend.
        if (b->serverConnected())
            got.prepend(QStringLiteral("link up"));
        // Compared with the tag before the frame, because a data frame's transfer already has the
        // tag 5 and must not count as started.
        if (transfer->tag != tagBefore)
            got << QStringLiteral("transfer started");
        if (transfer->idleTicks != 3)
            got << QStringLiteral("transfer moved");
        QCOMPARE(got, effects);
        // Holds for every row, "user not valid" included.
        QVERIFY(!b->userBlocked());
    }

    // The client's own commands come back on the board's "/Building" topic:
    // they are no board frames and go without a word.
    void ownMessagesComingBackAreDroppedQuietly()
    {
        signIn();
        auto server = makeServer();
        server->initialize();
        // Only the first client is up, so the command is published once and there is one message
        // to feed back.
        m_fakes[0]->up = true;
        const auto b = board("QVDEMO000011");
        server->send(COMM_BR_GET_ALL_ITEM_STATES(), *b);
        QCOMPARE(m_fakes[0]->published.size(), 1);
        int routed = 0;
        QObject::connect(server.get(), &MQTTServer::boardMessageReceived, server.get(), [&](KnxDevice &, const ReceivedCommand &, const QString &) { ++routed; });
        // From here any warning fails the test, which checks that the message is dropped without
        // being logged as a warning.
        QTest::failOnWarning(QRegularExpression(".*"));
        const auto &[topic, bytes] = m_fakes[0]->published[0];
        // Topic and bytes are fed back exactly as published, the way a broker returns a message to
        // a client that also subscribes to its topic.
        server->handleMessages(MqttMessage{topic, bytes, 1}, nullptr);
        QCOMPARE(routed, 0);
    }
};

// Runs the tests with a core application and no graphical one, so no display is needed. The class
// has Q_OBJECT and lives in a source file, which is why the generated moc file is included after
// it.
QTEST_GUILESS_MAIN(TestMqttServer)
#include "tst_mqtt_server.moc"
