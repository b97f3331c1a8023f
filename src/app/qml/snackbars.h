#pragma once
// The views' side of the snackbar: every message shown through the core's
// Snackbar (REST failures, sign-in steps, saves) arrives here as `shown` and
// the root view puts it at the bottom of the window. Created with the root
// view; from then on it is the process's presenter (the core still records
// each message, so tests that read Snackbar::instance().shown() keep working).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class Snackbars : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Snackbars *instance();
    static Snackbars *create(QQmlEngine *, QJSEngine *);

    // What a view may show itself (e.g. a failed link).
    Q_INVOKABLE void show(const QString &title, const QString &message);

signals:
    void shown(const QString &title, const QString &message);

private:
    Snackbars();
};
