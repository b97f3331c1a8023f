// The cloud emulator as tests meet it: started on free loopback ports, reached
// over HTTPS that trusts only its test authority, steered by an override, its
// request log and sign-in codes read back, stopped by SIGTERM.

#include "support/cloud_emulator_process.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// The defaults matter when no HTTP answer arrives: status stays 0 and body stays empty, so error
// alone tells what happened.
struct Answer
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
};

// Turns Qt's asynchronous request into a plain call by running the event loop until the reply
// finishes, for at most 10 s. The parameters travel in the query and the POST body is empty. The
// URL is taken by value, so setting path and query leaves the caller's copy alone.
Answer post(QNetworkAccessManager &manager, QUrl url, const QString &path, const QUrlQuery &query,
            const std::optional<QSslConfiguration> &ssl, const QByteArray &bearer = {})
{
    url.setPath(path);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Without a configuration the request keeps Qt's default one, which does not know the
    // emulator's test authority.
    if (ssl)
        request.setSslConfiguration(*ssl);
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer);
    // The manager does not delete finished replies by itself, so the unique_ptr does it on both
    // ways out, the timeout included, while the caller's manager is still alive.
    std::unique_ptr<QNetworkReply> reply(manager.post(request, QByteArray()));
    Answer answer;
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000)) {
        answer.error = QNetworkReply::TimeoutError;
        return answer;
    }
    answer.error = reply->error();
    // If the connection failed before any HTTP response, the attribute is an invalid QVariant and
    // toInt() gives 0.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    return answer;
}

const QString kMobile = QStringLiteral("09350000001");

} // namespace

class TestCloudEmulatorProcess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void phoneCheckOverTrustedTls();
    void overrideAndSecondServer();
    void unknownAuthorityIsRefused();
    void cleanStop();
};

void TestCloudEmulatorProcess::phoneCheckOverTrustedTls()
{
    CloudEmulatorProcess emulator;
    QVERIFY2(emulator.start(), qPrintable(emulator.errorString()));
    QCOMPARE(emulator.mainUrl().scheme(), QStringLiteral("https"));
    QVERIFY(emulator.mainUrl().port() != emulator.secondUrl().port());
    QCOMPARE(emulator.mainHost(), QStringLiteral("127.0.0.1:%1").arg(emulator.mainUrl().port()));

    QNetworkAccessManager manager;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mobile"), kMobile);
    query.addQueryItem(QStringLiteral("addNewUser"), QStringLiteral("true"));
    const Answer answer = post(manager, emulator.mainUrl(), QStringLiteral("/api/newCheckPhone"), query,
                               emulator.sslConfiguration());
    QCOMPARE(answer.error, QNetworkReply::NoError);
    QCOMPARE(answer.status, 200);
    const auto body = json::parse(answer.body.toStdString());
    QVERIFY(body && body->is_object());
    QCOMPARE(QString::fromStdString(body->at("response").get<std::string>()), QStringLiteral("sent"));

    // The code is looked up by the number sent in the query. The list must then hold exactly this
    // one code, so a request that issued two would fail here.
    const auto code = emulator.waitForSignInCode(kMobile);
    QVERIFY(code);
    QCOMPARE(code->size(), 5);
    QCOMPARE(emulator.signInCodes(kMobile), QStringList{*code});

    const auto line = emulator.waitForRequest(QStringLiteral("/api/newCheckPhone"));
    QVERIFY(line);
    QCOMPARE(line->at("server").get<std::string>(), std::string("main"));
    QCOMPARE(line->at("status").get<int>(), 200);
    // No bearer was passed to post(), so the request had no Authorization header. The other value
    // of this flag is checked in overrideAndSecondServer().
    QCOMPARE(line->at("bearer").get<bool>(), false);
}

void TestCloudEmulatorProcess::overrideAndSecondServer()
{
    CloudEmulatorProcess emulator;
    QVERIFY2(emulator.start(), qPrintable(emulator.errorString()));
    // The override answers one request. The same call made twice therefore gives 503 with the set
    // body first and 401 from the real handler after that.
    QVERIFY(emulator.override(QStringLiteral("/api/getStatus"), 503, Json{{"message", "updating"}}));

    QNetworkAccessManager manager;
    const Answer updating = post(manager, emulator.mainUrl(), QStringLiteral("/api/getStatus"), {},
                                 emulator.sslConfiguration(), "not-a-token");
    // Only the status is compared here, since Qt reports HTTP error statuses through error() as
    // well.
    QCOMPARE(updating.status, 503);
    // The comparison is byte for byte, so the override body must be sent as compact JSON without
    // added spaces.
    QCOMPARE(updating.body, QByteArray(R"({"message":"updating"})"));
    // Used up: the real handler answers again, and it wants a known token.
    const Answer refused = post(manager, emulator.mainUrl(), QStringLiteral("/api/getStatus"), {},
                                emulator.sslConfiguration(), "not-a-token");
    QCOMPARE(refused.status, 401);

    // The same manager now talks to the second port, and the log line has to name that server.
    const Answer second = post(manager, emulator.secondUrl(), QStringLiteral("/api/initData"), {},
                               emulator.sslConfiguration(), "not-a-token");
    QCOMPARE(second.status, 401);
    const auto line = emulator.waitForRequest(QStringLiteral("/api/initData"));
    QVERIFY(line);
    QCOMPARE(line->at("server").get<std::string>(), std::string("second"));
    QCOMPARE(line->at("bearer").get<bool>(), true);
    // The whole line is searched as text, so the token may not turn up in any field: the log tells
    // that a bearer was sent, not which one.
    const std::string logged = json::dump(*line);
    QVERIFY(logged.find("not-a-token") == std::string::npos);
}

void TestCloudEmulatorProcess::unknownAuthorityIsRefused()
{
    CloudEmulatorProcess emulator;
    QVERIFY2(emulator.start(), qPrintable(emulator.errorString()));
    QNetworkAccessManager manager;
    // The default configuration is passed in place of the emulator's own, so the handshake has to
    // fail on the unknown authority.
    const Answer answer = post(manager, emulator.mainUrl(), QStringLiteral("/api/checkVersion"), {},
                               QSslConfiguration::defaultConfiguration());
    QCOMPARE(answer.error, QNetworkReply::SslHandshakeFailedError);
    // Waiting for the tls entry comes first. It shows that the attempt reached the emulator, which
    // gives the empty request log below its meaning: the connection arrived, but no request got
    // through.
    QVERIFY(emulator.waitForLog([](const Json &l) { return l.value("event", "") == "tls"; }));
    QVERIFY(emulator.requestLog().empty());
}

void TestCloudEmulatorProcess::cleanStop()
{
    CloudEmulatorProcess emulator;
    QVERIFY2(emulator.start(), qPrintable(emulator.errorString()));
    QVERIFY(emulator.stop());
    const auto &log = emulator.log();
    QVERIFY(!log.empty());
    QCOMPARE(QString::fromStdString(log.back().at("event").get<std::string>()), QStringLiteral("stopped"));
    // The same object is started again after its stop, this time with an account file that does
    // not exist. start() must return false and errorString() must point to the fixture.
    QVERIFY(!emulator.start(QStringLiteral("/nonexistent/account.json")));
    QVERIFY2(emulator.errorString().contains("account fixture"), qPrintable(emulator.errorString()));
}

QTEST_GUILESS_MAIN(TestCloudEmulatorProcess)
#include "tst_cloud_emulator_process.moc"
