#pragma once
// `Statics.appVersion` ("9.6.8") and `Statics.serverVersion` for the views.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class QmlStatics : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Statics)
    QML_SINGLETON

    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString serverVersion READ serverVersion NOTIFY serverVersionChanged)

public:
    static QmlStatics *instance();
    static QmlStatics *create(QQmlEngine *, QJSEngine *);

    QString appVersion() const;
    QString serverVersion() const;
    // The update check calls this after it stored a new server version.
    void notifyServerVersion() { emit serverVersionChanged(); }

signals:
    void serverVersionChanged();

private:
    QmlStatics() = default;
};
