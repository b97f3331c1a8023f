import QtQuick
import QtQuick.Controls
import Quorvel.items
// A transmitter's send progress in a 20 x 20 box: nothing while idle, a
// spinning ring while sending, a check once acknowledged, a warning mark when
// the board did not answer.
//   RemoteProgress { transmitter: itemObject }
Item {
    id: root
    property ItemObject transmitter
    // Read again at every redraw of the transmitter (the revision is used, not
    // merely read: a read whose value is dropped may be compiled away).
    readonly property int progress: transmitter && transmitter.revision >= 0 ? Remotes.progress(transmitter) : 0

    objectName: "remoteProgress"
    implicitWidth: Metrics.iconTiny
    implicitHeight: Metrics.iconTiny

    BusyIndicator {
        objectName: "remoteProgressSending"
        anchors.fill: parent
        running: root.progress === 1
        visible: running
    }
    Picture {
        objectName: "remoteProgressDone"
        anchors.centerIn: parent
        visible: root.progress === 2
        size: Metrics.iconTiny
        name: "Checked"
        color: Theme.success
    }
    Picture {
        objectName: "remoteProgressFailed"
        anchors.centerIn: parent
        visible: root.progress !== 0 && root.progress !== 1 && root.progress !== 2
        size: Metrics.iconTiny
        name: "Cancel"
        color: Theme.warning
    }
}
