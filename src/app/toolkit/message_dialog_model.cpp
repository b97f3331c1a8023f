/*
 * Steps a dialog through the account's messages and keeps an inbox list of them all. open() makes
 * a state object that knows the current message; the getters read through it and fall back to
 * neutral values before the first open. Each action ends in the one signal changed(), which
 * updates the bindings and also re-reads the inbox.
 */
#include "toolkit/message_dialog_model.h"
#include "toolkit/view_session.h"

#include "classes/desktop.h"
#include "classes/url_opener.h"
#include "constants/app_config.h"
#include "models/user.h"
#include "models/user_catalogues.h"
#include "services/auth.h"
#include "services/session.h"

#include <QDebug>
#include <QVariantMap>

MessageDialogModel::MessageDialogModel(QObject *parent)
    : QObject(parent), m_session(viewSession()), m_inbox({"messageId", "messageText"})
{
    refreshInbox();
    // Because every changed() leads to refreshInbox, that method must not emit changed() itself,
    // or the two would call each other without end.
    connect(this, &MessageDialogModel::changed, this, &MessageDialogModel::refreshInbox);
}

// Called when a message comes up, not from picture(), which bindings may read many times for one
// message. A message without a picture name logs nothing.
void MessageDialogModel::warnRefusedPicture() const
{
    const ServerMessage *m = m_state ? m_state->current() : nullptr;
    if (m && !m->image.isEmpty() && !MessageDialogState::acceptablePictureName(m->image))
        qWarning().noquote() << "message" << m->id << "shows no picture: its name is refused:" << m->image;
}

int MessageDialogModel::messageId() const
{
    const ServerMessage *m = m_state ? m_state->current() : nullptr;
    return m ? m->id : -1;
}

QString MessageDialogModel::text() const
{
    const ServerMessage *m = m_state ? m_state->current() : nullptr;
    return m ? m->text : QString();
}

bool MessageDialogModel::onceShow() const
{
    const ServerMessage *m = m_state ? m_state->current() : nullptr;
    return m && m->onceShow;
}

bool MessageDialogModel::isUpdate() const
{
    const ServerMessage *m = m_state ? m_state->current() : nullptr;
    return m && m->messageType == ServerMessageType::update;
}

QUrl MessageDialogModel::picture() const
{
    const ServerMessage *m = m_state ? m_state->current() : nullptr;
    return m ? MessageDialogState::pictureUrl(m_session.settings(), m->image) : QUrl();
}

void MessageDialogModel::refreshInbox()
{
    KeyedListModel::Rows rows;
    // Without a signed-in user the rows stay empty, which clears the inbox.
    if (const std::shared_ptr<User> &user = m_session.auth().user())
        for (const ServerMessage &m : user->messages)
            rows.append({QString::number(m.id), {m.id, m.text}});
    // The server's list is not checked for repeats; each message still shows.
    KeyedListModel::makeKeysUnique(rows);
    m_inbox.setRows(std::move(rows));
}

void MessageDialogModel::open(int messageId)
{
    m_state = std::make_unique<MessageDialogState>(m_session, m_session.auth().user(), messageId);
    // Each opening may be closed once again, so the mark of the previous closing is taken back.
    m_closed = false;
    warnRefusedPicture();
    emit changed();
}

void MessageDialogModel::setOnceShow(bool onceShow)
{
    if (!m_state)
        return;
    m_state->setOnceShow(onceShow);
    emit changed();
}

// On the last message this does nothing, not even signal; closing the dialog is left to the view.
void MessageDialogModel::next()
{
    if (!m_state || !m_state->hasNext())
        return;
    m_state->next();
    warnRefusedPicture();
    emit changed();
}

// One closing can be reported twice, by the button and by the dialog itself; only the first
// reaches the state. The state is kept afterwards, so the getters still answer until the next
// open().
void MessageDialogModel::close()
{
    if (!m_state || m_closed)
        return;
    m_closed = true;
    m_state->close();
    emit changed();
}

bool MessageDialogModel::openDownload()
{
    return UrlOpener::open(m_session.desktop(), QUrl(m_session.settings().vendorWebSite));
}
