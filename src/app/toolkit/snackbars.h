#pragma once
// The views' side of the snackbar: every message shown through the session's
// Snackbar (REST failures, sign-in steps, saves) arrives here as `shown` and
// the root view puts it at the bottom of the window, above every dialog.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class Session;

class Snackbars : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // One per engine, on the session the views show.
    static Snackbars *create(QQmlEngine *, QJSEngine *);

    // What a view may show itself (e.g. a failed link).
    Q_INVOKABLE void show(const QString &title, const QString &message);

signals:
    // displayMs 0: the usual time.
    void shown(const QString &title, const QString &message, int displayMs);
    // The message just shown asks the user to wait: it stays until `ended`
    // with the same token (a newer message replaces it as usual).
    void waiting(int token);
    void ended(int token);

private:
    explicit Snackbars(Session &session);

    Session &m_session;
};
