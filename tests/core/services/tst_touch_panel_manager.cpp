// Wall touch panels: the registration exchange with a board, the identity
// file, pairing, the sealed finds, answers, messages and database (and what
// is refused: forged, replayed, reordered, stale, altered), the touch-panel
// item's ports, liveness and server, and the panel's download over loopback.

#include "classes/cipher.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/commands/discovery/discovery_commands.h"
#include "models/communications/communication.h"
#include "models/items/touch_panel/panel_databases.h"
#include "models/items/touch_panel/touch_panel.h"
#include "models/items/touch_panel/touch_panel_seal.h"
#include "models/knx_device.h"
#include "models/touch_panel_registration.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/touch_panel_manager.h"
#include "support/account_stand_in.h"
#include "support/fake_clock.h"
#include "support/kind_fixture.h"
#include "support/test_dirs.h"
#include "support/new_start.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Thirty-two hex digits that stand for this machine's serial. setUid() puts "QV-PNL08" in front of
// them to form the uid a panel starts with, which registration() compares literally.
const QString kSerial = QStringLiteral("0123456789abcdef0123456789abcdef");
// Has the same prefix as the start uid but different digits, so a test can tell an adopted
// assignment from an identity that merely stayed as it was.
const QString kAssignedUid = QStringLiteral("QV-PNL08fedcba9876543210fedcba9876543210");
// Sixteen characters, the length registration() expects of a generated pk. Length matters here:
// pairingCodes() shows that a board key such as "short" yields an empty pairing key.
const QString kPanelPk = QStringLiteral("Pk0123456789abcd");
const QString kOtherKey = QStringLiteral("Other0123456789a");
// Twelve digits, as tp_seal::CodeDigits demands. init() places it in the settings, so both ends of
// an exchange can derive the same pairing key from a code known in advance; kOtherCode serves
// wherever a re-pairing has to change that key.
const QString kCode = QStringLiteral("123456789012");
const QString kOtherCode = QStringLiteral("987654321098");
// Has the right length and the wrong content, so a refusal under it comes from the key's value and
// not from a size check.
const QByteArray kOtherPairingKey(tp_seal::KeyBytes, 'o');
// The fake clock's time at the start of a test, in milliseconds. seals_data() seals its rows at
// this same time, which keeps them inside the freshness window when init() has set the session's
// clock to it.
constexpr qint64 kStart = 1'800'000'000'000;

// The parse result is dereferenced unchecked, so the text must be valid JSON. It is meant for
// literals in this file, not for input under test.
Json obj(const char *text) { return *json::parse(std::string(text)); }

// Listening on port 0 lets the system choose the port. The server closes when it goes out of scope
// here, which leaves the number free for the item under test to bind.
quint16 freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// The identity a board assigns: the record under the new uid's identity key.
QString assignedData()
{
    // encryptData() enciphers under the identity key of the uid set here, so the uid has to be
    // filled in before the last line. A reader needs only that uid to open the data, as
    // registration() does with the answers.
    TouchPanelRegistration r;
    r.uid = kAssignedUid;
    r.qrCode = QStringLiteral("QR-77");
    r.pk = kPanelPk;
    r.deviceCode = 7;
    return r.encryptData();
}

// Seals a find for uid after laying the keys of `extra` over the command's own JSON. The kind is
// chosen apart from the body, so a test can seal a body marked fromTP as an answer, or a master's
// body as a find. The counters passed in belong to the sender, and sealing order matters: a frame
// sealed earlier counts as older than one sealed later, even when both are delivered afterwards.
QByteArray findFrame(tp_seal::Counters &counters, const QString &uid, const QByteArray &key, const char *extra,
                     tp_seal::Kind kind = tp_seal::Kind::Answer)
{
    Json j = COMM_TP_FIND(uid).toJson();
    const Json more = obj(extra);
    // A key the command already has is replaced and a new one is added, so `extra` can both
    // override and extend the find.
    for (auto it = more.begin(); it != more.end(); ++it)
        j[it.key()] = it.value();
    // Built by hand: a master may add keys (forceSync) the command does not carry.
    return tp_seal::findFrame(counters, j, key, kind);
}

// A find as the earlier format sealed it: the JSON under the board key alone.
QByteArray boardKeyFrame(const QString &uid, const QString &boardKey, const char *extra)
{
    Json j = COMM_TP_FIND(uid).toJson();
    const Json more = obj(extra);
    for (auto it = more.begin(); it != more.end(); ++it)
        j[it.key()] = it.value();
    // The explicit length takes exactly the three leading bytes. No pairing code and no counter go
    // into this frame, which is why the tests expect it to be refused even though the board key
    // itself is right.
    return QByteArray("\x01\x07\x01", 3) + Cipher(boardKey).encrypt(QByteArray::fromStdString(json::dump(j)));
}

// Takes the frame by value, so the caller's original stays intact for later rows. XOR with 0x04
// changes a single bit, for instance 0x01 becomes 0x05. `at` must be a valid index of the frame.
QByteArray flipped(QByteArray bytes, qsizetype at)
{
    bytes[at] = char(bytes.at(at) ^ 0x04);
    return bytes;
}
} // namespace

// Qt Test runs each private slot as a test, once for each row its _data twin adds, with init() and
// cleanup() around every row. Rows therefore share no session, store or recorded traffic. In many
// tests one session plays both the administrator's client and the panel, so its counters seal a
// frame and also judge whether it is fresh.
class TestTouchPanelManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void registration_data();
    void registration();
    void registrationOnlyWhileThePageIsOpen();
    void identityFile_data();
    void identityFile();
    void seals_data();
    void seals();
    void pairingCodes();
    void pairingKeyKept();
    void takenBeforeARestart_data();
    void takenBeforeARestart();
    void panelRefuses_data();
    void panelRefuses();
    void administratorRefuses_data();
    void administratorRefuses();
    void unpairedPanelIsServedNothing();
    void syncAfterLostBrokerLink();

    void ports();
    void anyFreePort_data();
    void anyFreePort();
    void liveness_data();
    void liveness();
    void serving_data();
    void serving();
    void replacedPanelClosesItsServer();
    void databaseWrittenOncePerChange_data();
    void databaseWrittenOncePerChange();
    void dialogOpens_data();
    void dialogOpens();

    void panelFinds_data();
    void panelFinds();
    void administratorFinds();
    void downloadOverLoopback();
    void failedDownloadKeepsTheStoredDatabase_data();
    void failedDownloadKeepsTheStoredDatabase();

private:
    // What the session's installation seals and has taken.
    tp_seal::Counters &counters() { return m_session->touchPanels().sealCounters(); }
    // Moves the session's clock (nothing it has armed runs).
    void later(qint64 ms) { m_clock->setNow(m_clock->nowMs() + ms); }
    // The administrator's item of this panel, paired with kCode.
    std::shared_ptr<TouchPanel> pairedItem(KindFixture &f, const QString &code = kCode);
    // A panel's manager with the identity and pairing of the session's own,
    // signing in with `signIn`; what it sends is recorded.
    std::unique_ptr<TouchPanelManager> panelSide(TouchPanelManager::SignIn signIn);
    // Owns the clock behind m_clock as well as the manager, account service and store that the
    // tests reach through it. Tests that need a restart build a second session beside this one.
    std::unique_ptr<Session> m_session;
    std::optional<ScopedDataDir> m_data;
    std::optional<QTemporaryDir> m_folders;
    // Datagrams in the order they were wanted, each with its destination. The session's manager
    // and any manager made by panelSide() record here, so tests compare sizes before and after a
    // step or clear the list first.
    std::vector<std::pair<QByteArray, QHostAddress>> m_sent;
    // Topics only. The payload is ignored, as the one test that looks here asks merely whether
    // anything was published.
    std::vector<QString> m_published;
    // A borrowed pointer: newStart() takes the clock over in init(), and it is valid only as long
    // as m_session lives. cleanup() clears it after the session has gone.
    FakeClock *m_clock = nullptr;
};

// Builds a complete start for each row: settings that point into temporary folders and at
// loopback, an initialised store, the clock at kStart, a fresh identity, and a pairing under
// kCode. Registration is left closed, so a test that needs the exchange has to open it.
void TestTouchPanelManager::init()
{
    auto clock = std::make_unique<FakeClock>();
    m_clock = clock.get();
    m_session = newStart(std::move(clock));
    m_data.emplace();
    m_folders.emplace();
    AppConfig &c = m_session->settings();
    c.documentsDir = m_folders->path() + "/docs";
    c.downloadsDir = m_folders->path() + "/downloads";
    c.tpMachineSerial = kSerial;
    // Stands in for the network's broadcast address. A panel item that has taken its port
    // addresses this until it hears its panel, and ping() sends here, which ports() and
    // downloadOverLoopback() check.
    c.tpBroadcastAddress = QStringLiteral("127.0.0.1");
    c.tpServerBindAddress = QStringLiteral("127.0.0.1");
    // With this on, startPairing() uses the fixed code from the settings. With it off a random
    // code is drawn, as pairingCodes() shows, and the tests could no longer derive the key on
    // their own.
    c.boardLinkLoopbackOnly = true;
    c.tpPairingCode = kCode;
    m_session->store().init();
    m_clock->setNow(kStart);
    TouchPanelManager &m = m_session->touchPanels();
    // The identity comes before startPairing(), because the pairing key is derived from the board
    // key and the uid as well as the code. In the other order the key would belong to an identity
    // this panel no longer has.
    m.registration = TouchPanelRegistration();
    m.registration.setUid(m_session->settings());
    m.startPairing();
    m.downloading = false;
    m.setRegistrationOpen(false);
    m_sent.clear();
    m_published.clear();
    // The items' find answers and messages leave through the session's
    // manager too.
    connect(&m, &TouchPanelManager::datagramWanted, this,
            [this](const QByteArray &b, const QHostAddress &to) { m_sent.emplace_back(b, to); });
    // Only items that have something to tell their panel raise this signal, so the recorded topics
    // show whether a token or sync message left at all.
    connect(&m, &TouchPanelManager::messageWanted, this,
            [this](const QString &topic, const QByteArray &, KnxDevice *) { m_published.push_back(topic); });
    m_session->auth().isTP = false;
}

