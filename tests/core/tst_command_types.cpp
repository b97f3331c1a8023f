/*
 * Checks the two-way mapping between command types and their pairs of group and command numbers,
 * and the JSON reading of two small types. A table pins chosen pairs and names, gaps included, and
 * a loop then sends the enum values from 1 up to the count through both directions. The remaining
 * tests fix the defaults of a command and the treatment of null, missing and wrongly typed fields.
 */
#include "models/communications/command.h"

#include <QTest>

class TestCommandTypes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pairsBothWays_data();
    void pairsBothWays();
    void everyValueRoundTrips();
    void commandDefaults();
    void loginTimeAndWifiItem();
};

void TestCommandTypes::pairsBothWays_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("name");
    QTest::newRow("wps set") << 4 << 20 << "COMM_AUDIO_BT_WPS_SET";
    // A number without a command inside a known group must give COMM_NULL, not its neighbour 1/26
    // below.
    QTest::newRow("gap 1/25") << 1 << 25 << "COMM_NULL";
    QTest::newRow("null") << 0 << 0 << "COMM_NULL";
    QTest::newRow("tp find") << 7 << 1 << "COMM_TP_FIND";
    QTest::newRow("gsm info") << 1 << 26 << "COMM_SYS_GET_GSM_INFO";
    QTest::newRow("bt key response") << 4 << 23 << "COMM_AUDIO_BT_KEY_RESPONSE";
    QTest::newRow("search board") << 6 << 3 << "COMM_SEARCH_BOARD";
    QTest::newRow("unknown group") << 9 << 1 << "COMM_NULL";
}

void TestCommandTypes::pairsBothWays()
{
    QFETCH(int, group);
    QFETCH(int, command);
    QFETCH(QString, name);
    const CommandTypes type = commandTypeFromPair(group, command);
    QCOMPARE(commandTypeName(type), name);
    // COMM_NULL answers for many pairs, 1/25 and 9/1 among them, so it cannot lead back to the one
    // that was asked.
    if (type != CommandTypes::COMM_NULL) {
        const auto pair = groupIDcommandID(type);
        QCOMPARE(int(pair[0]), group);
        QCOMPARE(int(pair[1]), command);
    }
}

void TestCommandTypes::everyValueRoundTrips()
{
    // The loop needs enum values without holes below the count. If two values shared a pair, the
    // way back could return just one of them and the other would fail here.
    for (int i = 1; i < kCommandTypesCount; ++i) {
        const auto type = static_cast<CommandTypes>(i);
        const auto pair = groupIDcommandID(type);
        QCOMPARE(commandTypeFromPair(pair[0], pair[1]), type);
    }
    // The count is the first value past the end, and the lookup must answer 0/0 for it.
    const auto outside = groupIDcommandID(static_cast<CommandTypes>(kCommandTypesCount));
    QCOMPARE(int(outside[0]), 0);
    QCOMPARE(int(outside[1]), 0);
}

namespace {
// A minimal command: it inherits the constructors and adds no fields, so the test sees the base
// class's own defaults.
class Probe : public Command
{
public:
    using Command::Command;
    CommandTypes commandType() const override { return CommandTypes::COMM_NULL; }
    Json toJson() const override { return nullptr; }
};
} // namespace

void TestCommandTypes::commandDefaults()
{
    Probe none;
    QCOMPARE(none.r, -1);
    QCOMPARE(none.tick, 0);
    QCOMPARE(none.user, 0);
    // An explicit 0 must stay 0 and not turn into the default of -1.
    Probe rOnly(0);
    QCOMPARE(rOnly.r, 0);
    QCOMPARE(rOnly.tick, 0);
}

void TestCommandTypes::loginTimeAndWifiItem()
{
    // A null hour and the absent seconds both read as 0, but a number written as a string throws,
    // even one as harmless as "1".
    const LoginTime t = LoginTime::fromJson(Json::parse(R"({"year":2026,"hour":null})"));
    QCOMPARE(t.year, 2026);
    QCOMPARE(t.seconds, 0);
    QCOMPARE(t.hour, 0);
    QVERIFY_THROWS_EXCEPTION(JsonReadError, LoginTime::fromJson(Json::parse(R"({"seconds":"1"})")));
    // The text comparison also fixes the order of the keys.
    QCOMPARE(QString::fromStdString(json::dump(t.toJson())),
             QStringLiteral(R"({"sync":0,"valid":0,"year":2026,"month":0,"date":0,"day":0,"hour":0,"minutes":0,"seconds":0})"));
    QVERIFY_THROWS_EXCEPTION(JsonReadError,
                             WifiItem::fromJson(Json::parse(R"({"isSecure":true,"ssid":"a","signal":"3"})")));
    QCOMPARE(versionCommunicationModeFromName(QString()), VersionCommunicationMode::both);
    QCOMPARE(versionCommunicationModeFromName("ip"), VersionCommunicationMode::ip);
}

QTEST_GUILESS_MAIN(TestCommandTypes)
#include "tst_command_types.moc"
