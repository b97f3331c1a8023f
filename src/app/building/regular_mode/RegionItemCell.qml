import QtQuick
import QtQuick.Controls
import Quorvel.building

// One full-size cell of the region dialog: the item's own tile (taps, long
// presses and scene marks are the tile's) with the item's name under it, or a
// group's tile, or a remote's. The name fades in half a second after the
// cell first shows, once the dialog has grown out of its tile. A delegate of
// RegionDialogModel.cells.
Item {
    id: cell
    required property string kind      // "item", "group" or "remote"
    required property var cellId
    required property int buildingId
    required property string name
    required property string picture
    required property int onState
    required property bool hasTile
    property bool nameShown: false
    property int revealDelay: 500
    readonly property real nameHeight: Metrics.fontBody + Metrics.spacing

    objectName: "regionCell_" + kind + "_" + cellId

    Timer {
        interval: cell.revealDelay
        running: true
        onTriggered: cell.nameShown = true
    }

    Loader {
        id: body
        width: parent.width
        height: cell.kind === "group" ? parent.height : parent.height - cell.nameHeight
        sourceComponent: cell.kind === "group" ? groupTile : cell.kind === "item" ? itemTile : remoteTile
    }
    Label {
        objectName: "regionCellName"
        // A tile without content of its own already shows the name.
        visible: {
            const tile = body.item as ItemMainView
            return cell.kind !== "group" && !(cell.kind === "item" && tile !== null && tile.showsName)
        }
        anchors.top: body.bottom
        width: parent.width
        height: cell.nameHeight
        text: cell.name
        color: Theme.textColor
        font.pixelSize: Metrics.fontBody
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Metrics.fontFitFloor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        opacity: cell.nameShown ? 1 : 0
        Behavior on opacity { enabled: cell.revealDelay > 0; NumberAnimation { duration: 300 } }
    }

    Component {
        id: itemTile
        ItemMainView {
            objectName: "regionItemTile"
            // The cell's name under it says it.
            namesItem: false
            item: ItemObjects.forItem(cell.buildingId, cell.cellId)
        }
    }
    Component {
        id: groupTile
        GroupView {
            buildingId: cell.buildingId
            groupId: cell.cellId
            name: cell.name
            thumbnail: false
        }
    }
    // A remote control's tile: its icon; a tap opens its key pad.
    Component {
        id: remoteTile
        RemoteTile {
            objectName: "regionRemoteTile"
            showName: false
            remote: ({id: String(cell.cellId), name: cell.name, picture: cell.picture, buildingId: cell.buildingId})
        }
    }
}
