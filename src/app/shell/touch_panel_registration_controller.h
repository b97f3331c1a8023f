#pragma once
// The registration page of a wall panel: this installation's identity and
// the link of its QR code. While one controller lives the board's
// registration commands are answered; they are dropped otherwise.
//
//   TouchPanelRegistrationController { id: reg }
//   reg.uid, reg.deviceType, reg.version, reg.qrLink   ("" uid: no serial yet)
//   reg.pairingCode: the one-time code the administrator types, grouped by
//   four digits ("" once the administrator's answer opened under it)

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TouchPanelManager;

class TouchPanelRegistrationController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString uid READ uid NOTIFY changed)
    Q_PROPERTY(QString deviceType READ deviceType CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString qrLink READ qrLink NOTIFY changed)
    Q_PROPERTY(QString qrCode READ qrCode NOTIFY changed)
    Q_PROPERTY(QString pairingCode READ pairingCode NOTIFY changed)
public:
    explicit TouchPanelRegistrationController(QObject *parent = nullptr);
    ~TouchPanelRegistrationController() override;

    QString uid() const;
    QString deviceType() const;
    QString version() const { return QStringLiteral("1"); }
    QString qrLink() const;
    QString qrCode() const;
    QString pairingCode() const;

signals:
    void changed();

private:
    TouchPanelManager &m_panels;
};
