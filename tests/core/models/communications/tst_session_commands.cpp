/*
 * Checks the JSON that session commands write and read against literal text. The writing rows
 * build a command, dump it for user 7 and compare the body, the type code and the encrypted flag.
 * The reading rows send a reply through a named reader and write the object back, so the fallback
 * of a missing field shows in the output. A field that is read but not written back cannot show
 * there, which is why the login location has a test of its own.
 */
#include "models/communications/commands/discovery/discovery_commands.h"
#include "models/communications/commands/mqtt/mqtt_commands.h"

#include <QTest>

#include <functional>

namespace {

// The six values are streamed in the column order of bodies_data, each actual value before its
// expected one. Qt Test matches them by position and type, so a new column must be added in both
// places.
void addBody(const char *name, const Command &command, CommandTypes type, bool encrypted,
             const char *expected)
{
    QTest::newRow(name) << QString::fromStdString(json::dump(command.toJsonFor(7)))
                        << QString::fromUtf8(expected) << int(command.commandType()) << int(type)
                        << command.encrypted() << encrypted;
}

QString decode(const QString &reader, const QString &body)
{
    const Json j = Json::parse(body.toStdString());
    // Built once, on the first call. A name missing here gives an empty std::function, and calling
    // that throws std::bad_function_call, not JsonReadError, so a mistyped reader fails even a row
    // that expects an error.
    static const QHash<QString, std::function<Json(const Json &)>> readers = {
        {"login", [](const Json &b) { return COMM_MQTT_LOGIN::fromJson(b).toJsonFor(7); }},
        {"ping", [](const Json &b) { return COMM_MQTT_PING::fromJson(b).toJsonFor(7); }},
        {"extend", [](const Json &b) { return COMM_MQTT_EXTEND_CONNECTION::fromJson(b).toJsonFor(7); }},
        {"reconnect", [](const Json &b) { return COMM_MQTT_RECONNECT::fromJson(b).toJsonFor(7); }},
        {"tp", [](const Json &b) { return COMM_TP_FIND::fromJson(b).toJsonFor(7); }},
    };
    return QString::fromStdString(json::dump(readers.value(reader)(j)));
}

} // namespace

class TestSessionCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bodies_data();
    void bodies();
    void replies_data();
    void replies();
    void loginLocation();
};

void TestSessionCommands::bodies_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("expectedType");
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<bool>("expectedEncrypted");
    using T = CommandTypes;

    // The arguments land as dv 4, id 7 and uv 12. A login built this way starts with conType 2 and
    // r -1, while one read from an empty object gets -1 and 0.
    addBody("broker login", COMM_MQTT_LOGIN(4, 7, 12), T::COMM_MQTT_LOGIN, true,
            R"({"id":7,"dv":4,"uv":12,"sv":0,"ota":false,"conType":2,"boardId":"","deviceName":"","r":-1,"tick":0,"user":7})");
    COMM_MQTT_PING ping;
    ping.id = 1;
    addBody("broker ping", ping, T::COMM_MQTT_PING, true,
            R"({"id":1,"dv":0,"uv":0,"sv":0,"connType":0,"signal":0,"r":-1,"tick":0,"user":7})");
    addBody("broker extend", COMM_MQTT_EXTEND_CONNECTION(), T::COMM_MQTT_EXTEND_CONNECTION, true,
            R"({"id":0,"r":-1,"tick":0,"user":7})");
    addBody("broker reconnect", COMM_MQTT_RECONNECT(), T::COMM_MQTT_RECONNECT, true,
            R"({"r":-1,"tick":0,"user":7})");
    // The body stays empty even when written for user 7: no r, tick or user is added.
    addBody("search board", COMM_SEARCH_BOARD(), T::COMM_SEARCH_BOARD, false, "{}");
    COMM_TP_FIND master("U");
    master.fromMaster = true;
    master.version = 3;
    // False is still written once it has been assigned; the panel row below leaves the field unset
    // and its body has no such key.
    master.forceUpdate = false;
    master.port = 8080;
    addBody("tp find, administrator", master, T::COMM_TP_FIND, false,
            R"({"uid":"U","fromMaster":true,"forceUpdate":false,"version":3,"port":8080})");
    COMM_TP_FIND panel("U");
    panel.fromTP = true;
    addBody("tp find, panel", panel, T::COMM_TP_FIND, false, R"({"uid":"U","fromTP":true})");
}

