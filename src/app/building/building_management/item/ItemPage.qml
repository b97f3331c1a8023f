import QtQuick
import QtQuick.Controls
import Quorvel.building

// The items tab: a card per region (all floors) with its items' tiles; a tap
// opens the item edit dialog (name, region, log).
ScrollView {
    id: p
    property StructureEditorModel editor
    contentWidth: availableWidth
    clip: true

    Component {
        id: itemDialog
        ItemEditDialog {}
    }

    Column {
        x: Metrics.gap
        y: Metrics.gap
        width: p.availableWidth - 2 * Metrics.gap
        spacing: Metrics.gap
        Repeater {
            model: p.editor ? p.editor.regionCards : null
            StructureCard {
                id: card
                required property int regionId
                required property string name
                objectName: "itemCard_" + regionId
                width: parent.width
                title: name
                Repeater {
                    model: p.editor ? p.editor.itemsOf(card.regionId) : null
                    StructureItemView {
                        id: itemTile
                        buildingId: p.editor ? p.editor.buildingId : 0
                        width: p.editor ? Math.min(p.editor.tileWidth(true, p.width), card.width - 2 * Metrics.gap) : 0
                        onOpened: (itemId) => DialogHost.show(itemDialog, itemTile, {
                            editor: p.editor, itemId: itemId, name: p.editor.itemStartName(itemId),
                            regionId: p.editor.itemRegion(itemId), log: p.editor.itemLog(itemId),
                            keepsLog: p.editor.itemKeepsLog(itemId)})
                    }
                }
            }
        }
    }
}
