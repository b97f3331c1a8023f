// The settings: what a profile may lay over the defaults, what makes the
// whole profile refused with the offending key named, and that each key
// reaches its own member.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "constants/app_config.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using SettingReader = std::function<Json(const AppConfig &)>;
// QTest keeps row data as QVariants, so the reader needs a metatype before eachKey_data() can put
// it in a column.
Q_DECLARE_METATYPE(SettingReader)

class TestAppConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void profile_data();
    void profile();
    void eachKey_data();
    void eachKey();
    void setRefuses_data();
    void setRefuses();
};

// Each row is the text of a profile file and a piece of the message it must cause. The misspelt
// guard and the wrong mainServer sit beside a valid boardPort, so profile() can tell whether one
// bad key keeps the good ones out too.
void TestAppConfig::profile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("fault"); // empty: taken
    QTest::newRow("known keys") << QByteArray(R"({"boardPort": 40000, "boardLinkLoopbackOnly": true})") << "";
    QTest::newRow("misspelt guard") << QByteArray(R"({"boardPort": 40000, "boardLinkLoopbakOnly": true})")
                                    << R"(no setting is called "boardLinkLoopbakOnly")";
    QTest::newRow("text for a number") << QByteArray(R"({"boardPort": "40000"})") << R"("boardPort" must be a number)";
    QTest::newRow("number for a flag") << QByteArray(R"({"boardLinkLoopbackOnly": 1})")
                                       << R"("boardLinkLoopbackOnly" must be true or false)";
    QTest::newRow("object for a list") << QByteArray(R"({"brokers": {}})") << R"("brokers" must be a list)";
    QTest::newRow("number for a text") << QByteArray(R"({"boardPort": 40000, "mainServer": 1})")
                                       << R"("mainServer" must be a text)";
    // A size is a plain count of bytes: "8M" is refused as text, not read as a number with a unit.
    QTest::newRow("text for a byte limit") << QByteArray(R"({"settingsMaxBytes": "8M"})")
                                           << R"("settingsMaxBytes" must be a number)";
    QTest::newRow("not an object") << QByteArray("[1]") << "is not a JSON object";
}

// Writes the row's text to a real file and loads it over a config whose state is known, then
// checks that the load took either everything or nothing.
void TestAppConfig::profile()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profile.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing flushes the text to disk before loadProfile() opens the same path.
    file.close();

    AppConfig config;
    // The default of this flag varies with the build, so it is pinned to false: a taken profile
    // must turn it true, a refused one must leave it false.
    config.boardLinkLoopbackOnly = false;
    const int portBefore = config.boardPort;
    QString error;
    // The expectation has to stand before the load, and QTest fails the row if the warning never
    // comes. The fault is escaped because its quotes, dots and brackets are meant literally.
    if (!fault.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(fault)));
    const bool taken = config.loadProfile(path, &error);
    QCOMPARE(taken, fault.isEmpty());
    if (taken) {
        // These two values belong to the "known keys" row; another row with an empty fault must
        // carry the same port and flag, or this branch has to change.
        QCOMPARE(config.boardPort, 40000);
        QVERIFY(config.boardLinkLoopbackOnly);
    } else {
        // Only a part of the message has to match, which is why a row may give a fragment such as
        // "is not a JSON object".
        QVERIFY2(error.contains(fault), qPrintable(error));
        QCOMPARE(config.boardPort, portBefore); // nothing of it taken
        QVERIFY(!config.boardLinkLoopbackOnly);
    }
}

