import QtQuick
import Quorvel

// Two switched-light tiles (one reported on, one off; the second marked as
// recorded) and their thumbnails, for the render check.
Item {
    width: 520
    height: 300
    LayoutMirroring.enabled: Loc.isRtl
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: Theme.buildingBackground }
    Row {
        objectName: "tileRow"
        x: 20
        y: 20
        spacing: 16
        ItemMainView { objectName: "tileOn"; width: 140; height: 140; item: ItemObjects.forItem(7, 12) }
        ItemMainView { objectName: "tileOff"; width: 140; height: 140; item: ItemObjects.forItem(7, 13) }
        ItemThumbnailView { objectName: "thumbOn"; width: 64; height: 64; item: ItemObjects.forItem(7, 12) }
    }
}
