// The REST client against the cloud emulator: the endpoint table, request
// addresses, the cloud's error replies turned into snackbars or a sign-out,
// bodies of every kind, and certificate validation.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/snackbar.h"
#include "constants/app_config.h"
#include "models/api/api_manager.h"
#include "models/api/urls.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/cloud_session.h"
#include "support/fake_clock.h"
#include "support/printed_lines.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include "support/test_session.h"

namespace {
// Starts the call and runs the event loop until the callback comes or a minute has passed. A
// failed call answers with an empty text, so a timeout returns its own marker to keep the two
// apart. With body set, the parameters travel as a JSON body.
QString connectAndWait(const std::shared_ptr<ApiManager> &api, bool body = false, const QString &param = {})
{
    // Held by the callback too: an answer that comes after a timeout must
    // not write into this returned frame.
    struct Answer
    {
        bool done = false;
        QString text;
    };
    auto answer = std::make_shared<Answer>();
    api->connect([answer](const QString &text) {
        answer->text = text;
        answer->done = true;
    }, body, param);
    // A sanitized build on a busy machine reads a 32 MiB answer slowly.
    if (!QTest::qWaitFor([&] { return answer->done; }, 60000))
        return QStringLiteral("<timeout>");
    return answer->text;
}

// Takes the form field names from a request line logged by the emulator, in the order listed
// there. A request without files gives an empty list, and a file without a field name gives an
// empty text, so the count still matches.
QStringList fileFields(const Json &request)
{
    QStringList fields;
    for (const Json &f : request.value("files", Json::array()))
        fields << QString::fromStdString(f.value("field", std::string()));
    return fields;
}
} // namespace

// Tests that need a server start their own CloudSession, so a data-driven test begins with a new
// one for each row. Replies are prepared on the emulator before the call is made, and its request
// log shows what was really sent.
class TestApiManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void table_data();
    void table();
    void host_data();
    void host();
    void address_data();
    void address();
    void errorsMessage_data();
    void errorsMessage();
    void unknownAuthorityIsRefused();
    void errorStatuses_data();
    void errorStatuses();
    void unauthorised_data();
    void unauthorised();
    void answerGoesWithItsContext_data();
    void answerGoesWithItsContext();
    void emptyBodyGivesReasonPhrase();
    void noAuthSendsNoHeaders();
    void multipartParts();
    void jsonBodyAndDownload();
    void codeNeverPrinted();
    void replySizeLimit_data();
    void replySizeLimit();
};

void TestApiManager::table_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("second");
    QTest::addColumn<QString>("method");
    QTest::newRow("checkPhone") << "checkPhone" << "/api/newCheckPhone" << false << "POST";
    QTest::newRow("initDataCrm") << "initDataCrm" << "/api/initData" << true << "POST";
    // Some table paths begin with a slash and some do not. Both forms are kept as they are here,
    // and address() has to join either one to the host properly.
    QTest::newRow("displayImage") << "displayImage" << "api/building/floors/displayImage" << false << "GET";
    QTest::newRow("ticketDownload") << "ticketDownload" << "api/tickets/download" << true << "POST";
    QTest::newRow("getHelpList") << "getHelpList" << "/api/Helps/tagSearch" << true << "POST";
    QTest::newRow("last") << "getVersionDefaultItemTypes" << "/api/device/getVersionDefaultItemTypes" << false
                          << "POST";
}

void TestApiManager::table()
{
    QFETCH(QString, name);
    std::optional<Urls> url = urls::fromName(name);
    QVERIFY(url);
    QFETCH(QString, path);
    QFETCH(bool, second);
    QFETCH(QString, method);
    QCOMPARE(urls::path(*url), path);
    QCOMPARE(urls::server(*url) == Servers::kq, second);
    QCOMPARE(urls::methodName(urls::method(*url)), method);
    // These totals cover the whole table, whichever row is running. Adding or removing an
    // endpoint, or moving one to the other server, means changing 79 or 6 here.
    QCOMPARE(int(urls::all().size()), 79);
    int onSecond = 0;
    for (Urls u : urls::all())
        onSecond += urls::server(u) == Servers::kq;
    QCOMPARE(onSecond, 6);
}

void TestApiManager::host_data()
{
    QTest::addColumn<bool>("second");
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("expected");
    QTest::newRow("main") << false << "https://h.test:8443" << "https://h.test:8443";
    // All trailing slashes go, not just one, because the path is joined on with a slash of its
    // own.
    QTest::newRow("main, slashes dropped") << false << "https://h.test//" << "https://h.test";
    QTest::newRow("second") << true << "https://k.test/" << "https://k.test";
}