void TestTouchPanelManager::cleanup()
{
    m_session->auth().useStandIn(nullptr);
    m_session->touchPanels().stopPing();
    m_session->auth().isTP = false;
    m_session->auth().setUser(nullptr);
    m_folders.reset();
    m_data.reset();
    m_session.reset();
    m_clock = nullptr;
}

// A second manager on the same session, so it shares the session's store, clock and account
// service but keeps its own download state and sign-in. The registration is copied before
// startPairing() so that the derived key is that of the session's own panel: same board key, same
// uid, same fixed code.
std::unique_ptr<TouchPanelManager> TestTouchPanelManager::panelSide(TouchPanelManager::SignIn signIn)
{
    auto m = std::make_unique<TouchPanelManager>(*m_session, std::move(signIn));
    m->registration = m_session->touchPanels().registration;
    m->startPairing();
    connect(m.get(), &TouchPanelManager::datagramWanted, this,
            [this](const QByteArray &b, const QHostAddress &to) { m_sent.emplace_back(b, to); });
    return m;
}

// ----- Registration -----

void TestTouchPanelManager::registration_data()
{
    QTest::addColumn<QStringList>("steps");   // "command@address"
    QTest::addColumn<QStringList>("answers"); // "command@address" of what was sent back
    QTest::addColumn<bool>("assigned");

    QTest::newRow("ask, then assign") << QStringList{"2@127.0.0.2", "1@127.0.0.2"}
                                      << QStringList{"2@127.0.0.2", "1@127.0.0.2"} << true;
    QTest::newRow("assign without asking is dropped") << QStringList{"1@127.0.0.2"} << QStringList{} << false;
    QTest::newRow("assign from another address is dropped")
        << QStringList{"2@127.0.0.2", "1@127.0.0.3"} << QStringList{"2@127.0.0.2"} << false;
    QTest::newRow("the later asker is answered")
        << QStringList{"2@127.0.0.2", "2@127.0.0.3", "1@127.0.0.3"}
        << QStringList{"2@127.0.0.2", "2@127.0.0.3", "1@127.0.0.3"} << true;
    QTest::newRow("other commands are ignored") << QStringList{"3@127.0.0.2", "0@127.0.0.2"} << QStringList{} << false;
}

// Plays the steps through handleRegistrationCommand() and rebuilds "command@address" from each
// datagram sent, so the whole conversation is compared at once. Afterwards it checks what the
// steps left behind: the uid in use, the identity file, and the pairing key.
void TestTouchPanelManager::registration()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, answers);
    QFETCH(bool, assigned);
    TouchPanelManager &m = m_session->touchPanels();
    m.setRegistrationOpen(true);
    const QString startUid = m.registration.uid;
    QCOMPARE(startUid, "QV-PNL08" + kSerial);
    QCOMPARE(m.registration.pk.size(), 16);

    QStringList got;
    for (const QString &step : steps) {
        const int command = step.section('@', 0, 0).toInt();
        const QHostAddress from(step.section('@', 1));
        Json message{{"command", command}};
        // Only an assignment carries a uid and data. The data is enciphered under the assigned
        // uid's key, not the panel's present one, so the receiver has to take the uid from the
        // message to read it.
        if (command == 1) {
            message["uid"] = kAssignedUid.toStdString();
            message["data"] = assignedData().toStdString();
        }
        const std::size_t before = m_sent.size();
        m.handleRegistrationCommand(message, from);
        // Looks only at what this step sent. A dropped step leaves the size unchanged and the loop
        // does not run.
        for (std::size_t i = before; i < m_sent.size(); ++i) {
            const Json a = *json::parse(m_sent[i].first.toStdString());
            // The board reads the answer as bare JSON, keys in this order.
            QCOMPARE(QStringList(QList<QString>{"uid", "type", "firmware", "result", "command", "data"}),
                     [&a] { QStringList k; for (auto it = a.begin(); it != a.end(); ++it) k << QString::fromStdString(it.key()); return k; }());
            got << QStringLiteral("%1@%2").arg(a["command"].get<int>()).arg(m_sent[i].second.toString());
            // The data is enciphered under the identity key of the uid it names.
            TouchPanelRegistration reader;
            // Setting the uid is enough to decipher the data. The comparison below with the
            // manager's present uid also shows that the answer to an assignment already names the
            // new identity: after step 1 both are kAssignedUid.
            reader.uid = QString::fromStdString(a["uid"].get<std::string>());
            QVERIFY(reader.decryptData(QString::fromStdString(a["data"].get<std::string>())));
            QCOMPARE(reader.uid, m.registration.uid);
        }
    }
    QCOMPARE(got, answers);
    QCOMPARE(m.registration.uid, assigned ? kAssignedUid : startUid);
    QCOMPARE(m.registration.configExists(), assigned);
    if (assigned) {
        // The next start reads the same identity.
        TouchPanelRegistration next;
        next.setUid(m_session->settings());
        QVERIFY(next.read());
        QCOMPARE(next.uid, kAssignedUid);
        QCOMPARE(next.pk, kPanelPk);
        QCOMPARE(next.qrCode, QStringLiteral("QR-77"));
        QCOMPARE(next.deviceCode, qint64(7));
        QCOMPARE(next.generateQr(m_session->settings()), QStringLiteral("https://quorvel.example/deviceRegister/QR-77"));
        QFile f(m_session->touchPanels().registration.configPath());
        // Masks out the read bits of group and others and expects none of them set, since the file
        // holds the panel's identity. Other permission bits are not looked at.
        QCOMPARE(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }
    // The pairing key follows the identity the building knows.
    QCOMPARE(m.pairingKey(), tp_seal::pairingKey(m.registration.boardKey(), m.registration.uid, kCode));
}

// The number of datagrams tells the outcome: 0 for the ask while the page is closed, 1 after the
// ask with it open, and still 1 after the assignment that follows a close and reopen. That
// assignment comes from the address that had asked, so only the reopening can be the reason it is
// dropped.
void TestTouchPanelManager::registrationOnlyWhileThePageIsOpen()
{
    TouchPanelManager &m = m_session->touchPanels();
    m.handleRegistrationCommand(Json{{"command", 2}}, QHostAddress("127.0.0.2"));
    QVERIFY(m_sent.empty());
    m.setRegistrationOpen(true);
    m.handleRegistrationCommand(Json{{"command", 2}}, QHostAddress("127.0.0.2"));
    QCOMPARE(m_sent.size(), std::size_t(1));
    // Reopening forgets who asked: an assignment needs a fresh ask.
    m.setRegistrationOpen(false);
    m.setRegistrationOpen(true);
    m.handleRegistrationCommand(Json{{"command", 1}, {"uid", kAssignedUid.toStdString()},
                                     {"data", assignedData().toStdString()}},
                                QHostAddress("127.0.0.2"));
    QCOMPARE(m_sent.size(), std::size_t(1));
    QVERIFY(!m.registration.configExists());
    // Without a serial there is no identity to send.
    TouchPanelRegistration none;
    QCOMPARE(none.encryptData(), QString());
    QVERIFY(!none.answer(2));
}

// A stored identity is base64 around a JSON object with uid and data. Each refused row breaks one
// layer: no file, no base64, no JSON inside, or data that does not decipher under the key of the
// uid beside it.
void TestTouchPanelManager::identityFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("read");
    const std::string good = json::dump(Json{{"uid", kAssignedUid.toStdString()},
                                             {"data", assignedData().toStdString()}});
    const std::string badData = json::dump(Json{{"uid", kAssignedUid.toStdString()}, {"data", "AAAA"}});
    QTest::newRow("stored identity") << QByteArray::fromStdString(good).toBase64() << true;
    // A null byte array, not merely an empty one, is the sign to write no file; identityFile()
    // tests for it with isNull().
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("not base64") << QByteArray("{not base64 at all}") << false;
    QTest::newRow("base64 of no JSON") << QByteArray("aGVsbG8=") << false;
    QTest::newRow("data not under the key") << QByteArray::fromStdString(badData).toBase64() << false;
}

// Reads the same file in two ways: directly with read(), which reports a missing file as false,
// and through the manager's readRegistration(), which accepts a missing file and gives the start
// uid. Only a file that is present but damaged fails both.
void TestTouchPanelManager::identityFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, read);
    if (!content.isNull()) {
        // The data directory is new for each row, so the folder that holds the file may not exist
        // yet and opening the file for writing would fail.
        QDir().mkpath(QFileInfo(m_session->touchPanels().registration.configPath()).absolutePath());
        QFile f(m_session->touchPanels().registration.configPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
    }
    TouchPanelRegistration r;
    r.setUid(m_session->settings());
    // Remembered before the read, so that a failed read can be shown to leave the generated pk
    // alone and not only the uid.
    const QString pk = r.pk;
    QCOMPARE(r.read(), read);
    // The row whose data does not decipher meets neither branch below: for it only the false
    // result is checked, and nothing is asserted about the fields.
    if (read) {
        QCOMPARE(r.uid, kAssignedUid);
        QCOMPARE(r.pk, kPanelPk);
    } else if (content.isNull() || content.startsWith('{') || content == "aGVsbG8=") {
        QCOMPARE(r.uid, "QV-PNL08" + kSerial); // the start identity stays
        QCOMPARE(r.pk, pk);
    }

    // The session's restore in panel mode: a damaged file sends it to the
    // phone sign-in, a missing one keeps this machine's identity for the
    // registration page.
    TouchPanelManager &manager = m_session->touchPanels().install();
    QString uid;
    QCOMPARE(manager.readRegistration(uid), read || content.isNull());
    if (read || content.isNull())
        QCOMPARE(uid, read ? kAssignedUid : "QV-PNL08" + kSerial);
    m_session->auth().usePanelIdentity(nullptr);
}

