import QtQuick
import QtQuick.Controls
import Quorvel.building

// An item tile of the editor: the item's own tile content as a passive
// picture (the tile's press is the editor's, never the item's), or a lamp for
// a kind without content. Named "itemTile_" + item id.
StructureTile {
    id: t
    required property int itemId
    required name
    property int buildingId: 0
    readonly property ItemObject item: buildingId > 0 ? ItemObjects.forItem(buildingId, itemId) : null
    readonly property bool hasThumbnail: item !== null && item.contentType.length > 0
    signal opened(int itemId)

    objectName: "itemTile_" + itemId
    onClicked: opened(itemId)

    ItemThumbnailView {
        objectName: "itemTileThumbnail"
        anchors.fill: parent
        visible: t.hasThumbnail
        enabled: false
        item: t.hasThumbnail ? t.item : null
    }
    Picture {
        anchors.centerIn: parent
        visible: !t.hasThumbnail
        name: "LampOn"
        size: Math.min(parent.width, parent.height)
        color: Theme.muted
    }
}
