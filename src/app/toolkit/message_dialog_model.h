#pragma once
// The server messages dialog and the inbox for the views (the rules are the
// core's MessageDialogState):
//
//   MessageDialogModel { id: m }
//   m.open(-1)          // every visible message; or one message id
//   m.text, m.picture, m.hasPicture, m.isUpdate, m.onceShow, m.hasNext
//   m.setOnceShow(false); m.next(); m.close()   // close() on every closing
//   m.openDownload()    // the maker's web site in the browser
//   m.inbox             // every message of the account: a list model keyed by message id,
//                       //   roles messageId, messageText

#include "widgets/keyed_list_model.h"
#include "widgets/message_dialog_state.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Session;

class MessageDialogModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY changed)
    Q_PROPERTY(int messageId READ messageId NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool onceShow READ onceShow NOTIFY changed)
    Q_PROPERTY(bool isUpdate READ isUpdate NOTIFY changed)
    // The picture's address; empty for a message without a picture, and for
    // a picture name that could leave the pictures' folder (then no picture
    // and no loading box are shown).
    Q_PROPERTY(QUrl picture READ picture NOTIFY changed)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY changed)
    Q_PROPERTY(KeyedListModel *inbox READ inbox CONSTANT)

public:
    explicit MessageDialogModel(QObject *parent = nullptr);

    int count() const { return m_state ? m_state->count() : 0; }
    int index() const { return m_state ? m_state->index() : 0; }
    bool hasNext() const { return m_state && m_state->hasNext(); }
    int messageId() const;
    QString text() const;
    bool onceShow() const;
    bool isUpdate() const;
    QUrl picture() const;
    bool hasPicture() const { return !picture().isEmpty(); }
    KeyedListModel *inbox() { return &m_inbox; }

    // The dialog opens: the messages to show, from the first one.
    Q_INVOKABLE void open(int messageId);
    Q_INVOKABLE void setOnceShow(bool onceShow);
    Q_INVOKABLE void next();
    // Every closing of the dialog (button, back, a tap outside); once.
    Q_INVOKABLE void close();
    Q_INVOKABLE bool openDownload();
    // The inbox re-reads the account's list.
    Q_INVOKABLE void refresh() { emit changed(); }

signals:
    void changed();

private:
    void warnRefusedPicture() const;
    // The inbox follows every change, row by row.
    void refreshInbox();

    Session &m_session;
    std::unique_ptr<MessageDialogState> m_state;
    bool m_closed = false;
    KeyedListModel m_inbox;
};
