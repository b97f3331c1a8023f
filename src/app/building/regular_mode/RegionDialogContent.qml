import QtQuick
import Quorvel.building

// The grid of the region dialog: every group, item and remote of the region at
// full size, 5 columns on a screen wider than high and 3 otherwise, cells
// 0.8 as wide as high, laid out left to right in every language and scrolled
// when they do not fit.
//   RegionDialogContent { model: regionDialogModel; anchors.fill: parent }
Flickable {
    id: content
    property RegionDialogModel model
    property int revealDelay: 500
    readonly property int columns: DialogRules.isLandscape(Qt.size(Window.width, Window.height)) ? 5 : 3
    readonly property real cellWidth: Math.max(0, (width - (columns - 1) * Metrics.gap) / columns)
    readonly property real cellHeight: cellWidth / 0.8

    objectName: "regionDialogGrid"
    contentWidth: width
    contentHeight: grid.height
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Grid {
        id: grid
        columns: content.columns
        spacing: Metrics.gap
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        Repeater {
            model: content.model ? content.model.cells : null
            RegionItemCell {
                revealDelay: content.revealDelay
                width: content.cellWidth
                height: content.cellHeight
                LayoutMirroring.enabled: Loc.isRtl
                LayoutMirroring.childrenInherit: true
            }
        }
    }
}