// ----- Sealed exchanges -----

void TestTouchPanelManager::seals_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("opens");
    // The rows are sealed at the time the test runs at, by another installation.
    const FakeClock clock(kStart);
    const AppConfig settings;
    StorageManager store(settings);
    // The session's counters cannot be used here, since Qt Test calls a data function before
    // init() and m_session is still empty. A sender with its own store also keeps the opening side
    // from having any record of these frames before seals() hands them over.
    tp_seal::Counters sender(clock, store);
    const QByteArray key = tp_seal::pairingKey(kPanelPk, "P1", kCode);
    COMM_TP_FIND plain(QStringLiteral("P1"));
    plain.fromTP = true;
    const QByteArray good = findFrame(sender, "P1", key, R"({"fromTP":true})", tp_seal::Kind::Find);
    QTest::newRow("sealed under the pairing key") << good << true;
    QTest::newRow("plain find") << Communication::prepareMessage(plain, 0, QString(), false) << false;
    QTest::newRow("under the board key alone") << boardKeyFrame("P1", kPanelPk, R"({"fromTP":true})") << false;
    QTest::newRow("derived with another code")
        << findFrame(sender, "P1", tp_seal::pairingKey(kPanelPk, "P1", kOtherCode), R"({"fromTP":true})", tp_seal::Kind::Find)
        << false;
    QTest::newRow("as an answer") << findFrame(sender, "P1", key, R"({"fromTP":true})", tp_seal::Kind::Answer) << false;
    // Shortens a copy, so `good` stays whole for the rows that flip single bits in it.
    QByteArray cut = good;
    cut.chop(5);
    QTest::newRow("cut short") << cut << false;
    // Each of these rows changes one bit in a different part of the same good frame: index 2,
    // index 3 + 9 = 12, 20 bytes before the end, and the last byte. Together they show that no
    // part of the frame can change unnoticed, the header included.
    QTest::newRow("header altered") << flipped(good, 2) << false;
    QTest::newRow("counter altered") << flipped(good, 3 + 9) << false;
    QTest::newRow("body bit flipped") << flipped(good, good.size() - 20) << false;
    QTest::newRow("tag bit flipped") << flipped(good, good.size() - 1) << false;
}

// Opens each frame twice under the right key and kind. For the good row the first opening succeeds
// and the second is refused as a replay; for the others both fail. The rest does not depend on the
// row and covers messages and databases, sealed and opened with the same counters.
void TestTouchPanelManager::seals()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, opens);
    const QByteArray key = tp_seal::pairingKey(kPanelPk, "P1", kCode);
    QCOMPARE(key.size(), tp_seal::KeyBytes);
    QCOMPARE(bool(tp_seal::openFind(counters(), frame, key, tp_seal::Kind::Find)), opens);
    // Once: the same frame again is a replay.
    QVERIFY(!tp_seal::openFind(counters(), frame, key, tp_seal::Kind::Find));

    // Messages and the database: only the same key and kind open them.
    const QByteArray m = tp_seal::message(counters(), Json{{"token", "secret-token"}}, key, tp_seal::Kind::Token);
    QVERIFY(!m.contains("secret-token"));
    // The two wrong attempts come first on purpose. The right key and kind still open the message
    // afterwards, so a refused opening must not mark the message as taken.
    QVERIFY(!tp_seal::openMessage(counters(), m, key, tp_seal::Kind::Sync));
    QVERIFY(!tp_seal::openMessage(counters(), m, kOtherPairingKey, tp_seal::Kind::Token));
    QCOMPARE(json::dump(tp_seal::openMessage(counters(), m, key, tp_seal::Kind::Token).value_or(Json())),
             std::string(R"({"token":"secret-token"})"));
    QVERIFY(!tp_seal::openMessage(counters(), R"({"token":"x"})", key, tp_seal::Kind::Token));
    const QByteArray db = R"({"token":"secret-token","buildings":[]})";
    const QByteArray sealed = tp_seal::database(counters(), db, key);
    QVERIFY(!sealed.contains("token"));
    QVERIFY(!tp_seal::openDatabase(counters(), sealed, kOtherPairingKey));
    QCOMPARE(tp_seal::openDatabase(counters(), sealed, key).value_or(QByteArray()), db);
    QVERIFY(!tp_seal::openDatabase(counters(), sealed, key));                                      // served twice: no
    // The last argument turns the once-only check off while the key is still required. The sealed
    // copy on disk needs this, as it was taken when it arrived and has to open again later.
    QCOMPARE(tp_seal::openDatabase(counters(), sealed, key, false).value_or(QByteArray()), db); // the copy kept: yes
    QVERIFY(!tp_seal::openDatabase(counters(), db, key));
    // Same text, same key: never the same bytes (a fresh nonce and counter).
    QVERIFY(tp_seal::message(counters(), Json{{"sync", true}}, key, tp_seal::Kind::Sync)
            != tp_seal::message(counters(), Json{{"sync", true}}, key, tp_seal::Kind::Sync));
}

// Checks the code and the key derived from it by themselves first, then how the manager chooses a
// code and what it stores. A useless part gives an empty key, so emptiness is what callers can
// test for.
void TestTouchPanelManager::pairingCodes()
{
    // Fresh from the secure source, twelve digits, new at each registration.
    const QString a = tp_seal::newPairingCode();
    const QString b = tp_seal::newPairingCode();
    QCOMPARE(a.size(), tp_seal::CodeDigits);
    QCOMPARE(tp_seal::normalizedCode(a), a);
    QVERIFY(a != b);
    QCOMPARE(tp_seal::groupedCode(kCode), QStringLiteral("1234 5678 9012"));
    // Spaces and dashes are dropped, so the grouped form shown to people can be typed back as it
    // is. Anything else is refused whole: eleven digits, or eleven digits and a letter, give an
    // empty string and not a shortened code.
    QCOMPARE(tp_seal::normalizedCode(" 1234 5678-9012 "), kCode);
    QCOMPARE(tp_seal::normalizedCode("1234 5678 901"), QString());
    QCOMPARE(tp_seal::normalizedCode("1234 5678 901x"), QString());
    // The key needs every part: the board key, the uid and the code.
    const QByteArray key = tp_seal::pairingKey(kPanelPk, "P1", kCode);
    QVERIFY(key != tp_seal::pairingKey(kPanelPk, "P2", kCode));
    QVERIFY(key != tp_seal::pairingKey(kOtherKey, "P1", kCode));
    QVERIFY(key != tp_seal::pairingKey(kPanelPk, "P1", kOtherCode));
    // A part that cannot be used gives no key at all, neither a code of five digits nor a board
    // key that is too short. Deriving from what is left would produce a key that looks valid.
    QVERIFY(tp_seal::pairingKey(kPanelPk, "P1", "12345").isEmpty());
    QVERIFY(tp_seal::pairingKey(QStringLiteral("short"), "P1", kCode).isEmpty());

    // Outside loopback-only runs the profile's fixed code is not used.
    m_session->settings().boardLinkLoopbackOnly = false;
    TouchPanelManager &m = m_session->touchPanels();
    // The code is chosen inside startPairing(), so the changed setting has no effect until pairing
    // starts again. init() had already paired under kCode.
    m.startPairing();
    QVERIFY(m.pairingCode() != kCode);
    QCOMPARE(m.pairingCode().size(), tp_seal::CodeDigits);
    // Never printed or stored in clear: the store holds the key enciphered.
    const QString stored = m_session->store().readString("tpPairing");
    QVERIFY(!stored.isEmpty());
    QVERIFY(!stored.contains(m.pairingCode()));
    QVERIFY(!stored.contains(QString::fromLatin1(m.pairingKey().toBase64())));
}

void TestTouchPanelManager::pairingKeyKept()
{
    TouchPanelManager &m = m_session->touchPanels();
    const QByteArray key = m.pairingKey();
    const TouchPanelRegistration identity = m.registration;
    QCOMPARE(key, tp_seal::pairingKey(identity.boardKey(), identity.uid, kCode));
    // Reads the kept keys straight from the session's store. They form a map from uid to key,
    // enciphered under the identity key, so the identity is needed both to open the map and to
    // find the entry. An empty result means that no key is kept for this uid.
    const auto stored = [&identity](Session &session) {
        const auto keys = tp_seal::readStoredKeys(session.store().readString("tpPairing"), identity.identityKey());
        const auto it = keys.find(identity.uid);
        return it == keys.end() ? QByteArray() : it->second;
    };
    QCOMPARE(stored(*m_session), key);
    // The first answer that opens under it uses the code up.
    m.handleTPFind(findFrame(counters(), identity.uid, key, R"({"fromMaster":true,"version":1})"), QHostAddress("127.0.0.4"));
    m.downloading = false;
    // Only the code is gone. The key it produced remains in use and in the store, as the restart
    // below shows.
    QCOMPARE(m.pairingCode(), QString());
    // A restart: the key comes back from the store, for this identity only.
    const std::unique_ptr<Session> restarted = newStart();
    TouchPanelManager &again = restarted->touchPanels();
    // An invented uid of the same form, with no entry in the store. The key is looked up for the
    // registration in place when pairingKey() is called, so putting the real identity back is
    // enough to bring it out.
    again.registration.uid = QStringLiteral("QV-PNL08") + QString(32, u'e');
    QVERIFY(again.pairingKey().isEmpty());
    again.registration = identity;
    QCOMPARE(again.pairingKey(), key);
    // Re-pairing replaces it.
    restarted->settings().tpPairingCode = kOtherCode;
    // Same uid with another code: the stored entry is replaced, not added to, so the old key no
    // longer comes back for this identity.
    again.startPairing();
    const QByteArray next = tp_seal::pairingKey(identity.boardKey(), identity.uid, kOtherCode);
    QCOMPARE(again.pairingKey(), next);
    QCOMPARE(stored(*restarted), next);
}

