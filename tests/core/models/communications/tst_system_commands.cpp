/*
 * Checks the JSON of the system commands in both directions against literal text. Commands built
 * in code are dumped for user 7 and compared with the exact body, type code and encrypted flag.
 * Replies go through a named reader and are written back, which exposes the defaults, the required
 * fields and the fields that fill in for one another. What the written body cannot show, the
 * append flag of a Wi-Fi page and the mapping of security codes, is tested directly.
 */
#include "models/communications/commands/system/system_commands.h"

#include <QTest>

#include <functional>

namespace {

// Streams one row in the column order of bodies_data: actual and expected body, then type, then
// encrypted flag. The command is serialized here, while the table is being filled, so bodies()
// only compares finished values.
void addBody(const char *name, const Command &command, CommandTypes type, bool encrypted,
             const char *expected)
{
    QTest::newRow(name) << QString::fromStdString(json::dump(command.toJsonFor(7)))
                        << QString::fromUtf8(expected) << int(command.commandType()) << int(type)
                        << command.encrypted() << encrypted;
}

// Decodes body with the named reader and writes the object back; throws when the reader fails.
QString decode(const QString &reader, const QString &body)
{
    const Json j = Json::parse(body.toStdString());
    // The key must match the reader column of replies_data. An unknown key yields an empty
    // std::function, whose call throws std::bad_function_call and so fails the row whether it
    // expects text or an error.
    static const QHash<QString, std::function<Json(const Json &)>> readers = {
        {"login", [](const Json &b) { return COMM_SYS_LOGIN::fromJson(b).toJsonFor(7); }},
        {"info", [](const Json &b) { return COMM_SYS_GET_INFO::fromJson(b).toJsonFor(7); }},
        {"ping", [](const Json &b) { return COMM_SYS_PING::fromJson(b).toJsonFor(7); }},
        {"extend", [](const Json &b) { return COMM_SYS_EXTEND_CONNECTION::fromJson(b).toJsonFor(7); }},
        {"net", [](const Json &b) { return COMM_SYS_NET_DEVICES::fromJson(b).toJsonFor(7); }},
        {"gsm", [](const Json &b) { return COMM_SYS_GET_GSM_INFO::fromJson(b).toJsonFor(7); }},
        {"wifi", [](const Json &b) { return COMM_SYS_WIFI_INFO::fromJson(b).toJsonFor(7); }},
    };
    return QString::fromStdString(json::dump(readers.value(reader)(j)));
}

} // namespace

class TestSystemCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bodies_data();
    void bodies();
    void replies_data();
    void replies();
    void wifiAppendIsKeptNotWritten();
    void wifiSecurityCodes();
};

