import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// Renames a floor on the server; the floor changes once the server says "ok".
// The dialog closes then; a refused or failed save keeps it open with the
// name typed. Persian in every language.
//   Component { id: floorDialog; FloorEditDialog {} }
//   DialogHost.show(floorDialog, anItem, {editor: anEditor, floorId: 101, name: "Ground"})
BaseDialogStructure {
    id: d
    property StructureEditorModel editor
    property int floorId
    property string name
    property bool busy: false
    property bool showErrors: false

    objectName: "floorEditDialog"
    title: Loc.s.structureEditFloor
    sizeRow: DialogSizes.StructureFloor

    Connections {
        target: d.editor
        function onFinished(kind, id, result) {
            if (kind !== "floor" || id !== d.floorId)
                return
            d.busy = false
            if (result === "saved")
                d.close()
        }
    }

    function save() {
        showErrors = true
        if (busy || field.text.length === 0 || !editor)
            return
        busy = true
        editor.renameFloor(floorId, field.text)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.gapSmall
        TextField {
            id: field
            objectName: "floorNameField"
            Layout.fillWidth: true
            placeholderText: Loc.s.structureFloorName
            Component.onCompleted: text = d.name
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }
        Label {
            objectName: "floorNameError"
            visible: d.showErrors && field.text.length === 0
            text: Loc.s.structureFloorNameEmpty
            color: Theme.danger
            font.pixelSize: Metrics.fontSmall
        }
        Item { Layout.fillHeight: true }
        DialogStyledButton {
            objectName: "floorSave"
            Layout.alignment: Qt.AlignHCenter
            visible: !d.busy
            text: Loc.s.structureSaveFloor
            onClicked: d.save()
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: d.busy
            running: d.busy
        }
    }
}
