import QtQuick
import QtQuick.Controls
import Quorvel.items
// The kind's content of a tile, rocking while the item has a step in the scene
// being recorded. Shared by ItemMainView, ItemThumbnailView and the region
// tile's cells (a cell is the frame around it).
//   ItemTileContent { item: itemObject; anchors.fill: parent }
// The content is the kind's tile from the kind table (KindViews.tile, e.g.
// SwlView) made once per item, or `view` when given (a Component whose root
// has an `item` property).
// A kind without content shows its name.
Item {
    id: root
    property ItemObject item
    property Component view
    // Controller value 0..1 of the current rocking cycle.
    property real progress: 0
    readonly property bool rocking: item !== null && item.hasScenarioCommand
    property Item content: null
    // The kind drew its content; without, this shows the item's name.
    readonly property bool hasContent: content !== null
    // Set by build() only, so that no label is made for the moment between
    // the item's arrival and its content's.
    property bool showsName: false
    // What `content` was made for: `item` is first bound and then the tile
    // completes, and the second build() must not make the content again.
    property ItemObject builtItem: null
    property Component builtView: null

    objectName: "itemTileContent"

    function build() {
        if (builtItem === item && builtView === view && (content !== null || showsName))
            return
        builtItem = item
        builtView = view
        if (content) {
            // Out of the tree at once; the object itself goes later.
            content.parent = null
            content.destroy()
            content = null
        }
        showsName = false
        if (!item)
            return
        var made = null
        if (view) {
            made = view.createObject(holder, {item: item})
        } else {
            // The kind's tile from the kind table, compiled once per engine.
            var tile = KindViews.tileOf(item)
            if (tile)
                made = tile.createObject(holder, {item: item})
        }
        if (made)
            (made as Item).anchors.fill = holder
        content = made
        showsName = made === null
    }

    onItemChanged: build()
    onViewChanged: build()
    Component.onCompleted: build()

    Item {
        id: holder
        objectName: "tileRotation"
        anchors.fill: parent
        // Radians to degrees; 0 while still.
        rotation: root.rocking ? DialogRules.shakeAngle(root.progress) * 180 / Math.PI : 0
        transformOrigin: Item.Center
    }

    // Made only for a kind without content (its name) or while the tile
    // rocks: a region draws many tiles of kinds with content that stand
    // still, and an unshown label or an idle animation still cost each one.
    Loader {
        active: root.showsName || root.rocking
        anchors.fill: parent
        sourceComponent: Item {
            Label {
                objectName: "tileContentName"
                visible: root.showsName
                anchors.fill: parent
                // A kind without content rocks its name instead.
                rotation: holder.rotation
                text: root.showsName && root.item ? root.item.name : ""
                color: Theme.textColor
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: Metrics.fontFitFloor
                font.pixelSize: Metrics.fontBody
            }
            // One cycle of 500 ms from 0 to 1, repeated, restarting from 0:
            // the tile rocks and jerks back upright every cycle.
            NumberAnimation {
                target: root
                property: "progress"
                from: 0
                to: 1
                duration: DialogRules.shakePeriod()
                loops: Animation.Infinite
                running: root.rocking
                onRunningChanged: if (!running) root.progress = 0
            }
        }
    }
    // Stopped, it stands at 0 (the animation may be gone with its loader).
    onRockingChanged: if (!rocking) progress = 0
}
