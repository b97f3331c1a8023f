import QtQuick
import QtQuick.Controls
import Quorvel

// The square cell of one item (or group, or remote) inside a region tile: the
// item's thumbnail in its reported state and its name. A tap is the item's
// own action (a light switches over); the cell shows the new state once the
// board reports it.
Rectangle {
    id: cell
    property var pageModel
    property var entry: ({})
    readonly property bool lit: entry.on === 1
    // The item as the shared tile frames see it; kinds with a tile of their
    // own draw it, the others show their picture here.
    readonly property ItemObject itemObject: entry.kind === "item"
                                             ? ItemObjects.forItem(entry.buildingId, entry.id) : null
    readonly property bool ownTile: itemObject !== null && itemObject.contentType.length > 0

    objectName: "itemView_" + entry.kind + "_" + entry.id
    radius: 6
    color: lit ? Qt.rgba(1, 0.76, 0.03, 0.22) : Qt.rgba(0, 0, 0, 0.18)
    border.width: 1
    border.color: lit ? "#ffc107" : Qt.rgba(1, 1, 1, 0.08)

    // Made only for kinds that draw a tile of their own.
    Loader {
        active: cell.ownTile
        anchors.fill: parent
        anchors.margins: 2
        sourceComponent: ItemThumbnailView {
            item: cell.itemObject
        }
    }
    Picture {
        visible: !cell.ownTile
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: parent.height * 0.12
        size: parent.height * 0.42
        name: cell.entry.picture || ""
        color: cell.lit ? "#ffc107" : Theme.textColor
    }
    Label {
        visible: !cell.ownTile
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 2
        horizontalAlignment: Text.AlignHCenter
        text: cell.entry.name || ""
        color: Theme.textColor
        elide: Text.ElideRight
        font.pixelSize: Math.max(8, Math.min(12, cell.height * 0.16))
    }
    MouseArea {
        objectName: "itemButton"
        anchors.fill: parent
        enabled: cell.entry.kind === "item"
        onClicked: {
            if (cell.ownTile)
                cell.itemObject.click(cell)
            else
                cell.pageModel.tapItem(cell.entry.id)
        }
        onPressAndHold: {
            if (cell.ownTile)
                cell.itemObject.longClick(cell)
            else
                cell.pageModel.longPressItem(cell.entry.id)
        }
    }
}
