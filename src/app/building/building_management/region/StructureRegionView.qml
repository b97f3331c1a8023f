import QtQuick
import QtQuick.Controls
import Quorvel.building

// A region tile of the editor: its floor's plan with the region's marker, its
// name and a bin. Named "regionTile_" + region id.
StructureTile {
    id: t
    required property int regionId
    required name
    required property bool placed
    required property real regionX
    required property real regionY
    property StructureEditorModel editor
    property string planSource
    property size planSize
    signal opened(int regionId)
    signal deleteAsked(int regionId)

    objectName: "regionTile_" + regionId
    onClicked: opened(regionId)
    trailing: ToolButton {
        objectName: "regionDelete_" + t.regionId
        width: Metrics.dialogButton
        height: Metrics.lineRow
        contentItem: Picture {
            name: "Delete"
            size: Metrics.iconBox
            color: Theme.danger
        }
        onClicked: t.deleteAsked(t.regionId)
    }

    FloorPlanView {
        anchors.fill: parent
        editor: t.editor
        source: t.planSource
        planSize: t.planSize
        placed: t.placed
        placeX: t.regionX
        placeY: t.regionY
    }
}
