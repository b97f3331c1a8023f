import QtQuick
import Quorvel.items
// The door lock's tile content: open while the lock is reported open (the
// item closes it again 5 s after the report), locked otherwise.
//   DoorLockView { item: itemObject }
Item {
    id: root
    property DoorLockObject item
    readonly property bool open: item !== null && item.open

    objectName: "doorLockView"

    Picture {
        objectName: "doorLockPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: root.open ? "DoorLockOpen" : "DoorLock"
        color: root.open ? Theme.on : Theme.textColor
    }
}