void TestTouchPanelManager::takenBeforeARestart_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("find") << int(tp_seal::Kind::Find);
    QTest::newRow("answer") << int(tp_seal::Kind::Answer);
    QTest::newRow("database") << int(tp_seal::Kind::Database);
    QTest::newRow("token") << int(tp_seal::Kind::Token);
    QTest::newRow("sync") << int(tp_seal::Kind::Sync);
}

// Runs the same course for every kind: take two messages, start again over the same store, refuse
// both, then take a new one. The sender is the running session throughout; only the opening side
// restarts.
void TestTouchPanelManager::takenBeforeARestart()
{
    // A message taken before a restart is refused after it; the sender's
    // next one is still taken.
    QFETCH(int, kind);
    const auto k = tp_seal::Kind(kind);
    // Finds and answers repeat all the time, so their record is stored ahead for a stretch of time
    // and not at each message. This decides two expectations below: whether the stored text stays
    // the same after the second message, and how long after a restart a new message has to wait.
    const bool repeats = k == tp_seal::Kind::Find || k == tp_seal::Kind::Answer;
    const QByteArray key = tp_seal::pairingKey(kPanelPk, "P1", kCode);
    const auto sealNow = [&] {
        if (repeats)
            return findFrame(counters(), "P1", key, R"({"fromTP":true,"fromMaster":true})", k);
        return k == tp_seal::Kind::Database ? tp_seal::database(counters(), "{}", key)
                                            : tp_seal::message(counters(), Json{{"sync", true}}, key, k);
    };
    // A pointer, so that the `taken` helper can be switched to the counters made after the restart
    // without being written twice.
    tp_seal::Counters *opener = &counters();
    const auto taken = [&](const QByteArray &bytes) {
        if (repeats)
            return bool(tp_seal::openFind(*opener, bytes, key, k));
        return k == tp_seal::Kind::Database ? bool(tp_seal::openDatabase(*opener, bytes, key))
                                            : bool(tp_seal::openMessage(*opener, bytes, key, k));
    };
    const QByteArray first = sealNow();
    QVERIFY(taken(first));
    const QString storedFirst = m_session->store().readString("tpTaken");
    QVERIFY(!storedFirst.isEmpty());
    // One ping period is the spacing of real finds. The second message must still fall under the
    // record stored for the first, otherwise the store would be rewritten for the repeating kinds
    // too.
    later(TouchPanelManager::PingPeriodMs);
    const QByteArray second = sealNow();
    QVERIFY(taken(second));
    // The repeating kinds do not rewrite the store at every message.
    QCOMPARE(m_session->store().readString("tpTaken") == storedFirst, repeats);
    const QString stored = m_session->store().readString("tpTaken");
    QVERIFY(!stored.contains(QString::fromLatin1(key.toHex())));
    QVERIFY(!stored.contains(QString::fromLatin1(key.toBase64())));

    // The restart: new objects over the same store file.
    const std::unique_ptr<Session> restarted = newStart();
    // Uses the first session's clock with the restarted session's store. Sealing and opening thus
    // agree on the time, and whatever this object knows of earlier messages it can only have read
    // from the store.
    tp_seal::Counters afterRestart(*m_clock, restarted->store());
    opener = &afterRestart;
    later(1000);
    QVERIFY(!taken(first));
    QVERIFY(!taken(second));
    // For a repeating kind the store says "taken" up to a time ahead of the last message, so a new
    // frame is refused until the lease has run out. The other kinds are recorded one by one, and a
    // second is enough.
    later(repeats ? tp_seal::RepeatLeaseMs : 1000);
    QVERIFY(taken(sealNow()));
}

void TestTouchPanelManager::panelRefuses_data()
{
    QTest::addColumn<QString>("attempt");
    for (const char *a : {"genuine", "replayed", "reordered", "stale", "from a clock far ahead", "bit flipped",
                          "under the board key alone", "under the old key after re-pairing", "a find as an answer"})
        QTest::newRow(a) << QString::fromLatin1(a);
}

void TestTouchPanelManager::panelRefuses()
{
    // A panel without a user downloads on any master's answer it takes: a
    // refused one starts nothing and leaves panel mode off.
    QFETCH(QString, attempt);
    TouchPanelManager &m = m_session->touchPanels();
    const QString uid = m.registration.uid;
    const QByteArray key = m.pairingKey();
    const char *answer = R"({"fromMaster":true,"forceUpdate":false,"version":4,"port":2714})";
    // Both frames are sealed before either is delivered, one second apart. Delivering `second` and
    // then `first` gives the reordered case, with each frame genuine in itself.
    const QByteArray first = findFrame(counters(), uid, key, answer);
    later(1000);
    const QByteArray second = findFrame(counters(), uid, key, answer);
    // Reports whether a frame started a download. The flag and the calls waiting on the clock are
    // cleared before and after, since a download still pending from one frame would otherwise be
    // mistaken for, or stand in the way of, the next.
    const auto taken = [&m, this](const QByteArray &frame) {
        m.downloading = false;
        m_clock->drop();
        m.handleTPFind(frame, QHostAddress("127.0.0.4"));
        const bool took = m.downloading;
        m.downloading = false;
        m_clock->drop();
        return took;
    };
    QByteArray attemptFrame = first;
    if (attempt == "replayed") {
        QVERIFY(taken(first));
    } else if (attempt == "reordered") {
        QVERIFY(taken(second));
    } else if (attempt == "stale") {
        // The clock already stands 1000 ms after `first` was sealed, so the frame is WindowMs +
        // 1001 ms old when it is delivered.
        later(tp_seal::WindowMs + 1);
    } else if (attempt == "from a clock far ahead") {
        // Winds the receiver's clock back. From 1000 ms after sealing it goes to WindowMs + 1000
        // ms before it, so the frame appears to come from beyond the window in the future.
        later(-(tp_seal::WindowMs + 2000));
    } else if (attempt == "bit flipped") {
        attemptFrame = flipped(first, first.size() - 30);
    } else if (attempt == "under the board key alone") {
        attemptFrame = boardKeyFrame(uid, m.registration.boardKey(), answer);
    } else if (attempt == "under the old key after re-pairing") {
        // `first` was sealed under the key that this new pairing replaces. The frame is recent and
        // has not been taken, so the key alone decides.
        m_session->settings().tpPairingCode = kOtherCode;
        m.startPairing();
    } else if (attempt == "a find as an answer") {
        attemptFrame = findFrame(counters(), uid, key, answer, tp_seal::Kind::Find);
    }
    const bool genuine = attempt == "genuine";
    QCOMPARE(taken(attemptFrame), genuine);
    // In the replayed and reordered cases an earlier genuine frame was taken first and had already
    // turned panel mode on. There the refusal shows only in taken(); in the other refused cases
    // panel mode must still be off.
    QCOMPARE(m_session->auth().isTP, genuine || attempt == "replayed" || attempt == "reordered");
    QCOMPARE(m_session->store().readString("isTP") == "true", m_session->auth().isTP);
}

// Sets up everything a served panel needs: an administrator's building, a board with uid and pk,
// an account with mobile and token, and a free port. The board comes before pair(), since the key
// is derived from its pk and uid together with the code.
std::shared_ptr<TouchPanel> TestTouchPanelManager::pairedItem(KindFixture &f, const QString &code)
{
    f.building->isAdmin = true;
    f.board->uid = QStringLiteral("QV-PNL08P5");
    f.board->pk = kPanelPk;
    f.user->mobile = QStringLiteral("09120000000");
    f.user->token = QStringLiteral("secret-token");
    m_session->touchPanels().setNextServerPort(freePort());
    auto panel = std::static_pointer_cast<TouchPanel>(f.addItem(ItemTypes::TouchPanel, 40, 1));
    QString why;
    // A failure is printed and not asserted, because the QVERIFY macros return without a value and
    // this helper has to return the item. A caller then notices it by its own checks of the key.
    if (!panel->pair(code, why))
        qWarning().noquote() << "not paired:" << why;
    return panel;
}

void TestTouchPanelManager::administratorRefuses_data()
{
    QTest::addColumn<QString>("attempt");
    for (const char *a : {"genuine", "replayed", "reordered", "stale", "bit flipped", "under the board key alone",
                          "under the old key after re-pairing", "an answer as a find", "of another panel"})
        QTest::newRow(a) << QString::fromLatin1(a);
}

