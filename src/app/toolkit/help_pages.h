#pragma once
// The help buttons for the views:
//   HelpPages.showHelp("dashboard", function(entries) { dialog.entries = entries; dialog.open() })
// One page opens in the browser at once; several are handed to the callback
// ([{uuid, title}]) for the help list dialog, which calls
//   HelpPages.openHelpPage(uuid, tag)

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class HelpManager;
class Session;

class HelpPages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static HelpPages *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void showHelp(const QString &tag, const QJSValue &onList);
    Q_INVOKABLE bool openHelpPage(const QString &uuid, const QString &tag);

private:
    explicit HelpPages(Session &session) : m_session(session) {}
    // On the session's settings and desktop as they are at the call.
    HelpManager help() const;

    Session &m_session;
};
