/*
 * Builds one HTTP request from an endpoint, its parameters and the account's token, sends it and
 * turns the outcome into a callback. The three operations share their steps: buildHeaders first,
 * since request copies the headers; then address, whose invalid result ends the call through
 * later; then the send, limitSize and follow. The finished handlers hold a shared pointer that
 * keeps the object alive. They test orphaned, refusedForSize and transportFailed in that order
 * before they read status and body.
 */
#include "models/api/api_manager.h"

#include "classes/snackbar.h"
#include "constants/app_config.h"
#include "models/account_services.h"
#include "models/user.h"

#include <QDebug>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>

namespace {
const QString kErrorTitle = QStringLiteral("خطا");
const QString kWarningTitle = QStringLiteral("اخطار");

QString describe(Urls url) { return urls::name(url); }

// A query/form value as text; nullopt for null (the key travels alone).
std::optional<QString> valueText(const Json &v)
{
    // Null must stay apart from empty text: encodedQuery writes the first as "b" and the second as
    // "b=".
    if (v.is_null())
        return std::nullopt;
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(json::dump(v));
}

QByteArray formEncode(const QString &text)
{
    // Spaces are spared from escaping and then become "+"; a real plus is already %2B by then, so
    // the two cannot mix: "a b+c" gives "a b%2Bc", then "a+b%2Bc".
    return QUrl::toPercentEncoding(text, QByteArray(" ")).replace(' ', '+');
}

// The reply body as text with the charset its Content-Type names (Latin-1
// when it names none or one we do not know).
QString decodeBody(QNetworkReply *reply, const QByteArray &body)
{
    const QByteArray type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    QByteArray charset;
    for (const QByteArray &part : type.split(';')) {
        const QByteArray p = part.trimmed();
        // For a part charset="utf-8", mid(8) drops the eight characters of "charset=" and the
        // quotes go, leaving utf-8.
        if (p.toLower().startsWith("charset="))
            charset = p.mid(8).trimmed().replace('"', "");
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromLatin1(body);
}

int statusOf(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The transport's error text without the query: Qt names the whole address in
// some errors, and the query of a sign-in carries the SMS code.
QString safeError(QNetworkReply *reply)
{
    QString text = reply->errorString();
    const QUrl url = reply->url();
    const QString bare = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString();
    // (QUrl refuses FullyDecoded for a whole address; the query's decoded
    // form is replaced below.)
    for (const QString &form : {url.toString(), url.toDisplayString(), QString::fromUtf8(url.toEncoded())})
        if (!form.isEmpty())
            text.replace(form, bare);
    // Catches the query where the text quotes it without the address in front.
    if (url.hasQuery() && text.contains(url.query(QUrl::FullyDecoded)))
        text.replace(url.query(QUrl::FullyDecoded), QStringLiteral("…"));
    if (url.hasQuery() && text.contains(url.query(QUrl::FullyEncoded)))
        text.replace(url.query(QUrl::FullyEncoded), QStringLiteral("…"));
    return text;
}

bool transportFailed(QNetworkReply *reply)
{
    // An HTTP error status still carries a reply; only a missing status is a
    // failure of the request itself (no connection, TLS refused, ...).
    return !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}
} // namespace

// The context's QPointer turns null when its object dies, so m_hasContext records whether there
// was one at all; otherwise a call made with a null context would look orphaned from the start.
ApiManager::ApiManager(AccountServices &account, const QObject *context, Urls url_, bool auth_,
                       std::optional<Json> params_)
    : url(url_), auth(auth_), params(std::move(params_)), m_account(account), m_context(context),
      m_hasContext(context != nullptr), m_session(account.lifetime())
{
}

std::shared_ptr<ApiManager> ApiManager::create(AccountServices &account, const QObject *context, Urls url, bool auth,
                                               std::optional<Json> params)
{
    // The operations call shared_from_this, so a shared_ptr must own the object from the start;
    // make_shared cannot reach the private constructor.
    return std::shared_ptr<ApiManager>(new ApiManager(account, context, url, auth, std::move(params)));
}

bool ApiManager::orphaned() const { return !m_session || (m_hasContext && !m_context); }

// Aborting emits finished, whose handler finds the call orphaned and returns without the callback.
// With the reply as receiver, this connection ends when the reply is deleted, so the lambda cannot
// run on a dead pointer.
void ApiManager::follow(QNetworkReply *reply)
{
    // The session's going takes the reply with its manager; a context of
    // the caller's may go first.
    if (m_context)
        QObject::connect(m_context.data(), &QObject::destroyed, reply, [reply] { reply->abort(); });
}

// Answers failures found before sending, so the callback still runs after the operation has
// returned, as with a real reply. The captured self keeps the object alive until the timer fires;
// with the session as receiver, the timer's call is dropped if the session goes.
void ApiManager::later(std::function<void()> answer)
{
    QTimer::singleShot(0, m_session.data(), [self = shared_from_this(), answer = std::move(answer)] {
        if (!self->orphaned())
            answer();
    });
}

QNetworkAccessManager &ApiManager::network() { return m_account.network(); }

// An empty list afterwards means that auth is off or that nobody is signed in, which is why
// connect tests headers as well as auth.
void ApiManager::buildHeaders()
{
    headers.clear();
    if (!auth)
        return;
    const std::shared_ptr<User> &user = m_account.signedInAccount();
    if (!user)
        return; // no signed-in user: the call goes on without headers
    const QString token = user->getToken(urls::server(url) == Servers::Quorvel);
    headers = {{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
               {QStringLiteral("Accept"), QStringLiteral("application/json")},
               {QStringLiteral("Access-Control-Allow-Origin"), QStringLiteral("*")},
               {QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token}};
}

// {"a":[1,2],"b":null,"c":"x y"} becomes a=1&a=2&b&c=x+y. An empty list adds nothing, and params
// that are not an object give an empty query.
QByteArray ApiManager::encodedQuery() const
{
    QByteArray query;
    if (!params || !params->is_object())
        return query;
    auto add = [&query](const std::string &key, const std::optional<QString> &value) {
        if (!query.isEmpty())
            query += '&';
        query += formEncode(QString::fromStdString(key));
        if (value)
            query += '=' + formEncode(*value);
    };
    for (auto it = params->begin(); it != params->end(); ++it) {
        if (it.value().is_array()) {
            for (const Json &v : it.value())
                add(it.key(), valueText(v));
        } else {
            add(it.key(), valueText(it.value()));
        }
    }
    return query;
}

// Joins the path, then splits and escapes it piece by piece, so slashes stay separators, including
// those inside urlParam or fileName. "/a" with urlParam "7 b" splits into "", "a" and "7 b" and
// gives "/a/7%20b"; the empty first piece yields the leading slash.
QUrl ApiManager::address(const QString &urlParam, const QString &fileName, bool withQuery) const
{
    QString path = urls::path(url);
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    if (!urlParam.isEmpty())
        path += QLatin1Char('/') + urlParam;
    if (!fileName.isEmpty())
        path += QLatin1Char('/') + fileName;
    QByteArray encoded;
    const QStringList segments = path.split(QLatin1Char('/'));
    for (int i = 0; i < segments.size(); ++i) {
        // Percent-encoding leaves dots as they are, so such a segment has to be caught here. The
        // empty address makes the operations fail before sending.
        if (segments[i] == QLatin1String(".") || segments[i] == QLatin1String(".."))
            return {};
        if (i > 0)
            encoded += '/';
        encoded += QUrl::toPercentEncoding(segments[i]);
    }
    QByteArray full = urls::host(urls::server(url), m_account.settings()).toUtf8() + encoded;
    if (withQuery) {
        const QByteArray query = encodedQuery();
        if (!query.isEmpty())
            full += '?' + query;
    }
    // The bytes are already encoded; StrictMode yields an invalid QUrl for malformed ones instead
    // of repairing them, and the callers test isValid.
    return QUrl::fromEncoded(full, QUrl::StrictMode);
}

QNetworkRequest ApiManager::request(const QUrl &address, bool withContentType) const
{
    QNetworkRequest req(address);
    // Follows a redirect only within the same scheme, host and port, so the bearer token is not
    // carried to another server.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::SameOriginRedirectPolicy);
    for (const auto &[name, value] : headers) {
        // Requests with a body type of their own pass false. Multipart depends on it: Qt adds the
        // type with its boundary only when none is set, and without the boundary the parts cannot
        // be told apart.
        if (!withContentType && name == QLatin1String("Content-Type"))
            continue;
        req.setRawHeader(name.toUtf8(), value.toUtf8());
    }
    return req;
}

void ApiManager::fail(const QString &why)
{
    m_error = why;
    qWarning().noquote() << "REST" << describe(url) << "failed:" << why;
}

qint64 ApiManager::replyLimit(const AppConfig &settings)
{
    const qint64 limit = settings.cloudReplyMaxBytes;
    // A setting of zero or below falls back to 32 MiB (33554432 bytes), so it cannot switch the
    // limit off.
    return limit > 0 ? limit : qint64(32) * 1024 * 1024;
}

// Checks the announced length when the headers arrive, then the running count, which also covers
// replies that announce no length.
void ApiManager::limitSize(QNetworkReply *reply)
{
    const qint64 limit = replyLimit(m_account.settings());
    auto self = shared_from_this();
    auto refuse = [self, reply, limit](qint64 size) {
        if (self->m_tooLarge || size <= limit)
            return;
        // Set before abort, because abort runs the finished handler inside the call and
        // refusedForSize reads the flag there. Nothing clears it, so an object serves one request.
        self->m_tooLarge = true;
        reply->abort(); // finishes the reply at once; the finished handler says why
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, refuse] {
        bool ok = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok)
            refuse(announced);
    });
    // total is -1 while the length is unknown, so the bytes received decide. With a limit of 100,
    // 40 of 500 is refused at once, and so is 101 of -1.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [refuse](qint64 received, qint64 total) { refuse(std::max(received, total)); });
}

bool ApiManager::refusedForSize()
{
    if (!m_tooLarge)
        return false;
    fail(QStringLiteral("the reply is larger than %1 bytes").arg(replyLimit(m_account.settings())));
    m_account.snackbar().show(kErrorTitle, QStringLiteral("پاسخ سرور بیش از اندازه بزرگ است"));
    return true;
}

// The values within "errors" must themselves be lists of texts: {"errors":{"phone":["a","b"]}}
// gives "a" and "b", each followed by a line feed.
QString ApiManager::errorsMessage(int status, const QString &replyText)
{
    QString message;
    std::optional<Json> parsed = json::parse(replyText);
    bool readable = true;
    auto takeList = [&](const Json &list) {
        if (!list.is_array()) {
            readable = false;
            return;
        }
        for (const Json &line : list) {
            if (!line.is_string()) {
                readable = false;
                return;
            }
            message += QString::fromStdString(line.get<std::string>()) + QLatin1Char('\n');
        }
    };
    if (parsed && parsed->is_object()) {
        // An object without "errors" is not unreadable: it gets the status text below without a
        // warning.
        auto errors = parsed->find("errors");
        if (errors != parsed->end()) {
            if (errors->is_object())
                for (const Json &v : *errors)
                    takeList(v);
            else if (errors->is_array())
                for (const Json &v : *errors)
                    takeList(v);
        }
    } else {
        readable = false;
    }
    // One bad value discards the lines gathered so far, so no partial message is shown.
    if (!readable) {
        qWarning().noquote() << "error reply" << status << "has no readable \"errors\"";
        message.clear();
    }
    if (message.isEmpty())
        message = QStringLiteral("خطای ") + QString::number(status);
    return message;
}

void ApiManager::connect(TextCallback done, bool body, const QString &urlParam)
{
    buildHeaders();
    const bool multipart = !files.empty();
    // In body mode params are the payload, so they stay out of the address. Files take precedence
    // over body, and then the query is the only place params travel.
    const QUrl to = address(urlParam, {}, multipart || !body);
    auto self = shared_from_this();
    if (!to.isValid() || to.isEmpty()) {
        fail(QStringLiteral("the address is not valid"));
        later([done] { if (done) done(QString()); });
        return;
    }

    QNetworkReply *reply = nullptr;
    if (multipart) {
        auto *parts = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (std::size_t i = 0; i < files.size(); ++i) {
            QFile file(files[i].path);
            // One unreadable file ends the whole call with nothing sent; no reply owns parts yet,
            // so it is deleted by hand.
            if (!file.open(QIODevice::ReadOnly)) {
                delete parts;
                fail(QStringLiteral("cannot read the file to send: ") + file.errorString());
                later([done] { if (done) done(QString()); });
                return;
            }
            QHttpPart part;
            const QString field = fileField + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
            QString fileName = files[i].name;
            // A quote would end the quoted file name early: a"b.png becomes a_b.png.
            fileName.replace(QLatin1Char('"'), QLatin1Char('_'));
            // The two-argument arg fills both places in one pass, so a %1 or %2 within a name
            // stays literal.
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(field, fileName));
            part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
            part.setBody(file.readAll());
            parts->append(part);
        }
        reply = network().post(request(to, false), parts);
        // Qt reads the parts while sending, so they must outlive this method; as the reply's child
        // they are deleted with it.
        parts->setParent(reply);
    } else if (body) {
        QNetworkRequest req = request(to, false);
        // The JSON is labelled text/plain when no authorisation headers were built, even if auth
        // is set.
        req.setHeader(QNetworkRequest::ContentTypeHeader,
                      auth && !headers.empty() ? QStringLiteral("application/json; charset=utf-8")
                                               : QStringLiteral("text/plain; charset=utf-8"));
        const QByteArray payload = params ? QByteArray::fromStdString(json::dump(*params))
                                          : QByteArrayLiteral("null");
        reply = network().post(req, payload);
    } else {
        QNetworkRequest req = request(to);
        if (headers.empty()) // what Qt would send anyway, said explicitly to keep the console quiet
            req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        reply = network().post(req, QByteArray());
    }

