import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Quorvel.building

// The tile of one region: a rounded, tinted button with the region's name and
// a grid of its groups, items and remotes, each in its live state. On the
// floor plan it marks the region with its name in a narrow band instead of
// the title. A tap on a cell is the cell's item's own; a tap on the name or
// beside the cells opens the region.
// The cells come from the region's list model, which changes only the row of
// an item that reported: the tile itself is not redrawn for it. A delegate of
// BuildingPageModel.regions / planRegions, whose rows give the region.
Rectangle {
    id: tile
    property var pageModel
    required property int regionId
    required property string regionName
    required property color fill
    required property color edge
    property bool showTitle: true
    readonly property real gridMargin: showTitle ? Metrics.gap : 1
    // Where the cells start: under the title, or under the plan's name band.
    readonly property real cellsTop: showTitle ? Metrics.regionTitleBand : bandHeight + gridMargin
    // On the plan the tile is square and its cells would cover it whole, so
    // that a tap anywhere would be an item's: the band keeps a place that
    // opens the region, and the cells shrink so that three rows still fit.
    readonly property real bandHeight: showTitle ? 0 : Metrics.fontCaption + Metrics.gapNarrow
    readonly property real cellSide: Math.max(0, (Math.min(width - 2 * gridMargin,
                                                           showTitle ? width : height - cellsTop - gridMargin)
                                                  - 2 * 3) / 3)
    // Only whole cells show: as many rows as fit under the title (the region
    // dialog shows the rest).
    readonly property int capacity: cellSide > 0
        ? 3 * Math.max(0, Math.floor((height - cellsTop - gridMargin + 3) / (cellSide + 3) + 1e-6))
        : 0
    // What the region dialog is opened with.
    readonly property var region: ({ id: regionId, name: regionName, border: edge })

    objectName: "regionView_" + regionId
    radius: Metrics.radiusMedium
    color: fill
    border.width: Metrics.hairline
    border.color: edge
    clip: true

    signal opened(var region)

    // Below the cells: a tap on the title or the band, or beside the cells,
    // opens the region.
    MouseArea {
        anchors.fill: parent
        onClicked: tile.opened(tile.region)
    }
    // Enter or Space on a group's or a remote's cell, which leaves them to
    // the tile as it leaves taps, opens the region as a tap there does.
    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            tile.opened(tile.region)
            event.accepted = true
        }
    }

    // The rocking of a cell's tile while its item has a step in the scene
    // being recorded, made by the cells (one component for all of them): one
    // cycle of 500 ms from 0 to 1, repeated, restarting from 0; the tile rocks
    // and jerks back upright every cycle.
    Component {
        id: cellRock
        NumberAnimation {
            required property RegionCell cell
            target: cell
            property: "progress"
            from: 0
            to: 1
            duration: DialogRules.shakePeriod()
            loops: Animation.Infinite
            running: true
        }
    }

    // The title 10 from the top, 28 high and fitted to the width, and the
    // cells 10 below it; on the plan the band instead: the name small and
    // cut short, the cells under it. One label for either, placed directly:
    // a column with spacers, or a loader for each, cost every tile more
    // items and a pass. The template label: the style's adds only a colour,
    // set here. Only drawn: disabled, a tap is not tested against it.
    T.Label {
        objectName: tile.showTitle ? "regionTitle" : "regionBandName"
        enabled: false
        x: tile.showTitle ? Metrics.gap : Metrics.gapSmall
        y: tile.showTitle ? Metrics.gap : 0
        width: tile.width - 2 * x
        height: tile.showTitle ? Metrics.swatch : tile.bandHeight
        text: tile.regionName
        color: Theme.textColor
        font.pixelSize: tile.showTitle ? Metrics.fontTitle : Metrics.fontCaption
        fontSizeMode: tile.showTitle ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: Metrics.fontFitFloor
        elide: tile.showTitle ? Text.ElideNone : Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    // Three columns, left to right in every language, centred. Directly in
    // the tile: every item between the window and a cell lengthens what a
    // tap maps through for each item it is tested against. Each cell stands
    // where its index puts it rather than where a Grid would, so that the
    // cells' order among their siblings, which Tab follows, can be the
    // reader's: in a right-to-left language each row from its right end.
    Item {
        id: cells
        readonly property real pitch: tile.cellSide + Metrics.gapThin
        readonly property bool rightToLeft: Loc.isRtl
        x: (tile.width - 3 * tile.cellSide - 2 * Metrics.gapThin) / 2
        y: tile.cellsTop
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        function order() {
            const count = cellRepeater.count
            let previous = null
            for (let row = 0; row < count; row += 3) {
                for (let k = 0; k < 3; ++k) {
                    const index = rightToLeft ? Math.min(row + 2, count - 1) - k : row + k
                    const cell = index >= row ? cellRepeater.itemAt(index) : null
                    if (!cell)
                        continue
                    if (previous)
                        cell.tabAfter(previous)
                    previous = cell
                }
            }
        }
        onRightToLeftChanged: order()
        Repeater {
            id: cellRepeater
            objectName: "regionCells"
            model: tile.pageModel && tile.regionId >= 0 ? tile.pageModel.cellsOf(tile.regionId) : null
            // In the model's order, a row's cells would be reached left first.
            onItemAdded: if (cells.rightToLeft) cells.order()
            ItemView {
                required property int index
                rockMaker: cellRock
                shown: index < tile.capacity
                x: (index % 3) * cells.pitch
                y: Math.floor(index / 3) * cells.pitch
                width: tile.cellSide
                height: tile.cellSide
                pageModel: tile.pageModel
                LayoutMirroring.enabled: Loc.isRtl
            }
        }
    }
}
