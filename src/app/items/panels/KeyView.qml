import QtQuick
import Quorvel.items
// The tile content of a wall key: one fixed picture, whatever the board
// reports; a tap only redraws the tile.
//   KeyView { item: itemObject }
Item {
    id: root
    property ItemObject item

    objectName: "keyView"

    Picture {
        objectName: "panelPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: "Key"
    }
}
