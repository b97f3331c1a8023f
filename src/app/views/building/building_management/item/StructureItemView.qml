import QtQuick
import QtQuick.Controls
import Quorvel

// An item tile of the editor. Named "itemTile_" + item id.
StructureTile {
    id: t
    required property int itemId
    signal opened(int itemId)

    objectName: "itemTile_" + itemId
    onClicked: opened(itemId)

    Picture {
        anchors.centerIn: parent
        name: "LampOn"
        size: Math.min(parent.width, parent.height)
        color: Theme.muted
    }
}
