#pragma once
// The ticket conversation page's controller for the views (the session's
// TicketConversationPageController):
//   TicketPage.openFor(buildingId)   // the building page calls it, then shows the page
//   TicketPage.entries               // a list model, bottom first; roles: kind ("bubble"|"badge"),
//                                    //   text, time, own, name, files [{id, conversationId, title,
//                                    //   downloading}]; a notify changes only the rows that changed
//   TicketPage.answerText = "...";  TicketPage.send()
//   TicketPage.pickFiles(urls);  TicketPage.download(conversationId, fileId)

#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class Session;
class TicketConversationPageController;

class TicketPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString buildingName READ buildingName NOTIFY changed)
    Q_PROPERTY(KeyedListModel *entries READ entries CONSTANT)
    Q_PROPERTY(bool showsConversation READ showsConversation NOTIFY changed)
    Q_PROPERTY(bool noTicketYet READ noTicketYet NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(QString answerText READ answerText WRITE setAnswerText NOTIFY changed)
    Q_PROPERTY(QStringList pickedFiles READ pickedFiles NOTIFY changed)

public:
    static TicketPage *create(QQmlEngine *, QJSEngine *);

    QString buildingName() const;
    KeyedListModel *entries() const;
    bool showsConversation() const;
    bool noTicketYet() const;
    bool loading() const;
    bool sending() const;
    QString answerText() const;
    void setAnswerText(const QString &text);
    QStringList pickedFiles() const;

    // False when the signed-in user has no such building.
    Q_INVOKABLE bool openFor(int buildingId);
    // The same for the session's page before its view is made (the building
    // page readies it so).
    static bool openIn(Session &session, int buildingId);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadOlder();
    Q_INVOKABLE void download(qint64 conversationId, qint64 fileId);
    // Local files as URLs or paths.
    Q_INVOKABLE void pickFiles(const QVariantList &files);
    Q_INVOKABLE void removePickedFile(int index);
    Q_INVOKABLE void send();
    // A link of a message, through the conversation's link rules (as MessageLinks.open).
    Q_INVOKABLE bool openLink(const QString &url);

signals:
    void changed();
    void refreshStarted();
    void pickedFilesAdded();

private:
    explicit TicketPage(Session &session);
    TicketConversationPageController &ctl() const { return m_controller; }

    Session &m_session;
    TicketConversationPageController &m_controller;
};
