import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.building

// Renames a region and places it on its floor's plan: a tap on the drawn plan
// moves the working place (the marker's top-left corner lands on the tap); a
// tap beside the plan does nothing. Saved with the place ("null" when never
// placed); the region changes once the server says "ok" and the dialog closes
// then. Persian in every language. Without a region (regionId 0) it makes a
// new one on `floorId` and hands its id to `added` as it closes.
//   Component { id: regionDialog; StructureRegionDialog {} }
//   DialogHost.show(regionDialog, anItem, {editor: e, regionId: 202, name: "Kitchen",
//                   placed: true, placeX: 0.7, placeY: 0.3})
BaseDialogStructure {
    id: d
    property StructureEditorModel editor
    property int regionId
    property int floorId: editor && regionId > 0 ? editor.regionFloor(regionId) : 0
    readonly property bool adding: regionId <= 0
    property string name
    // The plan of the region's floor unless given.
    property string planSource: editor ? editor.planSource(floorId) : ""
    property size planSize: editor ? editor.planSize(floorId) : Qt.size(0, 0)
    property bool placed: false
    property real placeX: 0
    property real placeY: 0
    property bool busy: false
    property bool showErrors: false

    objectName: "structureRegionDialog"
    title: adding ? Loc.s.structureAddRegion : Loc.s.structureEditRegion
    sizeRow: DialogSizes.StructureRegion

    signal added(int regionId)

    Connections {
        target: d.editor
        function onFinished(kind, id, result) {
            if (d.adding && kind === "regionAdd" && d.busy) {
                d.busy = false
                if (result === "saved" && id > 0) {
                    d.added(id)
                    d.close()
                }
                return
            }
            if (kind !== "region" || id !== d.regionId)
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
        if (adding)
            editor.addRegion(floorId, field.text, placed, placeX, placeY)
        else
            editor.saveRegion(regionId, field.text, placed, placeX, placeY)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.gapSmall
        ReadingField {
            id: field
            objectName: "regionNameField"
            Layout.fillWidth: true
            placeholderText: Loc.s.structureRegionName
            Component.onCompleted: text = d.name
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }
        Label {
            objectName: "regionNameError"
            visible: d.showErrors && field.text.length === 0
            text: Loc.s.structureRegionNameEmpty
            color: Theme.danger
            font.pixelSize: Metrics.fontSmall
        }
        FloorPlanView {
            objectName: "regionPlacement"
            Layout.fillWidth: true
            Layout.fillHeight: true
            editor: d.editor
            source: d.planSource
            planSize: d.planSize
            placed: d.placed
            placeX: d.placeX
            placeY: d.placeY
            tappable: !d.busy
            onTapped: (x, y) => {
                d.placed = true
                d.placeX = x
                d.placeY = y
            }
        }
        DialogStyledButton {
            objectName: "regionSave"
            Layout.alignment: Qt.AlignHCenter
            visible: !d.busy
            text: Loc.s.structureSaveRegion
            onClicked: d.save()
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: d.busy
            running: d.busy
        }
    }
}