void TestSystemCommands::bodies_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("expectedType");
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<bool>("expectedEncrypted");
    using T = CommandTypes;

    // com is 1 without being set. The "info" reply row below shows that a value read from the
    // board does not replace it in the output.
    addBody("get info", COMM_SYS_GET_INFO(), T::COMM_SYS_GET_INFO, true,
            R"({"hv":"","sv":0,"name":"","ip":"","version":0,"dv":0,"uv":0,"uid":"","id":0,"boardId":"","com":1,"r":-1,"tick":0,"user":7})");
    // The arguments land as uv, uid, id, isAdmin, mobile and buildingId. time, location and ip are
    // written as null while unset; a login that was read from JSON has filled objects for the
    // first two instead.
    addBody("local login", COMM_SYS_LOGIN(12, "U1", 7, true, "09120000000", 44), T::COMM_SYS_LOGIN, true,
            R"({"uv":12,"uid":"U1","id":7,"isAdmin":true,"firstLogin":false,"mobile":"09120000000","forceLogin":false,"buildingId":44,"hv":"","sv":0,"name":"","version":0,"dv":0,"boardId":"","time":null,"location":null,"ip":null,"ota":false,"r":-1,"tick":0,"user":7})");
    COMM_SYS_EXTEND_CONNECTION extend;
    extend.id = "B1";
    addBody("extend connection", extend, T::COMM_SYS_EXTEND_CONNECTION, true,
            R"({"id":"B1","r":-1,"tick":0,"user":7})");
    // The year is written without its century, 2025 as 25. The day is one more than
    // QDate::dayOfWeek(): Sunday is 7 there and 8 here, and Monday, in the next row, goes from 1
    // to 2.
    addBody("set time, Sunday", COMM_SYS_SET_TIME(QDateTime(QDate(2025, 3, 9), QTime(14, 5, 7))),
            T::COMM_SYS_SET_TIME, true,
            R"({"year":25,"month":3,"date":9,"day":8,"hour":14,"minutes":5,"seconds":7,"r":-1,"tick":0,"user":7})");
    addBody("set time, Monday", COMM_SYS_SET_TIME(QDateTime(QDate(2025, 3, 10), QTime(0, 0, 0))),
            T::COMM_SYS_SET_TIME, true,
            R"({"year":25,"month":3,"date":10,"day":2,"hour":0,"minutes":0,"seconds":0,"r":-1,"tick":0,"user":7})");
    // A whole number of degrees keeps its fraction, 51.0 and not 51, because the field is a
    // double.
    addBody("set location", COMM_SYS_SET_LOCATION(35.6892, 51.0), T::COMM_SYS_SET_LOCATION, true,
            R"({"latitude":35.6892,"longitude":51.0,"r":-1,"tick":0,"user":7})");
    addBody("set remote", COMM_SYS_SET_REMOTE(), T::COMM_SYS_SET_REMOTE, true,
            R"({"learn":0,"r":-1,"tick":0,"user":7})");
    // Both fields are written whichever one is set: this row gives resetAll true with id 0, the
    // next one false with id 3. Here r and tick come before the command's own fields, and the text
    // comparison holds that order.
    COMM_SYS_RESTART all;
    all.resetAll = true;
    addBody("restart all", all, T::COMM_SYS_RESTART, true,
            R"({"r":-1,"tick":0,"resetAll":true,"id":0,"user":7})");
    COMM_SYS_RESTART one;
    one.id = 3;
    addBody("restart one", one, T::COMM_SYS_RESTART, true,
            R"({"r":-1,"tick":0,"resetAll":false,"id":3,"user":7})");
    addBody("get time", COMM_SYS_GET_TIME(), T::COMM_SYS_GET_TIME, true, R"({"r":-1,"tick":0,"user":7})");
    // Unset lists are written as null here, whereas the list of the Wi-Fi info row below starts as
    // an empty array.
    addBody("net devices", COMM_SYS_NET_DEVICES(), T::COMM_SYS_NET_DEVICES, true,
            R"({"netItems":null,"netDevices":null,"r":-1,"tick":0,"user":7})");
    addBody("ping", COMM_SYS_PING(), T::COMM_SYS_PING, true,
            R"({"r":-1,"tick":0,"dv":0,"uv":0,"id":0,"boardId":"","sv":0,"user":7})");
    addBody("gsm info", COMM_SYS_GET_GSM_INFO(), T::COMM_SYS_GET_GSM_INFO, true,
            R"({"signal":0,"isOk":false,"registered":false,"mqtt":false,"operator":"","simState":0,"r":-1,"tick":0,"user":7})");
    addBody("wifi info", COMM_SYS_WIFI_INFO(), T::COMM_SYS_WIFI_INFO, true,
            R"({"mac":"","connected":false,"ssid":"","pass":"","list":[],"r":-1,"tick":0,"user":7})");
    COMM_SYS_WIFI_DISCONNECT disconnect;
    disconnect.uid = "U2";
    addBody("wifi disconnect", disconnect, T::COMM_SYS_WIFI_DISCONNECT, true,
            R"({"uid":"U2","r":-1,"tick":0,"user":7})");
    // The constructor takes the password before the network name, while the body writes ssid
    // first; swapping the two arguments would compile and only show in this text. The WPA2/PSK
    // code comes out as auth 4. The two connect rows expect encrypted() to be false, all other
    // rows here true.
    addBody("wifi connect, WPA2", COMM_SYS_WIFI_CONNECT("secret", "Home", "U2",
                                                        wifiSecurityCode(WifiSecurity::WIFI_AUTH_WPA2_PSK)),
            T::COMM_SYS_WIFI_CONNECT, false,
            R"({"ssid":"Home","pass":"secret","uid":"U2","auth":4,"sameAsMain":0,"r":-1,"tick":0,"user":7})");
    // With sameAsMain set to 1 the empty ssid and pass are still written, not left out.
    addBody("wifi connect, same as main", COMM_SYS_WIFI_CONNECT("", "", "U2", 0, 1),
            T::COMM_SYS_WIFI_CONNECT, false,
            R"({"ssid":"","pass":"","uid":"U2","auth":0,"sameAsMain":1,"r":-1,"tick":0,"user":7})");
    COMM_SYS_CANCEL_SUPPORT cancel;
    cancel.uv = 5;
    addBody("cancel support", cancel, T::COMM_SYS_CANCEL_SUPPORT, true, R"({"uv":5,"r":-1,"tick":0,"user":7})");
    addBody("devices info", COMM_SYS_DEVICES_INFO(), T::COMM_SYS_DEVICES_INFO, true,
            R"({"r":-1,"tick":0,"user":7})");
    addBody("sync device", COMM_SYS_SYNC_DEVICE(), T::COMM_SYS_SYNC_DEVICE, true,
            R"({"id":0,"r":-1,"tick":0,"user":7})");
    // temp and hum are floating point and print as 0.0, while t is an integer and prints as 0.
    addBody("get logs", COMM_SYS_GET_LOGS(), T::COMM_SYS_GET_LOGS, true,
            R"({"id":0,"temp":0.0,"hum":0.0,"t":0,"r":-1,"tick":0,"user":7})");
}

