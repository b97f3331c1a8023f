import QtQuick
import QtQuick.Controls
import Quorvel

// The tile of one region: a rounded, tinted button with the region's name and
// a grid of its groups, items and remotes, each in its live state. Without
// its title it marks the region on the floor plan. A tap opens the region.
Rectangle {
    id: tile
    property var pageModel
    property var region: ({})
    property bool showTitle: true
    // Bumped whenever an item of the region reports; the cells follow.
    property int revision: 0
    readonly property real gridMargin: showTitle ? 10 : 1
    readonly property real cellSide: Math.max(0, (width - 2 * gridMargin - 2 * 3) / 3)
    readonly property var cellList: {
        revision;
        return pageModel && pageModel.opened ? pageModel.cells(region.id) : [];
    }

    objectName: "regionView_" + region.id
    radius: 10
    color: region.fill
    border.width: 1
    border.color: region.border
    clip: true

    signal opened(var region)

    Connections {
        target: tile.pageModel
        function onRegionChanged(regionId) {
            if (regionId === tile.region.id)
                tile.revision++
        }
    }

    // Below the cells: a tap beside them opens the region.
    MouseArea {
        anchors.fill: parent
        onClicked: tile.opened(tile.region)
    }

    Column {
        anchors.fill: parent
        Item { width: 1; height: tile.showTitle ? 10 : 0 }
        Label {
            objectName: "regionTitle"
            visible: tile.showTitle
            width: parent.width - 20
            x: 10
            height: visible ? 28 : 0
            text: tile.region.name || ""
            color: Theme.textColor
            font.pixelSize: 20
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Item { width: 1; height: tile.showTitle ? 10 : 0 }
        // Three columns, left to right in every language.
        Grid {
            x: tile.gridMargin
            y: 0
            columns: 3
            spacing: 3
            topPadding: tile.showTitle ? 0 : tile.gridMargin
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            Repeater {
                model: tile.cellList.length
                ItemView {
                    width: tile.cellSide
                    height: tile.cellSide
                    pageModel: tile.pageModel
                    entry: tile.cellList[index] || ({})
                    LayoutMirroring.enabled: Loc.isRtl
                }
            }
        }
    }
}