void TestTouchPanelManager::administratorRefuses()
{
    // The item heard its panel at 127.0.0.6; a find it refuses neither moves
    // the serving address nor gets an answer.
    QFETCH(QString, attempt);
    KindFixture f;
    auto item = pairedItem(f);
    const QByteArray key = item->panelKey();
    QCOMPARE(key, tp_seal::pairingKey(kPanelPk, "QV-PNL08P5", kCode));
    auto &answered = m_sent; // the item's find answers
    TouchPanelManager &m = m_session->touchPanels();
    const char *find = R"({"fromTP":true})";
    // Three finds are sealed at 0, 1000 and 2000 ms, and only the last is delivered here, from
    // 127.0.0.6. `first` and `second` are therefore both older than one already taken, though
    // neither has been seen before.
    const QByteArray first = findFrame(counters(), "QV-PNL08P5", key, find, tp_seal::Kind::Find);
    later(1000);
    const QByteArray second = findFrame(counters(), "QV-PNL08P5", key, find, tp_seal::Kind::Find);
    later(1000);
    m.handleTPFind(findFrame(counters(), "QV-PNL08P5", key, find, tp_seal::Kind::Find), QHostAddress("127.0.0.6"));
    QCOMPARE(item->ip, QHostAddress("127.0.0.6"));
    // Hearing the panel may already have opened the server, as anyFreePort() shows. Otherwise it
    // is opened here, since the connection at the end needs a bound port.
    QVERIFY(item->listening() || item->prepareSocketForTouchPanel());

    QByteArray attemptFrame = first;
    if (attempt == "genuine") {
        later(1000);
        attemptFrame = findFrame(counters(), "QV-PNL08P5", key, find, tp_seal::Kind::Find);
    } else if (attempt == "replayed") {
        later(1000);
        attemptFrame = findFrame(counters(), "QV-PNL08P5", key, find, tp_seal::Kind::Find);
        m.handleTPFind(attemptFrame, QHostAddress("127.0.0.6"));
    } else if (attempt == "reordered") {
        attemptFrame = second; // older than the one already taken
    } else if (attempt == "stale") {
        later(tp_seal::WindowMs + 5000);
        attemptFrame = first;
        // Drops the record of what was taken, so the count can no longer be the reason for the
        // refusal. The age has to be: the frame was sealed WindowMs + 7000 ms ago, 2000 from the
        // set-up and 5000 past the window.
        counters().forget(); // even after a restart of the administrator's client
    } else if (attempt == "bit flipped") {
        later(1000);
        const QByteArray fresh = findFrame(counters(), "QV-PNL08P5", key, find, tp_seal::Kind::Find);
        attemptFrame = flipped(fresh, fresh.size() - 25);
    } else if (attempt == "under the board key alone") {
        attemptFrame = boardKeyFrame("QV-PNL08P5", kPanelPk, find);
    } else if (attempt == "under the old key after re-pairing") {
        later(1000);
        attemptFrame = findFrame(counters(), "QV-PNL08P5", key, find, tp_seal::Kind::Find);
        QString why;
        QVERIFY(item->pair(kOtherCode, why));
        QVERIFY(item->panelKey() != key);
        answered.clear();
        m.handleTPFind(findFrame(counters(), "QV-PNL08P5", item->panelKey(), find, tp_seal::Kind::Find), QHostAddress("127.0.0.6"));
        QCOMPARE(answered.size(), std::size_t(1)); // the new key works
    } else if (attempt == "an answer as a find") {
        later(1000);
        attemptFrame = findFrame(counters(), "QV-PNL08P5", key, find, tp_seal::Kind::Answer);
    } else if (attempt == "of another panel") {
        later(1000);
        // The body names this panel while the key is that of a neighbour with the same pk and
        // code. The uid is part of the derivation, so the two keys differ.
        attemptFrame = findFrame(counters(), "QV-PNL08P5", tp_seal::pairingKey(kPanelPk, "QV-PNL08P6", kCode), find,
                                 tp_seal::Kind::Find);
    }
    answered.clear();
    m.handleTPFind(attemptFrame, QHostAddress("127.0.0.66"));
    const bool genuine = attempt == "genuine";
    QCOMPARE(item->ip, QHostAddress(genuine ? "127.0.0.66" : "127.0.0.6"));
    QCOMPARE(answered.size(), std::size_t(genuine ? 1 : 0));
    // Served only at the address of the last find it took.
    QTcpSocket c;
    QByteArray got;
    connect(&c, &QTcpSocket::readyRead, &c, [&] { got += c.readAll(); });
    c.connectToHost(QHostAddress::LocalHost, quint16(item->port));
    // The item's server lives in this same thread, so the wait has to run the event loop. The
    // server's closing of the connection ends it, and until then nothing can be said about the
    // bytes received.
    QTRY_COMPARE_WITH_TIMEOUT(c.state(), QAbstractSocket::UnconnectedState, 10000);
    QVERIFY(got.isEmpty()); // 127.0.0.1 is neither address
}

// The panel item is complete except for the pairing. Preparing the database and opening the server
// still succeed, so each of the later steps has to be held back by the missing key itself.
void TestTouchPanelManager::unpairedPanelIsServedNothing()
{
    KindFixture f;
    f.building->isAdmin = true;
    f.board->uid = QStringLiteral("QV-PNL08P5");
    f.board->pk = kPanelPk;
    f.user->mobile = QStringLiteral("09120000000");
    m_session->touchPanels().setNextServerPort(freePort());
    auto item = std::static_pointer_cast<TouchPanel>(f.addItem(ItemTypes::TouchPanel, 40, 1));
    QVERIFY(!item->paired());
    QVERIFY(item->prepareConfiguration());
    QVERIFY(item->prepareSocketForTouchPanel());
    // Lets the item hear its panel at the very address the connection below comes from. A wrong
    // address thus cannot explain why nothing is served.
    item->onUpdateItem(Json{{"uid", "QV-PNL08P5"}, {"fromTP", true}, {"ip", "127.0.0.1"}});
    item->sendTPFind();
    item->sendToken();
    item->sendSyncCommand();
    QVERIFY(m_sent.empty());
    QVERIFY(m_published.empty());
    QTcpSocket c;
    QByteArray got;
    connect(&c, &QTcpSocket::readyRead, &c, [&] { got += c.readAll(); });
    c.connectToHost(QHostAddress::LocalHost, quint16(item->port));
    QTRY_COMPARE_WITH_TIMEOUT(c.state(), QAbstractSocket::UnconnectedState, 10000);
    QVERIFY(got.isEmpty());
    // A code that is not twelve digits pairs nothing.
    QString why;
    // The caller gets both a false result and a text in `why` to show, and the item stays
    // unpaired.
    QVERIFY(!item->pair(QStringLiteral("123456"), why));
    QVERIFY(!why.isEmpty());
    QVERIFY(!item->paired());
}

void TestTouchPanelManager::syncAfterLostBrokerLink()
{
    // A sync request published while the panel's link was down is lost
    // with it: when a client subscribes again the panel synchronises.
    static int first = 0;
    // Only the addresses count. brokerSubscribed() takes a pointer that tells one client from
    // another, and an address seen before means that this client has returned.
    static int second = 0;
    TouchPanelManager &m = m_session->touchPanels();
    Auth &auth = m_session->auth();
    int syncs = 0;
    // Counts the synchronisations asked for. The callback each request hands over is dropped, so
    // no synchronisation takes place.
    auth.useStandIn(takesSync([&syncs](std::function<void()>) { ++syncs; }));
    auth.setUser(std::make_shared<User>());
    auth.isTP = true;
    m.brokerSubscribed(&first);
    m.brokerSubscribed(&second);
    QCOMPARE(syncs, 0); // first connections
    m.brokerSubscribed(&first);
    QCOMPARE(syncs, 1); // back after a loss
    auth.isTP = false;
    // This client had subscribed before, so its return would count just as the first one's did.
    // With panel mode off the number stays at 1.
    m.brokerSubscribed(&second);
    QCOMPARE(syncs, 1); // not a panel
}

// ----- The administrator's touch-panel item -----

void TestTouchPanelManager::ports()
{
    KindFixture f;
    // Set before any item takes a port. Counting then runs 2714, 2715 for the first pair of items
    // and 2716, 2717 for the pair that replaces them: a number given out is not given again in
    // this session.
    m_session->settings().tpFirstPort = 2714; // a test run's default is 0 (see anyFreePort)
    // The port is the session's to give, once the item is in its building.
    const auto portOf = [](const std::shared_ptr<Item> &item) {
        auto &panel = static_cast<TouchPanel &>(*item);
        return panel.takePort() ? panel.port : -1;
    };
    auto a = f.make(ItemTypes::TouchPanel, 40, 1);
    auto b = f.make(ItemTypes::TouchPanel, 41, 1);
    QCOMPARE(static_cast<TouchPanel &>(*a).port, 0);
    QCOMPARE(static_cast<TouchPanel &>(*a).ip, QHostAddress(QHostAddress::Broadcast));
    QCOMPARE(portOf(a), 2714);
    QCOMPARE(portOf(b), 2715);
    QCOMPARE(portOf(a), 2714); // taken once
    QVERIFY(static_cast<TouchPanel &>(*a).timerActive());
    // A synchronisation rebuilds both: new objects, new ports.
    a = f.make(ItemTypes::TouchPanel, 40, 1);
    b = f.make(ItemTypes::TouchPanel, 41, 1);
    QCOMPARE(portOf(a), 2716);
    QCOMPARE(portOf(b), 2717);
    QCOMPARE(static_cast<TouchPanel &>(*a).ip, QHostAddress("127.0.0.1")); // the broadcast setting
    // A new session counts from the setting again.
    auto next = newStart();
    KindFixture g;
    QCOMPARE(portOf(g.make(ItemTypes::TouchPanel, 40, 1)), 2714);
    // Without a session there is nothing to take.
    Item plain;
    // An item in no building has no way to a session, so takePort() has to fail and leave the port
    // at 0, not make one up.
    TouchPanel alone(&plain);
    QVERIFY(!alone.takePort());
    QCOMPARE(alone.port, 0);
}

void TestTouchPanelManager::anyFreePort_data()
{
    QTest::addColumn<QString>("setting"); // "" = a test run's default
    QTest::newRow("a test run's default") << QString();
    QTest::newRow("0 set") << QStringLiteral("0");
}

