#pragma once
// The ticket conversation page's controller for the views (the process's one
// TicketConversationPageController):
//   TicketPage.openFor(buildingId)   // the building page calls it, then shows the page
//   TicketPage.entries               // bottom first: [{kind: "bubble"|"badge", text, time, own,
//                                    //   name, files: [{id, conversationId, title, downloading}]}]
//   TicketPage.answerText = "...";  TicketPage.send()
//   TicketPage.pickFiles(urls);  TicketPage.download(conversationId, fileId)

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class TicketPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString buildingName READ buildingName NOTIFY changed)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    Q_PROPERTY(bool showsConversation READ showsConversation NOTIFY changed)
    Q_PROPERTY(bool noTicketYet READ noTicketYet NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(QString answerText READ answerText WRITE setAnswerText NOTIFY changed)
    Q_PROPERTY(QStringList pickedFiles READ pickedFiles NOTIFY changed)

public:
    static TicketPage *create(QQmlEngine *, QJSEngine *);

    QString buildingName() const;
    QVariantList entries() const;
    bool showsConversation() const;
    bool noTicketYet() const;
    bool loading() const;
    bool sending() const;
    QString answerText() const;
    void setAnswerText(const QString &text);
    QStringList pickedFiles() const;

    // False when the signed-in user has no such building.
    Q_INVOKABLE bool openFor(int buildingId);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadOlder();
    Q_INVOKABLE void download(qint64 conversationId, qint64 fileId);
    // Local files as URLs or paths.
    Q_INVOKABLE void pickFiles(const QVariantList &files);
    Q_INVOKABLE void removePickedFile(int index);
    Q_INVOKABLE void send();
    // A web link of a message, through the client's one link opener.
    Q_INVOKABLE bool openLink(const QString &url);

signals:
    void changed();
    void refreshStarted();
    void pickedFilesAdded();

private:
    TicketPage();
};
