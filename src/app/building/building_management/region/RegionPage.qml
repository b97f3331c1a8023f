import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.building

// The regions tab: a card per floor with its regions' tiles, each showing the
// floor plan with the region's marker. A tap opens the region dialog (name
// and place); the bin asks, then deletes the region on the server. A floor's
// add button asks a new region's name, makes it on the server and opens its
// dialog at once, so that it is placed.
ScrollView {
    id: p
    property StructureEditorModel editor
    contentWidth: availableWidth
    clip: true

    Component {
        id: regionDialog
        StructureRegionDialog {}
    }
    function openRegion(regionId, from) {
        return DialogHost.show(regionDialog, from, {
            editor: p.editor, regionId: regionId, name: p.editor.regionName(regionId),
            placed: p.editor.regionPlaced(regionId), placeX: p.editor.regionPlace(regionId).x,
            placeY: p.editor.regionPlace(regionId).y})
    }
    function addRegion(floorId, from) {
        const d = DialogHost.show(regionDialog, from, {editor: p.editor, regionId: 0, floorId: floorId})
        if (d)
            (d as StructureRegionDialog).added.connect(regionId => p.openRegion(regionId, p))
        return d
    }

    Component {
        id: deleteQuestion
        ConfirmationDialog {
            property int regionId
            property StructureEditorModel editor
            onResult: ok => {
                if (ok)
                    editor.deleteRegion(regionId)
            }
        }
    }

    Column {
        x: Metrics.gap
        y: Metrics.gap
        width: p.availableWidth - 2 * Metrics.gap
        spacing: Metrics.gap
        Repeater {
            model: p.editor ? p.editor.floors : null
            StructureCard {
                id: card
                required property int floorId
                required property string name
                required property string planSource
                required property real planWidth
                required property real planHeight
                objectName: "regionCard_" + floorId
                width: parent.width
                title: name
                headerControl: Button {
                    id: addButton
                    objectName: "addRegion_" + card.floorId
                    flat: true
                    enabled: p.editor !== null
                    text: Loc.s.structureAddRegion
                    font.pixelSize: Metrics.fontSmall
                    onClicked: p.addRegion(card.floorId, addButton)
                }
                Repeater {
                    model: p.editor ? p.editor.regionsOf(card.floorId) : null
                    StructureRegionView {
                        id: regionTile
                        editor: p.editor
                        planSource: card.planSource
                        planSize: Qt.size(card.planWidth, card.planHeight)
                        width: p.editor ? Math.min(p.editor.tileWidth(false, p.width), card.width - 2 * Metrics.gap) : 0
                        onOpened: (regionId) => p.openRegion(regionId, regionTile)
                        onDeleteAsked: (regionId) => DialogHost.show(deleteQuestion, regionTile, {
                            text: Loc.s.structureDeleteRegionQuestion, regionId: regionId, editor: p.editor})
                    }
                }
            }
        }
    }
}