void TestSystemCommands::bodies()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QFETCH(int, type);
    QFETCH(int, expectedType);
    QFETCH(bool, encrypted);
    QFETCH(bool, expectedEncrypted);
    // Compared as text, so a reordered key or a 51 in place of 51.0 fails the row.
    QCOMPARE(body, expected);
    QCOMPARE(type, expectedType);
    QCOMPARE(encrypted, expectedEncrypted);
}

void TestSystemCommands::replies_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected"); // empty: the reader must fail

    // What a login without a time reads as: everything 0 except the year, which falls back to 19.
    const QString timeUnset = R"("time":{"sync":0,"valid":0,"year":19,"month":0,"date":0,"day":0,"hour":0,"minutes":0,"seconds":0})";
    const QString locationUnset = R"("location":{"valid":0,"latitude":0.0,"longitude":0.0})";
    // Builds the full expected login from the parts that vary. uid and boardId go inside quotes
    // already in the template, time and location are whole key-value pairs, and ip is raw JSON, so
    // the caller passes either null or a quoted address.
    auto login = [&](const QString &uid, const QString &boardId, const QString &time,
                     const QString &location, const QString &ip) {
        return QString(R"({"uv":0,"uid":"%1","id":0,"isAdmin":false,"firstLogin":false,"mobile":"","forceLogin":false,"buildingId":0,"hv":"","sv":0,"name":"","version":0,"dv":0,"boardId":"%2",%3,%4,"ip":%5,"ota":false,"r":-1,"tick":0,"user":7})")
            .arg(uid, boardId, time, location, ip);
    };
    QTest::newRow("login {}") << "login" << "{}" << login("", "", timeUnset, locationUnset, "null");
    // uid and boardId stand in for each other: a reply with only one of them gives both the same
    // value, here B1 for each, and U1 in the next row.
    QTest::newRow("login boardId only") << "login" << R"({"boardId":"B1"})"
                                        << login("B1", "B1", timeUnset, locationUnset, "null");
    QTest::newRow("login uid only") << "login" << R"({"uid":"U1"})"
                                    << login("U1", "U1", timeUnset, locationUnset, "null");
    // A missing member of time falls back on its own; the other members keep the values sent.
    QTest::newRow("login time without seconds")
        << "login" << R"({"time":{"sync":1,"valid":1,"year":25,"month":3,"date":9,"day":8,"hour":14,"minutes":5}})"
        << login("", "", R"("time":{"sync":1,"valid":1,"year":25,"month":3,"date":9,"day":8,"hour":14,"minutes":5,"seconds":0})",
                 locationUnset, "null");
    QTest::newRow("login location, integer degrees")
        << "login" << R"({"location":{"valid":1,"latitude":35,"longitude":51.5}})"
        << login("", "", timeUnset, R"("location":{"valid":1,"latitude":35.0,"longitude":51.5})", "null");
    QTest::newRow("login ip") << "login" << R"({"ip":"10.0.0.7"})"
                              << login("", "", timeUnset, locationUnset, R"("10.0.0.7")");
    // Text that is no IP address is not an error: ip just stays null, unlike the wrongly typed
    // values in the rows below.
    QTest::newRow("login ip no address") << "login" << R"({"ip":"board"})"
                                         << login("", "", timeUnset, locationUnset, "null");
    QTest::newRow("login uv as text") << "login" << R"({"uv":"1"})" << "";
    // Type errors inside a nested object fail the whole login; the bad member is not replaced by
    // its default.
    QTest::newRow("login seconds as text") << "login" << R"({"time":{"seconds":"7"}})" << "";
    QTest::newRow("login time not a map") << "login" << R"({"time":5})" << "";

    // com is sent as 77 but written as 1, tick keeps its 3, and the absent r becomes -1.
    QTest::newRow("info") << "info"
                          << R"({"hv":"2.1","sv":5,"name":"Main","ip":"10.0.0.5","version":3,"dv":4,"uv":6,"uid":"U1","id":9,"boardId":"B1","com":77,"tick":3})"
                          << R"({"hv":"2.1","sv":5,"name":"Main","ip":"10.0.0.5","version":3,"dv":4,"uv":6,"uid":"U1","id":9,"boardId":"B1","com":1,"r":-1,"tick":3,"user":7})";
    // com is required even though its value does not reach the output.
    QTest::newRow("info without com") << "info"
                                      << R"({"hv":"2.1","sv":5,"name":"Main","ip":"10.0.0.5","version":3,"dv":4,"uv":6,"uid":"U1","id":9,"boardId":"B1"})"
                                      << "";

    // isLinked is accepted but not written back. r has to be present, as the next row shows,
    // although many other replies here may omit it.
    QTest::newRow("ping") << "ping" << R"({"dv":1,"uv":2,"id":3,"sv":4,"r":0,"boardId":"B","isLinked":true})"
                          << R"({"r":0,"tick":0,"dv":1,"uv":2,"id":3,"boardId":"B","sv":4,"user":7})";
    QTest::newRow("ping without r") << "ping" << R"({"dv":1,"uv":2,"id":3,"sv":4,"boardId":"B"})" << "";

    // boardId wins over id when both are sent, so the result is B1 and not X. The next row falls
    // back to id, and a reply with neither fails.
    QTest::newRow("extend boardId first") << "extend" << R"({"boardId":"B1","id":"X","r":0})"
                                          << R"({"id":"B1","r":0,"tick":0,"user":7})";
    QTest::newRow("extend id") << "extend" << R"({"id":"X"})" << R"({"id":"X","r":-1,"tick":0,"user":7})";
    QTest::newRow("extend none") << "extend" << "{}" << "";
    QTest::newRow("extend id number") << "extend" << R"({"id":5})" << "";
    // A boardId of the wrong type fails at once; the valid id beside it is not used as a fallback.
    QTest::newRow("extend boardId number") << "extend" << R"({"boardId":5,"id":"X"})" << "";

    QTest::newRow("net devices none") << "net" << R"({"r":0})"
                                      << R"({"netItems":null,"netDevices":null,"r":0,"tick":0,"user":7})";
    // A null entry stays in its place in the list, so positions are kept.
    QTest::newRow("net devices boards")
        << "net" << R"({"netDevices":[{"id":1,"ip":"10.0.0.2","connected":true},null],"r":0})"
        << R"({"netItems":null,"netDevices":[{"id":1,"ip":"10.0.0.2","connected":true},null],"r":0,"tick":0,"user":7})";
    QTest::newRow("net device without connected") << "net" << R"({"netItems":[{"id":1,"ip":""}]})" << "";
    QTest::newRow("net items not a list") << "net" << R"({"netItems":5})" << "";

    QTest::newRow("gsm") << "gsm"
                         << R"({"signal":20,"isOk":true,"registered":true,"mqtt":false,"operator":"MCI","simState":1})"
                         << R"({"signal":20,"isOk":true,"registered":true,"mqtt":false,"operator":"MCI","simState":1,"r":-1,"tick":0,"user":7})";
    QTest::newRow("gsm without operator") << "gsm"
                                          << R"({"signal":20,"isOk":true,"registered":true,"mqtt":false,"simState":1})"
                                          << "";

    // The missing r becomes 0 here, not -1 as in the gsm row above. The null entry of the list
    // survives, and done is read but not written.
    QTest::newRow("wifi without r")
        << "wifi" << R"({"mac":"m","connected":true,"ssid":"s","pass":"p","list":[{"isSecure":true,"ssid":"n","signal":-60},null],"done":1})"
        << R"({"mac":"m","connected":true,"ssid":"s","pass":"p","list":[{"isSecure":true,"ssid":"n","signal":-60},null],"r":0,"tick":0,"user":7})";
    QTest::newRow("wifi without list") << "wifi" << R"({"mac":"m","connected":true,"ssid":"s","pass":"p"})" << "";
    QTest::newRow("wifi signal as text")
        << "wifi" << R"({"mac":"m","connected":true,"ssid":"s","pass":"p","list":[{"isSecure":true,"ssid":"n","signal":"x"}]})"
        << "";
    // done is type-checked although it does not appear in the written body.
    QTest::newRow("wifi done as text")
        << "wifi" << R"({"mac":"m","connected":true,"ssid":"s","pass":"p","list":[],"done":"1"})" << "";
}