    limitSize(reply);
    follow(reply);
    QObject::connect(reply, &QNetworkReply::finished, reply, [self, reply, done, multipart] {
        // The reply is still emitting this signal, so it may not be deleted directly.
        reply->deleteLater();
        // Comes before any use of m_account, which must not be touched once the session is gone.
        if (self->orphaned())
            return;
        QString result;
        // Asked before the transport test: a reply aborted midway may already carry a status such
        // as 200, and its cut body would pass as an answer.
        if (self->refusedForSize()) {
            if (done)
                done(result);
            return;
        }
        if (transportFailed(reply)) {
            self->fail(safeError(reply));
            if (done)
                done(result);
            return;
        }
        const int status = statusOf(reply);
        self->m_status = status;
        const QByteArray bytes = reply->readAll();
        QString text = multipart ? QString::fromUtf8(bytes) : decodeBody(reply, bytes);
        // Tells a success without a body from a failure: a 204 can hand over "No Content" instead
        // of empty text.
        if (text.isEmpty())
            text = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        if (status >= 200 && status <= 299) {
            result = text;
        } else if (status == 401) {
            qWarning().noquote() << "REST" << describe(self->url) << "answered 401";
            if (urls::server(self->url) == Servers::Quorvel)
                self->m_account.signOut();
        } else if (status == 403 || status == 422 || status == 500) {
            qWarning().noquote() << "REST" << describe(self->url) << "answered" << status;
            self->m_account.snackbar().show(kErrorTitle, errorsMessage(status, text));
        } else if (status == 503) {
            self->m_account.snackbar().show(QStringLiteral("سرور در حال بروز رسانی است"),
                                  QStringLiteral("لطفا پس از دقایقی دوباره امتحان کنید ..."));
        } else {
            qWarning().noquote() << "REST" << describe(self->url) << "answered" << status;
        }
        if (done)
            done(result);
    });
}

