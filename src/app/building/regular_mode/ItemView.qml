import QtQuick
import QtQuick.Controls
import Quorvel.building

// The square cell of one item (or group, or remote) inside a region tile: the
// item's thumbnail in its reported state and its name. A tap is the item's
// own action (a light switches over); the cell shows the new state once the
// board reports it. A delegate of the region's cells (BuildingPageModel.cellsOf):
// a report changes only its own cell's row, so only this cell redraws. The
// cell (RegionCell) draws its square and picture itself and makes a kind's
// tile only where the tile draws more than one picture.
// While a scene is recorded a cell is a thumbnail: an item with a step in the
// scene rocks and shows the state the scene sets, and carries no remove
// button (on the plan a cell is too small for one over its picture); the
// region dialog's tiles carry it. A remote's cell stays still.
// Reached by Tab in reading order; Enter or Space is a tap, with Shift the
// long press (the item's dialog): the cell's own, as are `marked` and
// `visualFocus`.
RegionCell {
    id: cell
    // Every cell's name, an own tile's too; above the content, which is made
    // after it.
    Text {
        id: nameText
        objectName: "itemName"
        z: 1
        // Only drawn: the tap is the cell's, and is not tested against it.
        enabled: false
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Metrics.gapTiny
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        text: cell.name
        color: Theme.textColor
        elide: Text.ElideRight
        font.pixelSize: cell.namePixelSize
    }
    // A cell too small for its name (on the floor plan) shows it whole while
    // the pointer rests on it; the region dialog shows it under a larger cell.
    // Made only for such a cell: the hover is not tested on every cell.
    Loader {
        objectName: "itemNameTipLoader"
        anchors.fill: parent
        active: nameText.truncated
        sourceComponent: Item {
            objectName: "itemNameTip"
            HoverHandler { id: pointer }
            ToolTip.visible: pointer.hovered
            ToolTip.text: cell.name
            ToolTip.delay: 600
        }
    }
}
