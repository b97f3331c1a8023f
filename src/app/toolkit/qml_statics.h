#pragma once
// `Statics.appVersion` ("9.6.8") and `Statics.serverVersion` for the views.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class Session;

class QmlStatics : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Statics)
    QML_SINGLETON

    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString serverVersion READ serverVersion NOTIFY serverVersionChanged)

public:
    // One per engine, on the session the views show.
    static QmlStatics *create(QQmlEngine *, QJSEngine *);

    QString appVersion() const;
    QString serverVersion() const;
    // The update check calls this after it stored a new server version.
    void notifyServerVersion() { emit serverVersionChanged(); }

signals:
    void serverVersionChanged();

private:
    explicit QmlStatics(Session &session) : m_session(session) {}

    Session &m_session;
};
