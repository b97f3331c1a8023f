#pragma once
// One REST call to the maker's cloud. The caller makes the object, fills the
// endpoint, the authorisation choice, the parameters and optional files, and
// asks once to `connect`, `download` or `uploadFile`; the answer arrives on
// the event loop through the callback. The object keeps itself alive until
// then. A call speaks for one account (its token, its sign-out) and answers
// one receiver, the context: when the context goes first, the request is
// aborted and the callback never runs (a null context outlives the call). All calls share the one QNetworkAccessManager of the process and
// validate server certificates against the default SSL configuration.
//
// connect turns the cloud's error replies into snackbars (403/422/500: the
// lines of "errors" under "خطا"; 503: the server is being updated) and a 401
// from the main server into a sign-out. Tokens, passwords and codes are never
// printed: messages name the endpoint and the status only.
//
// A reply larger than the setting "cloudReplyMaxBytes" is refused while it
// arrives (announced length or bytes so far): the call fails with a snackbar
// as an error reply would, and nothing of it is kept.

#include "constants/json.h"
#include "models/api/urls.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AccountServices;
class QNetworkAccessManager;
class QNetworkReply;
class QObject;

// A file the user picked: where to read it and the name it travels under.
struct PickedFile
{
    QString path;
    QString name;
};

class ApiManager : public std::enable_shared_from_this<ApiManager>
{
public:
    using TextCallback = std::function<void(const QString &text)>;
    using BytesCallback = std::function<void(const std::optional<QByteArray> &bytes)>;

    static std::shared_ptr<ApiManager> create(AccountServices &account, const QObject *context, Urls url,
                                              bool auth = true, std::optional<Json> params = std::nullopt);

    // Filled at the start of every operation.
    std::vector<std::pair<QString, QString>> headers;
    Urls url = Urls::checkPhone;
    // True sends the JSON and authorisation headers; false sends no headers.
    bool auth = true;
    // A JSON object. As query/form values: texts (a list repeats the key, null
    // sends the key alone; numbers and booleans travel as their JSON text). In
    // body mode any JSON value.
    std::optional<Json> params;
    std::vector<PickedFile> files;
    QString fileField = QStringLiteral("image");

    // Always POST. The reply text on success (the reason phrase when the body
    // is empty), "" on every failure.
    void connect(TextCallback done, bool body = false, const QString &urlParam = {});
    // The endpoint's method; the body on status 200, none otherwise.
    void download(BytesCallback done, const QString &fileName = {}, const QString &urlParam = {});
    // Multipart with one file part named `name`; "OK" on 200, "" otherwise.
    void uploadFile(const QString &name, const QByteArray &bytes, TextCallback done);

    // After the answer: the HTTP status (0 when no reply arrived) and, for a
    // failed request, the transport's error text.
    int status() const { return m_status; }
    QString errorString() const { return m_error; }

    // The request address: host + path, "/" + urlParam and "/" + fileName when
    // given, each path segment percent-encoded; query parameters form-encoded
    // when withQuery. Empty when a segment is "." or ".." (a server-given name
    // must not walk to another path).
    QUrl address(const QString &urlParam = {}, const QString &fileName = {},
                 bool withQuery = true) const;
    // Form encoding of params (UTF-8 percent escapes, space as "+").
    QByteArray encodedQuery() const;

    // The session's network access manager.
    QNetworkAccessManager &network();

    // The largest reply body `settings` take ("cloudReplyMaxBytes").
    static qint64 replyLimit(const AppConfig &settings);

    // The snackbar text of a 403/422/500 reply: every line of "errors" followed
    // by a line feed, or "خطای <status>" when there is none or they cannot be read.
    static QString errorsMessage(int status, const QString &replyText);

private:
    ApiManager(AccountServices &account, const QObject *context, Urls url, bool auth, std::optional<Json> params);
    void buildHeaders();
    QNetworkRequest request(const QUrl &address, bool withContentType = true) const;
    void fail(const QString &why);
    // Aborts the reply once it is known to pass replyLimit().
    void limitSize(QNetworkReply *reply);
    // After the answer: true (and said) when the reply was refused for its size.
    bool refusedForSize();
    // Ties the reply to the context: its end aborts the reply, whose answer is
    // then dropped.
    void follow(QNetworkReply *reply);
    // The context was given and has gone.
    bool orphaned() const;
    // Runs `answer` on the event loop unless the context goes first.
    void later(std::function<void()> answer);

    AccountServices &m_account;
    QPointer<const QObject> m_context;
    bool m_hasContext = false;
    QPointer<const QObject> m_session;
    int m_status = 0;
    bool m_tooLarge = false;
    QString m_error;
};
