#pragma once
// Shows the music boards' Bluetooth pairing requests over its window: while
// it exists it holds the presenter claim of the requests (the newest one
// made holds it; its destruction gives the claim back), and each request it
// gets opens a BluetoothRequestDialog.
// The root window has one:
//
//   BluetoothRequestPresenter {}

#include "services/managers/bluetooth_requests.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The request as the dialog sees it (typed, never made in QML).
struct BluetoothKeyRequestForeign
{
    Q_GADGET
    QML_FOREIGN(BluetoothKeyRequest)
    QML_NAMED_ELEMENT(BluetoothKeyRequest)
    QML_UNCREATABLE("made by the board router")
};

class ViewParts;

class BluetoothRequestPresenter : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit BluetoothRequestPresenter(QQuickItem *parent = nullptr);

signals:
    // A request's dialog has opened (null when it could not).
    void shown(QObject *dialog);

protected:
    void componentComplete() override;

private:
    void show(BluetoothKeyRequest *request);

    ViewParts &m_views; // those of the session the window shows
};