void TestApiManager::host()
{
    QFETCH(bool, second);
    QFETCH(QString, configured);
    // The settings given, not those of any session.
    AppConfig settings;
    (second ? settings.secondServer : settings.mainServer) = configured;
    // Only the setting of the chosen server is filled in, so reading the wrong one would not give
    // the expected host.
    QTEST(urls::host(second ? Servers::kq : Servers::Quorvel, settings), "expected");
}

void TestApiManager::address_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("urlParam");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("expected");
    // The parameter and the file name follow the path as further segments, in that order. An empty
    // one adds nothing, not even a trailing slash, as the next row shows.
    QTest::newRow("download param and file") << "downloadApiFile" << "12" << "a.png" << "{}"
                                             << "https://h.test/api/building/apiStorage/downloadFile/12/a.png";
    QTest::newRow("no leading slash") << "ticketDownload" << "7" << "" << "{}"
                                      << "https://k.test/api/tickets/download/7";
    // Form encoding: a space becomes a plus and an ampersand inside a value becomes %26, so it
    // cannot split the query. A list repeats its key for each entry, and null leaves the bare key
    // without an equals sign.
    QTest::newRow("form query") << "checkPhone" << "" << ""
                                << R"({"mobile":"a b&c","list":["1","2"],"alone":null})"
                                << "https://h.test/api/newCheckPhone?mobile=a+b%26c&list=1&list=2&alone";
    // In a path a space has to be %20, since a plus would be taken literally there. A raw question
    // mark would end the path and start the query.
    QTest::newRow("segment encoded") << "downloadApiFile" << "" << "x y?.png" << "{}"
                                     << "https://h.test/api/building/apiStorage/downloadFile/x%20y%3F.png";
    // A segment of two dots would lead to a different endpoint once the address is resolved, so
    // the result is an empty address and not a shortened one.
    QTest::newRow("dot segment refused") << "downloadApiFile" << "" << ".." << "{}" << "";
    // Dot segments are also found in the middle of a longer parameter, not only when they are the
    // whole of it.
    QTest::newRow("dot segment in param refused") << "downloadApiFile" << "1/../../x" << "" << "{}" << "";
}

void TestApiManager::address()
{
    QFETCH(QString, name);
    QFETCH(QString, urlParam);
    QFETCH(QString, fileName);
    QFETCH(QString, params);
    QFETCH(QString, expected);
    TestSession session(std::make_unique<FakeClock>());
    // The trailing slash is deliberate here and missing on the second server; neither may lead to
    // a double or a missing slash in the result.
    session.settings().mainServer = QStringLiteral("https://h.test/");
    session.settings().secondServer = QStringLiteral("https://k.test");
    auto api = ApiManager::create(session, nullptr, *urls::fromName(name), true, json::parse(params));
    const QUrl url = api->address(urlParam, fileName);
    // The encoded form is compared because QUrl's ordinary text form may show %20 as a plain
    // space. A refused address is an empty QUrl and encodes to an empty text.
    QCOMPARE(QString::fromUtf8(url.toEncoded()), expected);
}

void TestApiManager::errorsMessage_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("expected");
    // The lists are flattened into one text, and every entry ends with a line break, the last one
    // included.
    QTest::newRow("object of lists") << 422 << R"({"errors":{"a":["one","two"],"b":["three"]}})"
                                     << "one\ntwo\nthree\n";
    // The outer container may be a list as well as an object; only the texts inside are used.
    QTest::newRow("list of lists") << 403 << R"({"errors":[["x"],["y"]]})" << "x\ny\n";
    // With no text to show, the message falls back to a general one holding the status number. The
    // same happens for a missing "errors" key, a reply that is not JSON, and entries that are not
    // texts.
    QTest::newRow("empty object") << 500 << R"({"errors":{}})" << "خطای 500";
    QTest::newRow("no errors") << 403 << R"({"message":"no"})" << "خطای 403";
    QTest::newRow("not json") << 500 << "<html>" << "خطای 500";
    QTest::newRow("not texts") << 422 << R"({"errors":{"a":[1]}})" << "خطای 422";
}

void TestApiManager::errorsMessage()
{
    QFETCH(int, status);
    QFETCH(QString, reply);
    QFETCH(QString, expected);
    QCOMPARE(ApiManager::errorsMessage(status, reply), expected);
}

