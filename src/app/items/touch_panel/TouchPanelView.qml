import QtQuick
import Quorvel.items
// The tile content of a wall touch panel: its picture alone (the panel's
// liveness shows in its dialog, not on the tile).
//   TouchPanelView { item: itemObject }
Item {
    id: root
    property ItemObject item

    objectName: "touchPanelView"

    Picture {
        objectName: "panelPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: "TouchPanel"
    }
}
