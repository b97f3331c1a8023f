/*
 * Steps through a user's server announcements and records which of them to keep hidden. The
 * constructor fixes the selection as positions and ids, and current() looks the entry up in the
 * user's live list on each call. next() and close() first hide the announcement being left if its
 * onceShow is set, which merges its id into the service's hidden list and writes that out.
 * MessageDialogMemory belongs to the session, so its closedOnce outlasts a single dialog.
 */
#include "widgets/message_dialog_state.h"

#include "constants/app_config.h"
#include "models/user.h"
#include "models/user_catalogues.h"
#include "services/main_service.h"
#include "services/session.h"

#include <QDebug>

#include <algorithm>

namespace {
const QString kPicturesPath = QStringLiteral("/images/messages/");
} // namespace

MessageDialogMemory::MessageDialogMemory(Session &session) : QObject(&session) {}

// The constructor makes the session the parent, so a new object is found by the next call and is
// deleted with the session.
MessageDialogMemory &MessageDialogMemory::of(Session &session)
{
    auto *memory = session.findChild<MessageDialogMemory *>(QString(), Qt::FindDirectChildrenOnly);
    return memory ? *memory : *new MessageDialogMemory(session);
}

MessageDialogState::MessageDialogState(Session &session, std::shared_ptr<User> user, int messageId)
    : m_session(session), m_user(user)
{
    if (!user)
        return;
    for (std::size_t i = 0; i < user->messages.size(); ++i) {
        const ServerMessage &m = user->messages[i];
        // With -1 the dialog takes the messages not marked hidden; any other id selects by id
        // alone, even a hidden message.
        if (messageId == -1 ? !m.hide : m.id == messageId)
            m_shown.push_back({i, m.id});
    }
}

// The pointer leads into user->messages, so it must not be kept across a change of that list. Null
// when the user is gone, the index is out of range or the announcement is no longer in the list.
ServerMessage *MessageDialogState::current() const
{
    const std::shared_ptr<User> user = m_user.lock();
    if (!user || m_index < 0 || m_index >= count())
        return nullptr;
    const Shown &s = m_shown[std::size_t(m_index)];
    // The remembered position counts only while the same id still sits there; otherwise the search
    // below goes by id.
    if (s.position < user->messages.size() && user->messages[s.position].id == s.id)
        return &user->messages[s.position];
    // The status reply replaced the list while the dialog was open: the same
    // announcement, if the server still sends it.
    for (ServerMessage &m : user->messages)
        if (m.id == s.id)
            return &m;
    return nullptr;
}

void MessageDialogState::setOnceShow(bool onceShow)
{
    if (ServerMessage *m = current())
        m->onceShow = onceShow;
}

void MessageDialogState::next()
{
    if (!hasNext())
        return;
    // Must run before the index moves, because hideMessage() acts on current().
    hideMessage();
    ++m_index;
}

void MessageDialogState::close()
{
    hideMessage();
    MessageDialogMemory::of(m_session).closedOnce = true;
}

void MessageDialogState::hideMessage()
{
    const ServerMessage *m = current();
    if (!m || !m->onceShow)
        return;
    addHiddenId(m_session.mainService(), m->id);
}

// With 4 and 7 in memory, 7 and 9 stored and 4 to hide, the result is 4, 7, 9: the first
// occurrence of each id sets its place. The copy has to be taken before readHiddenMessages(),
// which refills the same member.
bool MessageDialogState::addHiddenId(MainService &service, int id)
{
    // The ids of this run, then those stored meanwhile (another status
    // request read them again), each once: a hide never loses an earlier one.
    std::vector<int> ids = service.hiddenMessageIds;
    service.readHiddenMessages();
    ids.insert(ids.end(), service.hiddenMessageIds.begin(), service.hiddenMessageIds.end());
    ids.push_back(id);
    std::vector<int> unique;
    for (int v : ids)
        if (std::find(unique.begin(), unique.end(), v) == unique.end())
            unique.push_back(v);
    service.hiddenMessageIds = std::move(unique);
    return service.writeHiddenMessages();
}

// The name has to stay a single path segment. ".." is refused anywhere in it, so "a..b.png" fails
// too.
bool MessageDialogState::acceptablePictureName(const QString &image)
{
    if (image.isEmpty() || image == QLatin1String("."))
        return false;
    for (const QString &part : {QStringLiteral("/"), QStringLiteral("?"), QStringLiteral("#"),
                                QStringLiteral("..")})
        if (image.contains(part))
            return false;
    return true;
}

QUrl MessageDialogState::pictureUrl(const AppConfig &settings, const QString &image)
{
    if (!acceptablePictureName(image))
        return {};
    QString server = settings.mainWebServer;
    if (server.isEmpty())
        server = settings.mainServer;
    // kPicturesPath starts with a slash, so slashes at the end of the server would double it. A
    // path in the server's address is kept in front of the pictures' path.
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    const QUrl base(server, QUrl::StrictMode);
    if (!base.isValid() || (base.scheme() != QLatin1String("https") && base.scheme() != QLatin1String("http"))
        || base.host().isEmpty()) {
        qWarning().noquote() << "message pictures: the main web server is not an http(s) address:" << server;
        return {};
    }
    // One segment: every character outside the unreserved set is escaped, so
    // nothing in the name can start another segment, a query or a fragment.
    const QByteArray segment = QUrl::toPercentEncoding(image);
    // The parts are joined already encoded and parsed as such, so an escape like "%20" from the
    // name is not encoded a second time.
    const QUrl url = QUrl::fromEncoded(base.toEncoded() + kPicturesPath.toLatin1() + segment, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}