void TestApiManager::unknownAuthorityIsRefused()
{
    // The configuration the application runs with: the system's authorities
    // only, each looked up when a chain asks for it (reading them all up front
    // with systemCaCertificates() took most of ten seconds under the sanitizers).
    const QSslConfiguration systemOnly = QSslConfiguration::defaultConfiguration();
    // The default configuration was copied before this point because starting the cloud session
    // changes what is trusted. A copy taken later would accept the emulator's certificate.
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    // Trust only the system's authorities again: the emulator's certificate must be refused.
    QSslConfiguration::setDefaultConfiguration(systemOnly);
    // A connection that was already accepted could be used again without a new handshake, and the
    // certificate would then not be checked under the restored configuration.
    cloud.session().network().clearConnectionCache();
    auto api = ApiManager::create(cloud.session(), nullptr, Urls::checkPhone, false, Json{{"mobile", "09120000001"}});
    QCOMPARE(connectAndWait(api), QString());
    // Status 0 means that no HTTP answer arrived: the call ended during the handshake, before a
    // request could be sent.
    QCOMPARE(api->status(), 0);
    QVERIFY(!api->errorString().isEmpty());
    // The emulator saw the handshake fail as well. Without this check, a server that could not be
    // reached at all would pass the test too.
    QVERIFY(cloud.emulator.waitForLog([](const Json &l) { return l.value("event", "") == "tls"; }));
}

void TestApiManager::errorStatuses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // The "errors" texts win over the general "message" of the same reply, so "x" does not appear.
    QTest::newRow("422") << 422 << R"({"message":"x","errors":{"a":["one","two"],"b":["three"]}})" << "خطا"
                         << "one\ntwo\nthree\n";
    QTest::newRow("403") << 403 << R"({"errors":{"id":["no access"]}})" << "خطا" << "no access\n";
    QTest::newRow("500 empty") << 500 << R"({"errors":{}})" << "خطا" << "خطای 500";
    // A 503 has a fixed title and text of its own; the server's "updating" is not shown.
    QTest::newRow("503") << 503 << R"({"message":"updating"})" << "سرور در حال بروز رسانی است"
                         << "لطفا پس از دقایقی دوباره امتحان کنید ...";
}

void TestApiManager::errorStatuses()
{
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, title);
    QFETCH(QString, message);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/newCheckPhone"), status, *json::parse(body)));
    auto api = ApiManager::create(cloud.session(), nullptr, Urls::checkPhone, false, Json{{"mobile", "09120000001"}});
    QCOMPARE(connectAndWait(api), QString());
    QCOMPARE(api->status(), status);
    // Exactly one snackbar per failed call: none would hide the error from the user, and two would
    // repeat it.
    QCOMPARE(currentSession().snackbar().shown().size(), 1);
    QCOMPARE(currentSession().snackbar().shown().front().title, title);
    QCOMPARE(currentSession().snackbar().shown().front().message, message);
}

void TestApiManager::unauthorised_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("signsOut");
    QTest::newRow("main server") << "synchronization" << "/api/synchronization" << true;
    // Sign-in belongs to the main server. A 401 from the second one fails that call but leaves the
    // account signed in.
    QTest::newRow("second server") << "tickets" << "/api/tickets/index" << false;
}

void TestApiManager::unauthorised()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(bool, signsOut);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    // Signing in first gives the later check its meaning, because user() would otherwise be null
    // whether or not the 401 signed anyone out.
    QVERIFY(cloud.signIn());
    QVERIFY(cloud.emulator.override(path, 401, Json{{"message", "Unauthenticated."}}));
    auto api = ApiManager::create(cloud.session(), nullptr, *urls::fromName(name), true, Json::object());
    QCOMPARE(connectAndWait(api), QString());
    QCOMPARE(api->status(), 401);
    QCOMPARE(cloud.session().auth().user() == nullptr, signsOut);
    // Signing out also leads to the "/" route, so the route must be recorded exactly when the user
    // is gone.
    QCOMPARE(cloud.routes.contains(QStringLiteral("/")), signsOut);
}

void TestApiManager::answerGoesWithItsContext_data()
{
    QTest::addColumn<bool>("contextLives");
    QTest::newRow("context lives") << true;
    QTest::newRow("context gone first") << false;
}

