import QtQuick
import Quorvel.items
// The door's tile content: open while the board reports 2, closed otherwise.
//   DoorView { item: itemObject }
Item {
    id: root
    property DoorObject item
    readonly property bool open: item !== null && item.open

    objectName: "doorView"

    Picture {
        objectName: "doorPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: root.open ? "DoorOpen" : "DoorClose"
        color: root.open ? Theme.on : Theme.textColor
    }
}