void TestTouchPanelManager::anyFreePort()
{
    // Parallel test runs: every server takes a free port of its own, and a
    // find answer tells the port actually bound, never 0.
    QFETCH(QString, setting);
    if (!setting.isEmpty())
        m_session->settings().tpFirstPort = setting.toInt();
    QCOMPARE(m_session->settings().tpFirstPort, 0);
    KindFixture f;
    f.building->isAdmin = true;
    f.board->pk = kPanelPk;
    // Something already holds the usual first port: nobody minds.
    QTcpServer squatter;
    // The result is not checked: if the port cannot be bound here, something else holds it
    // already, and that is the situation wanted.
    squatter.listen(QHostAddress::LocalHost, quint16(TouchPanel::FirstPort));
    auto a = f.addItem(ItemTypes::TouchPanel, 40, 1);
    auto b = f.addItem(ItemTypes::TouchPanel, 41, 1);
    auto &first = static_cast<TouchPanel &>(*a);
    auto &second = static_cast<TouchPanel &>(*b);
    f.user->mobile = QStringLiteral("09120000000");
    QString why;
    QVERIFY2(first.pair(kCode, why), qPrintable(why)); // one board: both are paired
    // Pairing alone binds nothing. The port stays 0 until a server listens, and only then is there
    // a number worth telling the panel.
    QCOMPARE(first.port, 0);
    auto &answers = m_sent; // the items' find answers
    // Heard before its server was opened: it opens now and tells its port.
    first.onUpdateItem(Json{{"uid", "B3"}, {"fromTP", true}, {"ip", "127.0.0.1"}});
    // Hearing the paired panel opened the server and sent one answer. The order inside
    // onUpdateItem() matters, as an answer sent before the server was bound would carry port 0.
    QVERIFY(first.listening());
    QVERIFY(first.port > 0);
    QCOMPARE(answers.size(), std::size_t(1));
    const auto answer = tp_seal::openFind(counters(), answers[0].first, first.panelKey(), tp_seal::Kind::Answer);
    QVERIFY(answer);
    // The default of -1 keeps an answer without a port from passing for one that carries it.
    QCOMPARE(answer->value("port", -1), first.port);
    QVERIFY(second.prepareSocketForTouchPanel());
    QVERIFY(second.port > 0);
    QVERIFY(second.port != first.port);
    QTcpSocket c;
    c.connectToHost(QHostAddress::LocalHost, quint16(first.port));
    QVERIFY(c.waitForConnected(5000));
    // Not bound and not an administrator: no answer carrying port 0.
    f.building->isAdmin = false;
    // Without administrator rights no server opens, so this item has no port to tell. The count of
    // answers stays at the single one the first item sent.
    auto staff = f.addItem(ItemTypes::TouchPanel, 42, 1);
    static_cast<TouchPanel &>(*staff).onUpdateItem(Json{{"uid", "B3"}, {"fromTP", true}, {"ip", "127.0.0.1"}});
    QCOMPARE(answers.size(), std::size_t(1));
}

void TestTouchPanelManager::liveness_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("silent");
    QTest::addColumn<int>("redraws");
    // Hearing the panel sets the count of silent ticks to 0, and each tick adds one. At 6 the item
    // goes offline and asks for a redraw once; further ticks raise the count to at most 30 without
    // another redraw.
    QTest::newRow("five ticks: still online") << 5 << true << 5 << 0;
    QTest::newRow("sixth tick: offline, one redraw") << 6 << false << 6 << 1;
    QTest::newRow("forty ticks: capped at 30") << 40 << false << 30 << 1;
}

void TestTouchPanelManager::liveness()
{
    QFETCH(int, ticks);
    QFETCH(bool, online);
    QFETCH(int, silent);
    QFETCH(int, redraws);
    KindFixture f;
    auto item = f.make(ItemTypes::TouchPanel, 40, 1);
    auto &panel = static_cast<TouchPanel &>(*item);
    f.board->pk = kPanelPk;
    panel.onUpdateItem(obj(R"({"uid":"B3","fromTP":true,"ip":"127.0.0.7"})"));
    QVERIFY(panel.isOnline);
    int count = 0;
    // Connected after the find above, so the redraw caused by going online is not counted and the
    // number is that of the ticks alone.
    QObject::connect(&panel, &Item::stateChanged, [&count] { ++count; });
    for (int i = 0; i < ticks; ++i)
        panel.tick();
    QCOMPARE(panel.isOnline, online);
    QCOMPARE(panel.silentTicks, silent);
    QCOMPARE(count, redraws);
    // Offline from the start: ticks at 30 stay there and redraw nothing.
    auto idle = f.make(ItemTypes::TouchPanel, 41, 1);
    int idleCount = 0;
    QObject::connect(&*idle, &Item::stateChanged, [&idleCount] { ++idleCount; });
    static_cast<TouchPanel &>(*idle).tick();
    QCOMPARE(static_cast<TouchPanel &>(*idle).silentTicks, 30);
    QCOMPARE(idleCount, 0);
}

void TestTouchPanelManager::serving_data()
{
    QTest::addColumn<QString>("heardFrom"); // "" never heard
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("repaired");
    QTest::addColumn<bool>("served");   // a connection from 127.0.0.1
    QTest::addColumn<bool>("answered"); // at the address it was heard from
    QTest::newRow("the panel's address, online") << "127.0.0.1" << 0 << false << true << true;
    QTest::newRow("another address") << "127.0.0.9" << 0 << false << false << true;
    QTest::newRow("never heard") << "" << 0 << false << false << false;
    QTest::newRow("heard, then silent too long") << "127.0.0.1" << 6 << false << false << false;
    QTest::newRow("heard, then paired anew") << "127.0.0.1" << 0 << true << false << false;
}

void TestTouchPanelManager::serving()
{
    QFETCH(QString, heardFrom);
    QFETCH(int, ticks);
    QFETCH(bool, repaired);
    QFETCH(bool, served);
    QFETCH(bool, answered);
    KindFixture f;
    auto item = pairedItem(f);
    auto &panel = *item;
    QVERIFY(panel.prepareConfiguration());
    QVERIFY(panel.prepareSocketForTouchPanel());
    if (!heardFrom.isEmpty())
        panel.onUpdateItem(Json{{"uid", "B3"}, {"fromTP", true}, {"ip", heardFrom.toStdString()}});
    for (int i = 0; i < ticks; ++i)
        panel.tick();
    QString why;
    // Pairing again makes the item forget the address it heard, since the panel there has not yet
    // shown that it holds the new key. It has to be heard once more before it is answered or
    // served.
    QVERIFY2(!repaired || panel.pair(kOtherCode, why), qPrintable(why));
    // Answered (as the open dialog answers every 5 s) only where the
    // download the answer asks for would be served.
    m_sent.clear();
    // The list was cleared first, as hearing the panel may have sent an answer of its own. What is
    // counted is this call alone.
    panel.sendTPFind();
    QCOMPARE(m_sent.size(), std::size_t(answered ? 1 : 0));

    QTcpSocket c;
    QByteArray got;
    connect(&c, &QTcpSocket::readyRead, &c, [&] { got += c.readAll(); });
    c.connectToHost(QHostAddress::LocalHost, quint16(panel.port));
    // The server answers on the event loop: the end of the stream ends the wait.
    QTRY_COMPARE_WITH_TIMEOUT(c.state(), QAbstractSocket::UnconnectedState, 10000);
    // Takes whatever came in together with the end of the stream and was not yet delivered by
    // readyRead.
    got += c.readAll();
    if (!served) {
        QVERIFY(got.isEmpty());
        return;
    }
    // Exactly the snapshot, sealed; nothing of it readable on the wire.
    QVERIFY(!got.contains("secret-token"));
    QCOMPARE(tp_seal::openDatabase(counters(), got, panel.panelKey()).value_or(QByteArray()), *panel.database);
    QVERIFY(!tp_seal::openDatabase(counters(), got, panel.panelKey())); // a second copy of the same is not fresh
    // Shows that the token really is part of the database, which gives the earlier check that it
    // cannot be found on the wire its meaning.
    QVERIFY(panel.database->contains("secret-token"));
}

void TestTouchPanelManager::databaseWrittenOncePerChange_data()
{
    QTest::addColumn<int>("panels");
    // "saved": the account kept by the session; "kept by the account service":
    // a view saving through it directly; "replaced": another account signed in.
    QTest::addColumn<QString>("change");
    QTest::newRow("one panel, the account saved") << 1 << "saved";
    QTest::newRow("ten panels, the account saved") << 10 << "saved";
    QTest::newRow("ten panels, the account replaced") << 10 << "replaced";
    QTest::newRow("ten panels, kept by the account service") << 10 << "kept";
}