// A 401 from the main server signs the account out, but only for a receiver
// still there: once the context has gone, the call is aborted and its answer
// changes nothing.
void TestApiManager::answerGoesWithItsContext()
{
    QFETCH(bool, contextLives);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/synchronization"), 401, Json{{"message", "Unauthenticated."}}));
    // Held by a pointer so that the test can destroy it while the call is still under way.
    auto context = std::make_unique<QObject>();
    auto api = ApiManager::create(cloud.session(), context.get(), Urls::synchronization, true, Json::object());
    bool answered = false;
    // This only starts the call. The answer is handled in the event loop, which does not run
    // before the context is reset below, so the second row always loses its context first.
    api->connect([&answered](const QString &) { answered = true; });
    if (!contextLives)
        context.reset();
    // The callback cannot be waited for, since it never comes when the context is gone. Waiting
    // until the network manager has no replies left ends in both rows.
    QVERIFY(QTest::qWaitFor([&cloud] { return cloud.session().network().findChildren<QNetworkReply *>().isEmpty(); }, 10000));
    // Another call of the session still ends, after whatever the first one left.
    QVERIFY(!connectAndWait(ApiManager::create(cloud.session(), nullptr, Urls::checkVersion, false,
                                               Json{{"app_mime", "windows"}}))
                 .isEmpty());
    QCOMPARE(answered, contextLives);
    // An aborted call never takes over the 401 and keeps status 0, so the user and the routes stay
    // as they were.
    QCOMPARE(api->status(), contextLives ? 401 : 0);
    QCOMPARE(cloud.session().auth().user() == nullptr, contextLives);
    QCOMPARE(cloud.routes.contains(QStringLiteral("/")), contextLives);
}

void TestApiManager::emptyBodyGivesReasonPhrase()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    // The emulator is given raw text here because override() sends a JSON value, which is never an
    // empty body.
    QVERIFY(cloud.emulator.control(Json{{"cmd", "override"}, {"path", "/api/information"}, {"status", 200},
                                        {"text", ""}}));
    auto api = ApiManager::create(cloud.session(), nullptr, Urls::information, false);
    // An empty text is how a failed call answers, so a successful reply without a body yields the
    // reason phrase and remains recognisable as a success.
    QCOMPARE(connectAndWait(api), QStringLiteral("OK"));
}

void TestApiManager::noAuthSendsNoHeaders()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    // There has to be a signed-in account, or a missing bearer header would prove nothing about
    // the flag passed to create().
    QVERIFY(cloud.signIn());
    const std::size_t from = cloud.emulator.requestLog().size();
    auto api = ApiManager::create(cloud.session(), nullptr, Urls::checkVersion, false, Json{{"app_mime", "windows"}});
    QVERIFY(!connectAndWait(api).isEmpty());
    QVERIFY(api->headers.empty());
    std::optional<Json> line = cloud.emulator.waitForRequest(QStringLiteral("/api/checkVersion"), 5000, 0);
    QVERIFY(line);
    // The fallback is true, so a log line without the field fails the test and does not count as
    // "no header".
    QCOMPARE(line->value("bearer", true), false);
    Q_UNUSED(from);
}

void TestApiManager::multipartParts()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // Must outlive the call, because the files are given by path and the directory is deleted
    // together with this object.
    QTemporaryDir dir;
    auto api = ApiManager::create(cloud.session(), nullptr, Urls::editProfile, true, Json{{"name", "x"}});
    for (int i = 0; i < 3; ++i) {
        const QString path = dir.filePath(QStringLiteral("f%1.txt").arg(i));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("abc");
        // Closing writes the buffered bytes to disk, so the upload finds the full content when it
        // opens the path.
        f.close();
        api->files.push_back({path, QStringLiteral("f%1.txt").arg(i)});
    }
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/user/editProfile"), 200, Json{{"msg", "ok"}}));
    QVERIFY(!connectAndWait(api).isEmpty());
    std::optional<Json> line = cloud.emulator.waitForRequest(QStringLiteral("/api/user/editProfile"));
    QVERIFY(line);
    // Every file gets a numbered field name in the order it was added. One shared name would let a
    // server that keeps a single value per name lose files.
    QCOMPARE(fileFields(*line), (QStringList{"image[0]", "image[1]", "image[2]"}));
    // The counterpart of noAuthSendsNoHeaders: with the flag set, the bearer header goes along
    // with a multipart body too. The fallback is again the failing value.
    QCOMPARE(line->value("bearer", false), true);
}