// Every key of a profile, with a value of its kind, lands in the member of
// its name and nowhere else.
void TestAppConfig::eachKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value"); // JSON
    QTest::addColumn<SettingReader>("read");
    // These helpers turn a pointer to a member into a reader that answers Json, so one comparison
    // in eachKey() serves all kinds. The pointer is captured by value, since the helper has
    // returned long before the reader runs.
    const auto text = [](QString AppConfig::*m) {
        return SettingReader([m](const AppConfig &c) { return Json((c.*m).toStdString()); });
    };
    const auto number = [](int AppConfig::*m) { return SettingReader([m](const AppConfig &c) { return Json(c.*m); }); };
    // Separate from number because a pointer to a qint64 member does not convert to a pointer to
    // an int member.
    const auto bytes = [](qint64 AppConfig::*m) { return SettingReader([m](const AppConfig &c) { return Json(c.*m); }); };
    const auto flag = [](bool AppConfig::*m) { return SettingReader([m](const AppConfig &c) { return Json(c.*m); }); };
    // The row is named after its key, so a failure names the setting. The value is JSON source: a
    // text needs its own quotes inside the raw string.
    const auto row = [](const char *key, const char *value, const SettingReader &read) {
        QTest::newRow(key) << QString::fromLatin1(key) << QByteArray(value) << read;
    };
    // Every value here must differ from the member's default, or the first check in eachKey()
    // fails. A new setting needs a row of its own, as nothing here lists the keys by itself.
    row("dataDir", R"("/tmp/q")", text(&AppConfig::dataDir));
    row("settingsMaxBytes", "4096", bytes(&AppConfig::settingsMaxBytes));
    row("makerSite", R"("https://m.test/")", text(&AppConfig::makerSite));
    row("boardKeySuffix", R"("00000000")", text(&AppConfig::boardKeySuffix));
    row("boardPort", "40001", number(&AppConfig::boardPort));
    row("boardListenPort", "40002", number(&AppConfig::boardListenPort));
    row("boardBindAddress", R"("127.0.0.2")", text(&AppConfig::boardBindAddress));
    row("boardMulticastAddress", R"("127.0.0.3")", text(&AppConfig::boardMulticastAddress));
    row("boardAccessPointAddress", R"("127.0.0.4")", text(&AppConfig::boardAccessPointAddress));
    row("boardBroadcastAddress", R"("127.0.0.5")", text(&AppConfig::boardBroadcastAddress));
    // Its default follows QUORVEL_LOOPBACK_ONLY: the other value.
    row("boardLinkLoopbackOnly", AppConfig().boardLinkLoopbackOnly ? "false" : "true",
        flag(&AppConfig::boardLinkLoopbackOnly));
    row("mainServer", R"("https://127.0.0.1:1")", text(&AppConfig::mainServer));
    row("secondServer", R"("https://127.0.0.1:2")", text(&AppConfig::secondServer));
    row("mainWebServer", R"("https://127.0.0.1:3")", text(&AppConfig::mainWebServer));
    row("musicFileBase", R"("https://127.0.0.1:3/music/")", text(&AppConfig::musicFileBase));
    row("guestMobile", R"("09111111111")", text(&AppConfig::guestMobile));
    // The member already holds Json, so it is compared whole, entries included.
    row("brokers", R"([{"name": "B", "address": "127.0.0.1", "port": 1}])",
        [](const AppConfig &c) { return c.brokers; });
    row("mqttTrustStore", R"("/tmp/ca.pem")", text(&AppConfig::mqttTrustStore));
    row("mqttMaxRetrySeconds", "7", number(&AppConfig::mqttMaxRetrySeconds));
    row("vendorWebSite", R"("https://v.test/")", text(&AppConfig::vendorWebSite));
    row("documentsDir", R"("/tmp/docs")", text(&AppConfig::documentsDir));
    row("downloadsDir", R"("/tmp/downloads")", text(&AppConfig::downloadsDir));
    row("musicDir", R"("/tmp/music")", text(&AppConfig::musicDir));
    row("helpPagesUrl", R"("https://h.test/helps/")", text(&AppConfig::helpPagesUrl));
    row("downloadPage", R"("https://d.test/download")", text(&AppConfig::downloadPage));
    row("webApplication", R"("https://w.test/")", text(&AppConfig::webApplication));
    row("extraTrustedAuthorities", R"("/tmp/extra.pem")", text(&AppConfig::extraTrustedAuthorities));
    // 5000000000 does not fit in 32 bits: cut to that width it would come back as 705032704 and
    // the comparison would fail.
    row("cloudReplyMaxBytes", "5000000000", bytes(&AppConfig::cloudReplyMaxBytes));
    row("tpBroadcastAddress", R"("127.0.0.6")", text(&AppConfig::tpBroadcastAddress));
    row("tpFirstPort", "3000", number(&AppConfig::tpFirstPort));
    row("tpServerBindAddress", R"("127.0.0.7")", text(&AppConfig::tpServerBindAddress));
    row("tpMachineSerial", R"("SERIAL-1")", text(&AppConfig::tpMachineSerial));
    row("tpPairingCode", R"("123456")", text(&AppConfig::tpPairingCode));
}

// Sends one value through both ways in, the profile file and set(), each on a fresh AppConfig so
// that neither can lean on what the other stored.
void TestAppConfig::eachKey()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    QFETCH(SettingReader, read);
    const Json given = Json::parse(value.toStdString());

    // Through a profile file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profile.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The profile holds this one key, for example boardPort with 40001, so no other setting can
    // cause the result.
    file.write(json::dump(Json{{key.toStdString(), given}}).c_str());
    file.close();
    AppConfig fromProfile;
    // Guards the test itself: if the default equalled the given value, the check after loading
    // would pass even with nothing loaded.
    QVERIFY(read(fromProfile) != given);
    QVERIFY(fromProfile.loadProfile(path));
    // A key wired to some other member would leave this one at its default and fail here.
    QCOMPARE(read(fromProfile), given);

    // By its key, and back to the defaults.
    AppConfig byKey;
    QVERIFY(byKey.set(key.toStdString(), given));
    QCOMPARE(read(byKey), given);
    byKey.reset();
    QCOMPARE(read(byKey), read(AppConfig()));
}

// The same kinds of fault as in profile_data(), but given to set() directly. The value "false" is
// quoted JSON, a text and not a flag.
void TestAppConfig::setRefuses_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("fault");
    QTest::newRow("misspelt") << "mainServr" << QByteArray(R"("https://127.0.0.1:1")")
                              << R"(no setting is called "mainServr")";
    QTest::newRow("text for a flag") << "boardLinkLoopbackOnly" << QByteArray(R"("false")")
                                     << R"("boardLinkLoopbackOnly" must be true or false)";
}

void TestAppConfig::setRefuses()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    QFETCH(QString, fault);
    AppConfig config;
    // Starts as true so that reading the text "false" as a flag would show as a change.
    config.boardLinkLoopbackOnly = true;
    QString error;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(fault)));
    QVERIFY(!config.set(key.toStdString(), Json::parse(value.toStdString()), &error));
    // Compared whole, unlike in profile(): the message from set() is exactly the fault, with
    // nothing around it.
    QCOMPARE(error, fault);
    // Neither member the rows aim at may have moved, whichever row is running.
    QVERIFY(config.boardLinkLoopbackOnly);
    QCOMPARE(config.mainServer, AppConfig().mainServer);
}

QTEST_GUILESS_MAIN(TestAppConfig)
#include "tst_app_config.moc"