// Counts how often the account is written out while up to ten panels ask for their databases. The
// account part is written once per change and shared, and each panel's configuration is combined
// with it; a change only marks the databases as out of date until someone asks.
void TestTouchPanelManager::databaseWrittenOncePerChange()
{
    QFETCH(int, panels);
    QFETCH(QString, change);
    KindFixture f;
    f.building->isAdmin = true;
    f.user->token = QStringLiteral("secret-token");
    f.user->mobile = QStringLiteral("09120000000");
    m_session->touchPanels().setNextServerPort(0);
    PanelDatabases &written = m_session->touchPanels().panelDatabases();
    // A starting value, since only the difference matters: +0 after the servers start, +1 after
    // everyone has asked, and +2 after a change and a second asking.
    const int before = written.accountWrites();
    std::vector<std::shared_ptr<TouchPanel>> items;
    // Varying the access by index makes the databases differ. Panel 0 gets scene "Enable",
    // security 0 and region 1, and panel 1 gets "ReadOnly", 1 and region 2, which the comparison
    // of the first two items relies on.
    for (int i = 0; i < panels; ++i) {
        // Each its own access: the account part is shared, the configuration is not.
        const Json options{{"touchPanel", {{"scene", i % 2 ? "ReadOnly" : "Enable"}, {"security", i % 3 ? 1 : 0}}},
                           {"regions", Json::array({Json{{"id", 1 + i}}})}};
        items.push_back(std::static_pointer_cast<TouchPanel>(f.addItem(ItemTypes::TouchPanel, 40 + i, 1, options)));
    }
    // The start opens the servers and writes nothing.
    for (const auto &p : items)
        p->start();
    QCOMPARE(written.accountWrites(), before);
    QVERIFY(!items.front()->database);

    // Every panel asks (twice): one writing of the account for all of them,
    // each database exactly the account written with that panel's access.
    const auto askAll = [&items] {
        // The second round should find every database current and write nothing.
        // prepareConfiguration() stands before `&& ok`, so it is still called for the remaining
        // panels after one has failed.
        bool ok = true;
        for (int round = 0; round < 2; ++round)
            for (const auto &p : items)
                if (!p->databaseCurrent())
                    ok = p->prepareConfiguration() && ok;
        return ok;
    };
    QVERIFY(askAll());
    QCOMPARE(written.accountWrites(), before + 1);
    for (const auto &p : items) {
        QVERIFY(p->databaseCurrent());
        // generateTPDatabase() writes the whole text anew and serves as the reference. The
        // database put together from the shared part has to match it byte for byte.
        QCOMPARE(*p->database, p->generateTPDatabase().toUtf8());
    }
    if (panels > 1)
        QVERIFY(*items[0]->database != *items[1]->database);

    // A change of the account: every panel's database is due again, and
    // written once more for all of them.
    f.building->name = QStringLiteral("Renamed home");
    // Three ways for the account to change, and each must reach the panels' databases. The last
    // one signs in the same user object again, so it is the sign-in that counts and not a
    // difference of pointers.
    if (change == "saved")
        m_session->saveAccount();
    else if (change == "kept")
        m_session->auth().save();
    else
        m_session->auth().setUser(f.user);
    for (const auto &p : items)
        QVERIFY(!p->databaseCurrent());
    // Being out of date costs nothing yet: the count still stands at one writing. Only the asking
    // that follows raises it, once for all the panels.
    QCOMPARE(written.accountWrites(), before + 1);
    QVERIFY(askAll());
    QCOMPARE(written.accountWrites(), before + 2);
    for (const auto &p : items) {
        QVERIFY(p->database->contains("Renamed home"));
        QCOMPARE(*p->database, p->generateTPDatabase().toUtf8());
    }
}

void TestTouchPanelManager::replacedPanelClosesItsServer()
{
    KindFixture f;
    f.building->isAdmin = true;
    m_session->touchPanels().setNextServerPort(freePort());
    auto item = f.make(ItemTypes::TouchPanel, 40, 1);
    auto *panel = static_cast<TouchPanel *>(item.get());
    QVERIFY(panel->prepareSocketForTouchPanel());
    // Copied while the item still exists, as it is gone after the reset.
    const int port = panel->port;
    QVERIFY(panel->listening());
    QVERIFY(panel->timerActive());
    // `item` has to be the last owner here, because it is the panel's destruction that closes the
    // server. Were the object kept alive elsewhere, its port would stay taken and the probe below
    // would fail.
    item.reset(); // replaced by a synchronisation
    QTcpServer probe;
    QVERIFY2(probe.listen(QHostAddress::LocalHost, quint16(port)), "the old port is still taken");
    // Support staff get no server.
    f.building->isAdmin = false;
    auto staff = f.make(ItemTypes::TouchPanel, 41, 1);
    QVERIFY(!static_cast<TouchPanel &>(*staff).prepareSocketForTouchPanel());
}

void TestTouchPanelManager::dialogOpens_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("panelMode");
    QTest::addColumn<bool>("opens");
    QTest::newRow("administrator") << true << false << true;
    QTest::newRow("not an administrator") << false << false << false;
    QTest::newRow("on a panel") << true << true << false;
}

void TestTouchPanelManager::dialogOpens()
{
    QFETCH(bool, admin);
    QFETCH(bool, panelMode);
    QFETCH(bool, opens);
    KindFixture f;
    f.building->isAdmin = admin;
    m_session->auth().isTP = panelMode;
    auto item = f.make(ItemTypes::TouchPanel, 40, 1);
    int opened = 0;
    // The receiver of the connection, so that it ends with this function. The manager lives on
    // until cleanup(), while the handler refers to local variables.
    QObject listener;
    // Adds 1 for this very item and 100 for any other. A total of 1 after a click and a long click
    // therefore means that one of the two gestures, not both, opened the dialog, and for the right
    // panel.
    connect(&m_session->touchPanels(), &TouchPanelManager::dialogWanted, &listener,
            [&opened, &item](const TouchPanel &panel) { opened += &panel == item.get() ? 1 : 100; });
    item->onClick();
    item->onLongClick();
    QCOMPARE(opened, opens ? 1 : 0);
    // The edit form leaves false flags out.
    auto &panel = static_cast<TouchPanel &>(*item);
    // One flag is set so that the form has something to show: it appears as 1, while the flags
    // that are false do not appear at all.
    panel.config.settings = true;
    QCOMPARE(json::dump(panel.config.toEditJson()), std::string(R"({"scene":"Disable","settings":1,"regions":[]})"));
}

// ----- The panel's side -----

void TestTouchPanelManager::panelFinds_data()
{
    QTest::addColumn<bool>("signedIn");  // a user with building version 3
    QTest::addColumn<bool>("wasPanel");
    QTest::addColumn<QString>("uid");     // "" = this panel's
    QTest::addColumn<QString>("key");     // "" = this panel's
    QTest::addColumn<QString>("extra");
    QTest::addColumn<bool>("panelMode");
    QTest::addColumn<bool>("download");

    // Left without its closing brace on purpose. Each row adds a version, in one case forceSync as
    // well, and closes the object itself.
    const QString master = R"({"fromMaster":true,"forceUpdate":false,"port":2714)";
    QTest::newRow("no user: downloads whatever the version")
        << false << false << "" << "" << master + R"(,"version":1})" << true << true;
    QTest::newRow("same version: no download") << true << true << "" << "" << master + R"(,"version":3})" << true << false;
    QTest::newRow("higher version: download") << true << true << "" << "" << master + R"(,"version":4})" << true << true;
    QTest::newRow("forceSync: download") << true << true << "" << "" << master + R"(,"version":3,"forceSync":true})"
                                         << true << true;
    QTest::newRow("another uid: no panel mode") << false << false << "QV-PNL08other" << "" << master + R"(,"version":4})"
                                                << false << false;
    // Any text in the key column makes panelFinds() seal with kOtherPairingKey; the text itself is
    // not used as the key.
    QTest::newRow("wrongly keyed: dropped") << false << false << "" << kOtherKey << master + R"(,"version":4})" << false
                                            << false;
    QTest::newRow("a panel's own find: nothing") << false << false << "" << "" << QString(R"({"fromTP":true})") << false
                                                 << false;
    // The answer opens under the right key, so the machine becomes a panel, but without a port
    // there is nowhere to download from.
    QTest::newRow("no port: no download") << false << false << "" << "" << QString(R"({"fromMaster":true})") << true
                                          << false;
}

void TestTouchPanelManager::panelFinds()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, wasPanel);
    QFETCH(QString, uid);
    QFETCH(QString, key);
    QFETCH(QString, extra);
    QFETCH(bool, panelMode);
    QFETCH(bool, download);
    TouchPanelManager &m = m_session->touchPanels();
    if (signedIn) {
        auto user = std::make_shared<User>();
        auto b = std::make_shared<Building>(QStringLiteral("Home"), 7);
        // The version a signed-in panel compares with. An answer naming 3 starts nothing and one
        // naming 4 starts a download, while forceSync does so even at 3.
        b->version = 3;
        user->buildings.push_back(b);
        m_session->auth().setUser(user);
    }
    m_session->auth().isTP = wasPanel;
    const QString self = m.registration.uid;
    const QByteArray frame = findFrame(counters(), uid.isEmpty() ? self : uid, key.isEmpty() ? m.pairingKey() : kOtherPairingKey,
                                       extra.toUtf8().constData());
    m.handleTPFind(frame, QHostAddress("127.0.0.4"));
    QCOMPARE(m_session->auth().isTP, panelMode);
    // The stored flag is written when an answer turns panel mode on. In rows that begin as a panel
    // the mode was set directly on the account service and nothing new is stored, hence the
    // expectation that it is absent there.
    QCOMPARE(m_session->store().readString("isTP") == "true", panelMode && !wasPanel);
    QCOMPARE(m.downloading, download);
    QCOMPARE(m_clock->count(TouchPanelManager::DownloadDelayMs), download ? 1 : 0);
    m.downloading = false;
}