void TestApiManager::jsonBodyAndDownload()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // JSON body on the second server.
    auto api = ApiManager::create(cloud.session(), nullptr, Urls::tickets, true, Json{{"qv_building_id", 1}, {"page", 1}});
    // Passing true sends the parameters as a JSON body. The parsed reply is optional, so text that
    // is not JSON fails at the next check.
    std::optional<Json> reply = json::parse(connectAndWait(api, true));
    QVERIFY(reply && reply->is_object());
    QCOMPARE(reply->value("msg", std::string()), std::string("ok"));
    std::optional<Json> line = cloud.emulator.waitForRequest(QStringLiteral("/api/tickets/index"));
    QVERIFY(line);
    // The numbers must arrive as numbers. In a form query they would have become texts.
    QCOMPARE((*line)["json"], (Json{{"qv_building_id", 1}, {"page", 1}}));
    // download: a non-200 status is none, without a snackbar.
    currentSession().snackbar().clearShown();
    auto missing = ApiManager::create(cloud.session(), nullptr, Urls::downloadApiFile, true,
                                      Json{{"building_id", "1"}, {"folder_name", "Settings"}});
    bool done = false;
    // Starts with a value so that the later check proves the callback really delivered none; an
    // empty start would look the same.
    std::optional<QByteArray> bytes = QByteArray("x");
    missing->download([&](const std::optional<QByteArray> &b) {
        bytes = b;
        done = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QVERIFY(!bytes);
    // The status is still available after a failed download, although the callback itself only
    // says that there are no bytes.
    QCOMPARE(missing->status(), 404);
    QVERIFY(currentSession().snackbar().shown().isEmpty());
}

void TestApiManager::codeNeverPrinted()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    // Kept on the heap so that capturing can end before the checks run; their own failure messages
    // should reach the real output.
    auto printed = std::make_unique<PrintedLines>(false);
    // Without a JSON body the parameters form the query of the address, so any printed line or
    // error text that quotes the address would carry the password with it.
    const Json params{{"mobile", "09120000001"}, {"password", "98765"}, {"deviceId", "d"}, {"deviceName", "Windows"}};
    // Refused by the cloud, then no server at all.
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/mobileLogin"), 422, Json{{"errors", {{"password", {"wrong"}}}}}));
    QCOMPARE(connectAndWait(ApiManager::create(cloud.session(), nullptr, Urls::login, false, params)), QString());
    // Nothing is expected to listen on port 1 of the local machine, so the connection itself
    // fails. That takes a different path from the 422 above, with an error text made by the
    // network layer.
    cloud.session().settings().mainServer = QStringLiteral("https://127.0.0.1:1");
    auto api = ApiManager::create(cloud.session(), nullptr, Urls::login, false, params);
    QCOMPARE(connectAndWait(api), QString());
    // The lines and both searches are taken before the capture is reset, since it cannot be asked
    // afterwards.
    const QStringList lines = printed->lines();
    const QString withCode = printed->lineWith(QStringLiteral("98765"));
    // Qt begins its warnings about wrongly used addresses with the class name, and such a warning
    // may quote the address.
    const QString urlMisuse = printed->lineWith(QStringLiteral("QUrl::"));
    printed.reset();
    QVERIFY2(urlMisuse.isEmpty(), qPrintable(urlMisuse));
    QVERIFY(!api->errorString().isEmpty());
    // Some output must have been captured, otherwise a capture that recorded nothing would pass as
    // a code that was never printed.
    QVERIFY(!lines.isEmpty());
    QVERIFY2(withCode.isEmpty(), qPrintable(withCode));
    QVERIFY(!api->errorString().contains(QStringLiteral("98765")));
}

void TestApiManager::replySizeLimit_data()
{
    QTest::addColumn<qint64>("limit"); // 0: the built-in default
    QTest::addColumn<int>("size");     // of the reply body
    QTest::addColumn<bool>("chunked"); // sent without a Content-Length
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("taken");
    QTest::newRow("at the limit") << 65536LL << 65536 << false << false << true;
    // Without a Content-Length the size is unknown in advance, so the client has to count the
    // bytes as they arrive. Exactly 65536 of them still pass: the limit itself is allowed.
    QTest::newRow("at the limit, unannounced") << 65536LL << 65536 << true << false << true;
    // Here the announced length alone already shows that the reply is too large.
    QTest::newRow("one byte over") << 65536LL << 65537 << false << false << false;
    QTest::newRow("one byte over, unannounced") << 65536LL << 65537 << true << false << false;
    // At 128 times the limit, this reply goes on long after the bound has been crossed, unlike the
    // rows that are over by one byte.
    QTest::newRow("far over, unannounced") << 65536LL << 8 * 1024 * 1024 << true << false << false;
    QTest::newRow("download at the limit") << 65536LL << 65536 << true << true << true;
    QTest::newRow("download one byte over") << 65536LL << 65537 << false << true << false;
    QTest::newRow("download one byte over, unannounced") << 65536LL << 65537 << true << true << false;
    // A limit of 0 leaves the setting untouched, so this row tests the default of 32 MiB with a
    // reply of 33554433 bytes.
    QTest::newRow("default limit, unannounced") << 0LL << 32 * 1024 * 1024 + 1 << true << false << false;
}

