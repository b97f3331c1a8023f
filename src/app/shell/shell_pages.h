#pragma once
// What the start pages ask of the client beyond texts and colours:
//   ShellPages.signIn(Router.arguments)   // the splash page's sign-in
//   ShellPages.openDownloadPage()         // the update page's two links
//   ShellPages.openWebApplication()
//   ShellPages.chooseLanguage("en")       // stores "locale" and switches the views

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class Session;

class ShellPages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // One per engine, on the session the views show.
    static ShellPages *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void signIn(const QVariantMap &routeArguments);
    // False when the browser could not be opened; the page stays as it is.
    Q_INVOKABLE bool openDownloadPage();
    Q_INVOKABLE bool openWebApplication();
    // Stores the language code under "locale" and switches every view to it.
    // False (nothing stored) for a code without texts.
    Q_INVOKABLE bool chooseLanguage(const QString &code);

private:
    explicit ShellPages(Session &session) : m_session(session) {}

    Session &m_session;
};