void ApiManager::download(BytesCallback done, const QString &fileName, const QString &urlParam)
{
    buildHeaders();
    // Params go into the address for each method, since none of the requests below carries a body.
    const QUrl to = address(urlParam, fileName, true);
    auto self = shared_from_this();
    if (!to.isValid() || to.isEmpty()) {
        fail(QStringLiteral("the address is not valid"));
        later([done] { if (done) done(std::nullopt); });
        return;
    }
    const QNetworkRequest req = request(to);
    QNetworkReply *reply = nullptr;
    switch (urls::method(url)) {
    case UrlMethod::get: reply = network().get(req); break;
    case UrlMethod::delete_: reply = network().deleteResource(req); break;
    case UrlMethod::patch: reply = network().sendCustomRequest(req, "PATCH"); break;
    case UrlMethod::post: {
        QNetworkRequest post = req;
        if (headers.empty())
            post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        reply = network().post(post, QByteArray());
        break;
    }
    }
    limitSize(reply);
    follow(reply);
    QObject::connect(reply, &QNetworkReply::finished, reply, [self, reply, done] {
        reply->deleteLater();
        if (self->orphaned())
            return;
        std::optional<QByteArray> result;
        if (self->refusedForSize()) {
            // none, as for any failed download
        } else if (transportFailed(reply)) {
            self->fail(safeError(reply));
        } else {
            self->m_status = statusOf(reply);
            // Stricter than connect: a 204 or 206 gives none as well. Error statuses show no
            // snackbar and cause no sign-out here; the caller can read status().
            if (self->m_status == 200)
                result = reply->readAll();
        }
        if (done)
            done(result);
    });
}