void TestApiManager::replySizeLimit()
{
    QFETCH(qint64, limit);
    QFETCH(int, size);
    QFETCH(bool, chunked);
    QFETCH(bool, download);
    QFETCH(bool, taken);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    const qint64 previous = cloud.session().settings().cloudReplyMaxBytes;
    // Puts the old limit back however the function ends, including the early return of a failed
    // check. It is declared after cloud and therefore destroyed first, so its reference to the
    // settings is still valid.
    struct Restore
    {
        AppConfig &settings;
        qint64 value;
        ~Restore() { settings.cloudReplyMaxBytes = value; }
    } restore{cloud.session().settings(), previous};
    if (limit > 0)
        cloud.session().settings().cloudReplyMaxBytes = limit;
    // Checks the limit in force before any call is made, so a wrong setting is not mistaken for a
    // fault in the counting.
    QCOMPARE(ApiManager::replyLimit(cloud.session().settings()), limit > 0 ? limit : qint64(32) * 1024 * 1024);

    const QString path = download ? QStringLiteral("/api/building/apiStorage/downloadFile")
                                  : QStringLiteral("/api/information");
    // The emulator makes up a body of the requested size itself; with chunked set it sends it
    // without announcing the length.
    const std::optional<Json> answer = cloud.emulator.control(
        Json{{"cmd", "override"}, {"path", path.toStdString()}, {"size", size}, {"chunked", chunked}});
    QVERIFY(answer && answer->value("ok", false));
    // The value -1 stands for "nothing delivered" and cannot be confused with the size of a reply.
    qsizetype got = -1;
    std::shared_ptr<ApiManager> api;
    if (download) {
        api = ApiManager::create(cloud.session(), nullptr, Urls::downloadApiFile, false, Json{{"building_id", "1"}, {"folder_name", "x"}});
        auto state = std::make_shared<std::pair<bool, qsizetype>>(false, -1); // outlives a timeout
        api->download([state](const std::optional<QByteArray> &bytes) {
            state->second = bytes ? bytes->size() : -1;
            state->first = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return state->first; }, 60000));
        got = state->second;
    } else {
        api = ApiManager::create(cloud.session(), nullptr, Urls::information, false);
        const QString text = connectAndWait(api);
        QVERIFY(text != QStringLiteral("<timeout>"));
        // A refused reply arrives as an empty text and is turned into -1, so both branches can
        // share the checks below. The size counts characters, which matches the byte count for a
        // body of one-byte characters.
        got = text.isEmpty() ? -1 : text.size();
    }
    if (taken) {
        QCOMPARE(got, qsizetype(size));
        QVERIFY(currentSession().snackbar().shown().isEmpty());
        return;
    }
    QCOMPARE(got, qsizetype(-1));
    // The callback gives no reason for a refusal, so the error text is what tells this case from
    // other failures.
    QVERIFY2(api->errorString().contains(QStringLiteral("larger than")), qPrintable(api->errorString()));
    // Applies to downloads too: a reply that is too large is reported to the user, whereas a
    // download answered with 404 stays silent.
    QCOMPARE(currentSession().snackbar().shown().size(), 1);
    QCOMPARE(currentSession().snackbar().shown().front().title, QStringLiteral("خطا"));
    QCOMPARE(currentSession().snackbar().shown().front().message, QStringLiteral("پاسخ سرور بیش از اندازه بزرگ است"));
    // The emulator is still answering: the refused reply ended only that call.
    auto next = ApiManager::create(cloud.session(), nullptr, Urls::checkVersion, false, Json{{"app_mime", "windows"}});
    QVERIFY(!connectAndWait(next).isEmpty());
}

// Gives the tests an application object without a GUI. Its event loop is what the network calls
// and qWaitFor depend on.
QTEST_GUILESS_MAIN(TestApiManager)
#include "tst_api_manager.moc"
