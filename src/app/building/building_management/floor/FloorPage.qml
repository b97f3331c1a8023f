import QtQuick
import QtQuick.Controls
import Quorvel.building

// The floors tab: one card of floor tiles, each with its plan; a tap opens
// the floor edit dialog.
ScrollView {
    id: p
    property StructureEditorModel editor
    contentWidth: availableWidth
    clip: true

    Component {
        id: floorDialog
        FloorEditDialog {}
    }

    StructureCard {
        objectName: "structureFloorCard"
        x: Metrics.gap
        y: Metrics.gap
        width: p.availableWidth - 2 * Metrics.gap
        title: Loc.s.structureFloors
        Repeater {
            model: p.editor ? p.editor.floors : null
            FloorView {
                id: floorTile
                editor: p.editor
                width: p.editor ? Math.min(p.editor.tileWidth(false, p.width), p.availableWidth - 4 * Metrics.gap) : 0
                onOpened: (floorId) => DialogHost.show(floorDialog, floorTile, {editor: p.editor, floorId: floorId,
                                                                          name: p.editor.floorName(floorId)})
            }
        }
    }
}