void ApiManager::uploadFile(const QString &name, const QByteArray &bytes, TextCallback done)
{
    buildHeaders();
    const QUrl to = address({}, {}, true);
    auto self = shared_from_this();
    if (!to.isValid() || to.isEmpty()) {
        fail(QStringLiteral("the address is not valid"));
        later([done] { if (done) done(QString()); });
        return;
    }
    auto *parts = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    if (params && params->is_object()) {
        for (auto it = params->begin(); it != params->end(); ++it) {
            QHttpPart field;
            field.setHeader(QNetworkRequest::ContentDispositionHeader,
                            QStringLiteral("form-data; name=\"%1\"").arg(QString::fromStdString(it.key())));
            // A null becomes an empty field, and a list becomes one field of JSON text such as
            // [1,2], unlike the query, which repeats the key.
            field.setBody(valueText(it.value()).value_or(QString()).toUtf8());
            parts->append(field);
        }
    }
    QHttpPart file;
    QString safeName = name;
    safeName.replace(QLatin1Char('"'), QLatin1Char('_'));
    // The name fills both places, so it serves as field name and file name alike.
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"; filename=\"%1\"").arg(safeName));
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/txt"));
    file.setBody(bytes);
    parts->append(file);
    QNetworkReply *reply = network().post(request(to, false), parts);
    parts->setParent(reply);
    limitSize(reply);
    follow(reply);
    QObject::connect(reply, &QNetworkReply::finished, reply, [self, reply, done] {
        reply->deleteLater();
        if (self->orphaned())
            return;
        QString result;
        if (self->refusedForSize()) {
            // "" as for any failed upload
        } else if (transportFailed(reply)) {
            self->fail(safeError(reply));
        } else {
            self->m_status = statusOf(reply);
            // The reply's body is not read; the status alone decides, and a 201 is logged and
            // answered with empty text.
            if (self->m_status == 200) {
                result = QStringLiteral("OK");
            } else if (self->m_status == 422) {
                self->m_account.snackbar().show(kWarningTitle, QStringLiteral("خطا در ارتباط"));
            } else if (self->m_status == 403) {
                self->m_account.snackbar().show(kWarningTitle, QStringLiteral("عدم دسترسی"));
            } else {
                qWarning().noquote() << "REST" << describe(self->url) << "answered" << self->m_status;
            }
        }
        if (done)
            done(result);
    });
}