void TestSessionCommands::bodies()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QFETCH(int, type);
    QFETCH(int, expectedType);
    QFETCH(bool, encrypted);
    QFETCH(bool, expectedEncrypted);
    // The comparison is on text, so key order and number format count as much as the values.
    QCOMPARE(body, expected);
    QCOMPARE(type, expectedType);
    QCOMPARE(encrypted, expectedEncrypted);
}

void TestSessionCommands::replies_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected"); // empty: the reader must fail

    QTest::newRow("login {}") << "login" << "{}"
                              << R"({"id":0,"dv":0,"uv":0,"sv":0,"ota":false,"conType":-1,"boardId":"","deviceName":"","r":0,"tick":0,"user":7})";
    QTest::newRow("login full")
        << "login"
        << R"({"id":7,"dv":4,"uv":12,"sv":3,"ota":true,"conType":1,"boardId":"B","deviceName":"Main","r":5,"tick":9,"time":{"year":25}})"
        << R"({"id":7,"dv":4,"uv":12,"sv":3,"ota":true,"conType":1,"boardId":"B","deviceName":"Main","r":5,"tick":9,"user":7})";
    // The written body has no time, but its members are still type-checked on reading: "25" fails
    // where 25 passes in the row above.
    QTest::newRow("login time not integers") << "login" << R"({"time":{"year":"25"}})" << "";
    QTest::newRow("login time not a map") << "login" << R"({"time":[1]})" << "";
    // With only id, dv and uv given, the other numbers fall back to 0 and r to -1. Dropping uv as
    // well, as the next row does, is an error.
    QTest::newRow("ping minimal") << "ping" << R"({"id":1,"dv":2,"uv":3})"
                                  << R"({"id":1,"dv":2,"uv":3,"sv":0,"connType":0,"signal":0,"r":-1,"tick":0,"user":7})";
    QTest::newRow("ping without uv") << "ping" << R"({"id":1,"dv":2})" << "";
    QTest::newRow("ping id as text") << "ping" << R"({"id":"1","dv":2,"uv":3})" << "";
    QTest::newRow("extend") << "extend" << R"({"id":7,"r":0})" << R"({"id":7,"r":0,"tick":0,"user":7})";
    QTest::newRow("extend without id") << "extend" << R"({"r":0})" << "";
    QTest::newRow("reconnect") << "reconnect" << R"({"r":0})" << R"({"r":0,"tick":0,"user":7})";
    QTest::newRow("reconnect {}") << "reconnect" << "{}" << R"({"r":-1,"tick":0,"user":7})";
    QTest::newRow("reconnect r as text") << "reconnect" << R"({"r":"0"})" << "";
    // The ip is accepted but does not come back in the written body.
    QTest::newRow("tp find from panel") << "tp" << R"({"uid":"U","fromTP":true,"ip":"10.0.0.9"})"
                                        << R"({"uid":"U","fromTP":true})";
    QTest::newRow("tp find without uid") << "tp" << R"({"fromTP":true})" << "";
}

void TestSessionCommands::replies()
{
    QFETCH(QString, reader);
    QFETCH(QString, body);
    QFETCH(QString, expected);
    // Another exception type does not satisfy this check.
    if (expected.isEmpty())
        QVERIFY_THROWS_EXCEPTION(JsonReadError, decode(reader, body));
    else
        QCOMPARE(decode(reader, body), expected);
}

void TestSessionCommands::loginLocation()
{
    QVERIFY(!COMM_MQTT_LOGIN::fromJson(Json::object()).location);
    const auto login = COMM_MQTT_LOGIN::fromJson(
        Json::parse(R"({"location":{"valid":1,"latitude":35.7,"longitude":51}})"));
    QVERIFY(login.location);
    QCOMPARE(login.location->valid, 1);
    // An integer 51 in the JSON is read as the double 51.0, which the longitude check below relies
    // on.
    QCOMPARE(login.location->latitude, 35.7);
    QCOMPARE(login.location->longitude, 51.0);
    QVERIFY(!login.toJson().contains("location"));
}

QTEST_GUILESS_MAIN(TestSessionCommands)
#include "tst_session_commands.moc"
