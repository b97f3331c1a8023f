import QtQuick
import Quorvel.items
// The stair light's tile content: the stairs lit while the board reports any
// state other than 0. Used inside ItemMainView / ItemThumbnailView and as the
// stair dialog's lamp.
//   StairView { item: itemObject }
Item {
    id: root
    property ItemObject item
    readonly property bool on: item !== null && item.on

    objectName: "stairView"

    Picture {
        objectName: "stairPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: KindViews.picture("STAIR", root.on)
        color: root.on ? Theme.on : Theme.textColor
    }
}
