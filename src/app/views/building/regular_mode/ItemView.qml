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
    // page draws many cells, so no cell carries the other one hidden, and the
    // content is made straight into the cell: a loader and a tile frame
    // around it cost each cell more than the content itself.
    property Item content: null
    property bool contentIsTile: false
    // The item the tile was made for.
    property QtObject contentFor: null
    // While the item has a step in the scene being recorded its tile rocks
    // (as in the tile frames): the animation is made only then.
    readonly property bool rocking: contentIsTile && itemObject !== null && itemObject.hasScenarioCommand
    property real progress: 0
    property QtObject rocker: null
    // What makes the picture and the rocking, one of each for all the cells
    // of a region (given by the region's tile): a component in each cell
    // would cost each cell two objects.
    property Component pictureMaker
    property Component rockMaker
    // Nothing is made before the cell completed: its bindings (whether it is
    // shown, its item) settle first.
    property bool completed: false

    // Reads the item itself, not ownTile: in the handlers below that has not
    // followed the item yet.
    function makeContent() {
        const tileItem = itemObject
        if (content !== null && (!shown || contentIsTile !== (tileItem !== null)
                                 || (contentIsTile && contentFor !== tileItem))) {
            // Out of the tree at once; the object itself goes later.
            content.parent = null
            content.destroy()
            content = null
            contentIsTile = false
            contentFor = null
        }
        if (content !== null || !shown || !completed)
            return
        let made = null
        if (tileItem !== null) {
            // The kind's tile from the kind table, compiled once per engine.
            // Made in its place: a picture made at size 0 and sized after
            // would be drawn twice.
            const tile = KindViews.tile(tileItem.kind)
            if (tile) {
                const box = contentBox(true)
                made = tile.createObject(cell, {item: tileItem, x: box.x, y: box.y,
                                                width: box.width, height: box.height})
            }
        }
        contentIsTile = made !== null
        contentFor = made !== null ? tileItem : null
        content = made !== null ? made : pictureMaker.createObject(cell, {cell: cell})
        placeContent()
        rock()
    }
    // The place of the content in the cell: centred across it as a centring
    // anchor would (on a whole pixel, the pictures' edges as sharp), at 0.12
    // of its height.
    function contentBox(tile) {
        const pictureSide = height * 0.42
        const side = tile ? pictureSide / 0.8 : pictureSide
        return Qt.rect(anchorCentre(width) - anchorCentre(side), height * 0.12 - (side - pictureSide) / 2,
                       side, side)
    }
    function anchorCentre(extent) {
        return Math.trunc(extent) % 2 ? (extent + 1) / 2 : extent / 2
    }
    function placeContent() {
        if (content === null)
            return
        const box = contentBox(contentIsTile)
        content.x = box.x
        content.y = box.y
        content.width = box.width
        content.height = box.height
    }
    function rock() {
        if (rocking && rocker === null) {
            rocker = rockMaker.createObject(cell, {cell: cell})
        } else if (!rocking && rocker !== null) {
            rocker.destroy()
            rocker = null
            progress = 0
            // Upright whatever the cycle's last step left.
            if (content !== null)
                content.rotation = 0
        }
    }
    // A cell of a kind with a tile follows its item (which follows `shown`),
    // so that it makes no picture on the way.
    onShownChanged: if (!shown || !hasTile || kind !== "item") makeContent()
    onItemObjectChanged: makeContent()
    onWidthChanged: placeContent()
    onHeightChanged: placeContent()
    onRockingChanged: rock()
    // Radians to degrees; 0 while still.
    onProgressChanged: if (contentIsTile && content !== null)
        content.rotation = rocking ? DialogRules.shakeAngle(progress) * 180 / Math.PI : 0
    Component.onCompleted: {
        completed = true
        makeContent()
    }

    // Every cell's name, an own tile's too.
    Text {
        objectName: "itemName"
        z: 1 // above the content, which is made after it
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
        z: 1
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
