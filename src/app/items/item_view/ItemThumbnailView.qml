import QtQuick
import Quorvel.items
// The passive picture of an item: its tile content, rocking like the tile
// while the item has a step in the scene being recorded. No button, no taps:
// the view that lists thumbnails wraps them in its own button.
//
//   ItemThumbnailView { item: itemObject; width: 64; height: 64 }
Item {
    id: thumb
    property ItemObject item
    property Component view

    objectName: "itemThumbnailView"
    implicitWidth: Metrics.thumbnail
    implicitHeight: Metrics.thumbnail

    ItemTileContent {
        anchors.fill: parent
        item: thumb.item
        view: thumb.view
    }
}
