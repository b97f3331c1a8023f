import QtQuick
import QtQuick.Controls
import Quorvel.building

// A floor tile: its plan and its name. Named "floorTile_" + floor id.
StructureTile {
    id: t
    required property int floorId
    required name
    required property string planSource
    required property real planWidth
    required property real planHeight
    property StructureEditorModel editor
    signal opened(int floorId)

    objectName: "floorTile_" + floorId
    onClicked: opened(floorId)

    FloorPlanView {
        anchors.fill: parent
        editor: t.editor
        source: t.planSource
        planSize: Qt.size(t.planWidth, t.planHeight)
    }
}
