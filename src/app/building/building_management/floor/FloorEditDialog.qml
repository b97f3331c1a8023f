import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.building

// Renames a floor on the server and, when a plan picture was picked, gives
// the floor that plan in the same request; the floor changes once the server
// says "ok". The dialog closes then; a refused or failed save keeps it open
// with the name typed and the plan picked. Persian in every language.
//   Component { id: floorDialog; FloorEditDialog {} }
//   DialogHost.show(floorDialog, anItem, {editor: anEditor, floorId: 101, name: "Ground"})
BaseDialogStructure {
    id: d
    property StructureEditorModel editor
    property int floorId
    property string name
    property bool busy: false
    property bool showErrors: false
    // The picked plan (a file URL; empty: the plan stays) and why it cannot
    // be sent ("" when it can).
    property url planFile
    property bool planPicked: false
    property string planFileName: ""
    property string planProblem: ""
    readonly property PlanFilePicker picker: planPicker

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
        if (busy || field.text.length === 0 || !editor || planProblem.length > 0)
            return
        busy = true
        editor.saveFloorPlan(floorId, field.text, planFile)
    }

    function planText() {
        switch (planProblem) {
        case "tooLarge": return Loc.s.structurePlanTooLarge
        case "notPicture": return Loc.s.structurePlanNotPicture
        case "missing": return Loc.s.structurePlanMissing
        }
        return Loc.s.structurePlanPicked + planFileName
    }

    PlanFilePicker {
        id: planPicker
        onPicked: (file) => {
            const path = String(file)
            d.planFile = file
            d.planPicked = true
            d.planFileName = decodeURIComponent(path.substring(path.lastIndexOf("/") + 1))
            d.planProblem = d.editor ? d.editor.planProblem(file) : "missing"
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.gapSmall
        ReadingField {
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
        RowLayout {
            Layout.fillWidth: true
            spacing: Metrics.gapSmall
            DialogStyledButton {
                objectName: "floorPickPlan"
                enabled: !d.busy
                text: Loc.s.structurePickPlan
                onClicked: d.picker.open()
            }
            Label {
                objectName: "floorPlanText"
                Layout.fillWidth: true
                visible: d.planPicked
                text: d.planText()
                color: d.planProblem.length > 0 ? Theme.danger : Theme.textColor
                font.pixelSize: Metrics.fontSmall
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
            }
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
