import QtQuick
import Quorvel

// The square cell of one item (or group, or remote) inside a region tile: the
// item's thumbnail in its reported state and its name. A tap is the item's
// own action (a light switches over); the cell shows the new state once the
// board reports it. A delegate of the region's cells (BuildingPageModel.cellsOf):
// a report changes only its own cell's row, so only this cell redraws.
Rectangle {
    id: cell
    property var pageModel
    required property string kind      // "item", "group" or "remote"
    required property var cellId
    required property int buildingId
    required property string name
    required property string picture
    required property int onState      // 1 on, 0 off, -1 none
    required property bool hasTile
    // False for a cell beyond what its region tile shows: it stays hidden
    // and makes neither its kind's tile nor its picture.
    property bool shown: true
    readonly property bool lit: onState === 1
    // The item as the shared tile frames see it, for kinds that draw a tile
    // of their own; the others show their picture here.
    readonly property ItemObject itemObject: shown && hasTile && kind === "item"
                                             ? ItemObjects.forItem(buildingId, cellId) : null
    readonly property bool ownTile: itemObject !== null

    objectName: "itemView_" + kind + "_" + cellId
    visible: shown
    radius: Metrics.radiusSmall
    color: lit ? Qt.alpha(Theme.on, 0.22) : Qt.alpha(Theme.scrim, 0.18)
    border.width: Metrics.hairline
    border.color: lit ? Theme.on : Qt.alpha(Theme.onSurface, 0.08)

    // Where the picture goes, one of two, and nothing in a hidden cell: the
    // kind's own tile for kinds that draw one, drawn at the picture's size (a
    // tile draws its picture at 0.8 of its box), or else the picture. A region
    // page draws many cells, so no cell carries the other one hidden.
    Loader {
        readonly property real pictureSide: parent.height * 0.42
        active: cell.shown
        anchors.horizontalCenter: parent.horizontalCenter
        width: height
        height: cell.ownTile ? pictureSide / 0.8 : pictureSide
        y: parent.height * 0.12 - (height - pictureSide) / 2
        sourceComponent: cell.ownTile ? ownTileContent : plainPicture
    }
    // The content itself, without a thumbnail frame around it: a cell is its
    // frame.
    Component {
        id: ownTileContent
        ItemTileContent {
            item: cell.itemObject
        }
    }
    // A plain Image: the Picture wrapper costs each cell more.
    Component {
        id: plainPicture
        Image {
            // From the cell, not from its own width: that is 0 until the
            // loader sizes it, and each change of sourceSize loads again.
            sourceSize: Qt.size(Math.ceil(cell.height * 0.84), Math.ceil(cell.height * 0.84))
            fillMode: Image.PreserveAspectFit
            source: Pictures.icon(cell.picture, cell.lit ? Theme.on : Theme.textColor)
        }
    }
    // Every cell's name, an own tile's too.
    Text {
        objectName: "itemName"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 2
        horizontalAlignment: Text.AlignHCenter
        text: cell.shown ? cell.name : ""
        color: Theme.textColor
        elide: Text.ElideRight
        font.pixelSize: Math.max(Metrics.fontCaption * 2 / 3, Math.min(Metrics.fontCaption, cell.height * 0.16))
    }
    MouseArea {
        objectName: "itemButton"
        anchors.fill: parent
        enabled: cell.kind === "item"
        onClicked: {
            if (cell.ownTile)
                cell.itemObject.click(cell)
            else
                cell.pageModel.tapItem(cell.cellId)
        }
        onPressAndHold: {
            if (cell.ownTile)
                cell.itemObject.longClick(cell)
            else
                cell.pageModel.longPressItem(cell.cellId)
        }
    }
}
