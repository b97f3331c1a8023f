import QtQuick
import Quorvel.items
// The tile content of a fire detector: one fixed picture, whatever the board
// reports; a tap only redraws the tile.
//   FireDetectorView { item: itemObject }
Item {
    id: root
    property ItemObject item

    objectName: "fireDetectorView"

    Picture {
        objectName: "panelPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: "FireDetector"
    }
}