void TestTouchPanelManager::administratorFinds()
{
    // Two buildings; the panel's board is in the second.
    KindFixture f(7, 3);
    auto second = std::make_shared<Building>(QStringLiteral("Office"), 8);
    auto board = std::make_shared<KnxDevice>(0x1102, 5, QStringLiteral("QV-PNL08P5"));
    board->pk = kPanelPk;
    second->devices.push_back(board);
    f.user->buildings.push_back(second);
    second->setAccount(f.user);
    // The ids tie the item to the second building (8) and to the board in it (5). It is put
    // together by hand because the fixture's building is the first one, and the find has to be
    // matched beyond that.
    Item plain;
    plain.id = 60;
    plain.building_id = 8;
    plain.device_id = 5;
    plain.region_id = 1;
    m_session->touchPanels().setNextServerPort(freePort());
    auto item = std::make_shared<TouchPanel>(&plain);
    item->setKind(ItemTypes::TouchPanel); // as the kind table's factory does
    item->setBuilding(second);
    second->items.push_back(item);
    f.user->mobile = QStringLiteral("09120000000");
    QString why;
    QVERIFY2(item->pair(kCode, why), qPrintable(why));
    const QByteArray key = tp_seal::pairingKey(kPanelPk, "QV-PNL08P5", kCode);
    auto &answers = m_sent; // the item's find answers

    TouchPanelManager &m = m_session->touchPanels();
    // Names the right panel under a wrong key. The item must not go online, since hearing a panel
    // is what later decides where its database is served.
    m.handleTPFind(findFrame(counters(), "QV-PNL08P5", kOtherPairingKey, R"({"fromTP":true})", tp_seal::Kind::Find),
                   QHostAddress("127.0.0.6"));
    QVERIFY(!item->isOnline);
    COMM_TP_FIND plainFind(QStringLiteral("QV-PNL08P5"));
    plainFind.fromTP = true;
    m.handleTPFind(Communication::prepareMessage(plainFind, 0, QString(), false), QHostAddress("127.0.0.6"));
    QVERIFY(!item->isOnline);
    QVERIFY(answers.empty());

    m.handleTPFind(findFrame(counters(), "QV-PNL08P5", key, R"({"fromTP":true})", tp_seal::Kind::Find), QHostAddress("127.0.0.6"));
    QVERIFY(item->isOnline);
    QCOMPARE(item->ip, QHostAddress("127.0.0.6"));
    QCOMPARE(answers.size(), std::size_t(1));
    QCOMPARE(answers[0].second, QHostAddress("127.0.0.6"));
    const auto answer = tp_seal::openFind(counters(), answers[0].first, key, tp_seal::Kind::Answer);
    QVERIFY(answer);
    // Compares the whole text, so the order of the keys is fixed too. The port is the one the item
    // has actually bound, which can differ from run to run and is therefore filled in.
    QCOMPARE(QString::fromStdString(json::dump(*answer)),
             QStringLiteral(R"({"uid":"QV-PNL08P5","fromMaster":true,"forceUpdate":false,"version":1,"port":%1})")
                 .arg(item->port));
}

void TestTouchPanelManager::downloadOverLoopback()
{
    // One process plays both ends: the administrator's item serves, the
    // panel's manager downloads and signs in with what it read.
    QString signedInWith;
    // The sign-in given to the panel's manager records the text it receives. Comparing that with
    // the item's database covers the whole way: sealing, transfer and opening.
    const auto panelManager = panelSide([&signedInWith](const QString &text) {
        signedInWith = text;
        return true;
    });
    TouchPanelManager &m = *panelManager;
    KindFixture f;
    f.building->isAdmin = true;
    // The board in the building gets the uid and pk of the panel's own registration. Both sides
    // can then derive the same pairing key from the code, without the key ever being sent.
    f.board->uid = m.registration.uid;
    f.board->pk = m.registration.pk;
    f.user->mobile = QStringLiteral("09120000000");
    f.user->token = QStringLiteral("secret-token");
    m_session->touchPanels().setNextServerPort(freePort());
    auto item = f.addItem(ItemTypes::TouchPanel, 40, 1);
    auto &panel = static_cast<TouchPanel &>(*item);
    // The administrator types the code the panel shows.
    QString why;
    // Entered in the grouped form, with spaces, as a person would copy it from the panel. pair()
    // has to reduce it to the bare digits, or the two keys would differ.
    QVERIFY(panel.pair(tp_seal::groupedCode(m.pairingCode()), why));
    QVERIFY(panel.prepareConfiguration());
    QVERIFY(panel.prepareSocketForTouchPanel());

    // The panel announces itself; the administrator's client hears it. (One
    // process plays both: the answer names a version above the one the
    // panel's side then sees, so that it downloads.)
    f.building->version = 5;
    m.ping();
    QCOMPARE(m_sent.size(), std::size_t(1));
    QCOMPARE(m_sent[0].second, QHostAddress("127.0.0.1"));
    // The panel's own find is handed back as if the administrator's client had received it. The
    // item in the signed-in account takes it and answers with the building's version, 5, and its
    // port.
    m.handleTPFind(m_sent[0].first, QHostAddress::LocalHost);
    QCOMPARE(m_sent.size(), std::size_t(2)); // the item's answer, through the session's manager

    // The panel takes the answer.
    f.building->version = 4;
    m.handleTPFind(m_sent[1].first, QHostAddress::LocalHost);
    QVERIFY(m_session->auth().isTP);
    QCOMPARE(m_clock->delays(), QList<int>{TouchPanelManager::DownloadDelayMs});
    // Set up before the clock moves, since advancing it starts the download and the signal must
    // not be missed. From there on real sockets are at work, so the wait is in real time.
    QSignalSpy done(&m, &TouchPanelManager::downloadFinished);
    m_clock->advance(TouchPanelManager::DownloadDelayMs);
    QVERIFY(done.wait(10000));
    QCOMPARE(done.at(0).at(0).toBool(), true);
    QCOMPARE(signedInWith.toUtf8(), *panel.database);
    QVERIFY(!m.downloading);
    // Kept sealed and owner-only: not readable as text.
    QFile stored(m_session->touchPanels().databasePath());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray raw = stored.readAll();
    QVERIFY(!raw.contains("secret-token"));
    QVERIFY(!raw.contains("buildings"));
    QCOMPARE(stored.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

void TestTouchPanelManager::failedDownloadKeepsTheStoredDatabase_data()
{
    QTest::addColumn<QString>("served");
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("under the board key alone") << "board key";
    QTest::newRow("sealed, but no account") << "no account";
    QTest::newRow("an account the sign-in refuses") << "refused";
    QTest::newRow("a replayed database") << "replayed";
    QTest::newRow("a good one") << "good";
}

void TestTouchPanelManager::failedDownloadKeepsTheStoredDatabase()
{
    // The stored copy is replaced only by a database that opened, read as an
    // account and signed the panel in.
    QFETCH(QString, served);
    int signIns = 0;
    // Signs in for every row but "refused" and counts the attempts, which shows how far a database
    // got before it was turned away.
    const auto panelManager = panelSide([&signIns, &served](const QString &) {
        ++signIns;
        return served != "refused";
    });
    TouchPanelManager &m = *panelManager;
    const QByteArray key = m.pairingKey();
    const QByteArray account = R"({"buildings":[],"token":"t"})";
    // A genuine database that already lies on disk, sealed under the same key. It is what must
    // remain after every failed download, and in the "replayed" row also what the server sends.
    const QByteArray kept = tp_seal::database(counters(), R"({"buildings":[],"token":"old"})", key);
    QDir().mkpath(QFileInfo(m_session->touchPanels().databasePath()).absolutePath());
    {
        // The inner block closes the file before the download begins, so the content is written
        // out by the time the manager works with the same path.
        QFile f(m_session->touchPanels().databasePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kept);
    }
    QByteArray bytes;
    // Each choice fails at a different stage: the first two do not open under the pairing key, "no
    // account" opens but holds a list and no account, and the replayed one opens no more because
    // it was taken before. "refused" gets the same kind of bytes as "good" and differs only in the
    // sign-in.
    if (served == "garbage")
        bytes = "not a database at all";
    else if (served == "board key")
        bytes = Cipher(m.registration.boardKey()).encrypt(account);
    else if (served == "no account")
        bytes = tp_seal::database(counters(), "[1,2,3]", key);
    else if (served == "replayed")
        bytes = kept;
    else
        bytes = tp_seal::database(counters(), account, key);
    // Marks the stored database as taken through the manager's own counters, as its first arrival
    // would have done. Without this the server would be sending one that still counts as fresh.
    if (served == "replayed")
        QVERIFY(tp_seal::openDatabase(m.sealCounters(), kept, key)); // it was taken when it arrived
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    // The bytes are captured by value and sent as soon as the panel connects. The handler runs in
    // the test's own event loop, during the wait below.
    connect(&server, &QTcpServer::newConnection, &server, [&server, bytes] {
        QTcpSocket *c = server.nextPendingConnection();
        c->write(bytes);
        // Closes only once everything has been written, as the close is what ends the transfer.
        // Each report of written bytes may cover just a part, so the remaining amount is checked
        // every time.
        connect(c, &QTcpSocket::bytesWritten, c, [c](qint64) {
            if (c->bytesToWrite() == 0)
                c->disconnectFromHost();
        });
    });
    m.downloadDatabase(QHostAddress::LocalHost, server.serverPort());
    QCOMPARE(m_clock->delays(), QList<int>{TouchPanelManager::DownloadDelayMs});
    QSignalSpy done(&m, &TouchPanelManager::downloadFinished);
    m_clock->advance(TouchPanelManager::DownloadDelayMs);
    QVERIFY(done.wait(10000));
    const bool good = served == "good";
    QCOMPARE(done.at(0).at(0).toBool(), good);
    // The sign-in is tried only with a database that opened and read as an account, thus once for
    // "good" and "refused" and not at all for the other rows.
    QCOMPARE(signIns, good || served == "refused" ? 1 : 0);
    QFile stored(m_session->touchPanels().databasePath());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // On success the file holds the bytes exactly as they were received, still sealed. In every
    // other row it is unchanged from what was written before the download.
    QCOMPARE(stored.readAll(), good ? bytes : kept);
    // The name a download has beside the database until it is accepted. It must be gone after
    // failures as well as after success.
    QVERIFY(!QFile::exists(m_session->touchPanels().databasePath() + ".part"));
}

// Provides a main() with a QCoreApplication, which gives the sockets and timers their event loop
// without needing a display. The moc include after it is required because a Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTouchPanelManager)
#include "tst_touch_panel_manager.moc"
