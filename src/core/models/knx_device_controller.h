#pragma once
// The session's notifier of board connection-mode changes. It holds no data:
// whenever a board of the session's account recomputes its mode (or reports
// another signal), boardsChanged tells every view showing a board status to
// rebuild (the building list, the building page, the music page, the devices
// dialog). A view connects with itself as the context, so a closed view
// hears nothing more.

#include <QObject>

class KnxDeviceController : public QObject
{
    Q_OBJECT
public:
    KnxDeviceController() = default;

    void notifyListeners() { emit boardsChanged(); }

signals:
    void boardsChanged();
};