void TestSystemCommands::replies()
{
    QFETCH(QString, reader);
    QFETCH(QString, body);
    QFETCH(QString, expected);
    // Only JsonReadError counts as the expected failure; any other exception fails the row.
    if (expected.isEmpty())
        QVERIFY_THROWS_EXCEPTION(JsonReadError, decode(reader, body));
    else
        QCOMPARE(decode(reader, body), expected);
}

// append is read from the reply but left out of the JSON, so a round trip through decode() could
// not reveal it. The field is therefore checked on the object, with false as its value when the
// key is absent.
void TestSystemCommands::wifiAppendIsKeptNotWritten()
{
    const Json page = Json::parse(R"({"mac":"","connected":false,"ssid":"","pass":"","list":[],"append":true})");
    QVERIFY(COMM_SYS_WIFI_INFO::fromJson(page).append);
    QVERIFY(!COMM_SYS_WIFI_INFO::fromJson(Json::parse(R"({"mac":"","connected":false,"ssid":"","pass":"","list":[]})")).append);
    QVERIFY(!COMM_SYS_WIFI_INFO::fromJson(page).toJson().contains("append"));
}

void TestSystemCommands::wifiSecurityCodes()
{
    QCOMPARE(wifiSecurityCode(WifiSecurity::WIFI_AUTH_AUTO), 0);
    QCOMPARE(wifiSecurityLabel(WifiSecurity::WIFI_AUTH_WPA2_PSK), QStringLiteral("WPA2/PSK"));
    QCOMPARE(wifiSecurityLabel(WifiSecurity::WIFI_AUTH_WPA3_ENT_192), QStringLiteral("WPA3 ENT 192"));
    // Each code must map to an entry and back to the same number, for example 4 to WPA2/PSK to 4.
    // The result is dereferenced unchecked, so the codes have to run from 0 without a gap.
    for (int code = 0; code < kWifiSecurityCount; ++code)
        QCOMPARE(wifiSecurityCode(*wifiSecurityFromCode(code)), code);
    // 12 has to lie outside the known codes. Adding an entry with that code means raising this
    // number too.
    QVERIFY(!wifiSecurityFromCode(12));
}

QTEST_GUILESS_MAIN(TestSystemCommands)
#include "tst_system_commands.moc"
