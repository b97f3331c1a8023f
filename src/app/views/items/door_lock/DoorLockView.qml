import QtQuick
import Quorvel

// The door lock's tile content: open while the lock is reported open (the
// item closes it again 5 s after the report), locked otherwise.
//   DoorLockView { item: itemObject }
Item {
    id: root
    property ItemObject item
    // The state is read once: each read builds it anew in C++.
    readonly property bool open: { const s = item !== null ? item.state : undefined; return s !== undefined && s.open }

    objectName: "doorLockView"

    Picture {
        objectName: "doorLockPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: root.open ? "DoorLockOpen" : "DoorLock"
        color: root.open ? Theme.on : Theme.textColor
    }
}
