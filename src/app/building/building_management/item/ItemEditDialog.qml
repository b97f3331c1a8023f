import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.building

// Renames an item, moves it to a region of any floor and, for item types that
// keep a log, switches its log. The field starts from the stored name (never
// the debug text of the tile). The item changes once the server says "ok"
// and the dialog closes then. Persian in every language.
//   Component { id: itemDialog; ItemEditDialog {} }
//   DialogHost.show(itemDialog, anItem, {editor: e, itemId: 101, name: "Lamp", regionId: 202,
//                                        log: false, keepsLog: true})
BaseDialogStructure {
    id: d
    property StructureEditorModel editor
    property int itemId
    property string name
    property int regionId
    property bool log: false
    property bool keepsLog: false
    property bool busy: false
    property bool showErrors: false

    objectName: "itemEditDialog"
    title: Loc.s.structureEditItem
    sizeRow: DialogSizes.StructureItem

    Connections {
        target: d.editor
        function onFinished(kind, id, result) {
            if (kind !== "item" || id !== d.itemId)
                return
            d.busy = false
            if (result === "saved")
                d.close()
        }
    }

    readonly property bool regionKnown: editor !== null && regionId > 0
                                        && editor.regionChoices.indexOf(String(regionId)) >= 0

    function save() {
        showErrors = true
        // An item whose region the building no longer has cannot be saved
        // until a region is chosen: the label under the choice says so.
        if (busy || field.text.length === 0 || !regionKnown || !editor)
            return
        busy = true
        editor.saveItem(itemId, field.text, regionId, log)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.spacing
        spacing: Metrics.gapSmall
        ReadingField {
            id: field
            objectName: "itemNameField"
            Layout.fillWidth: true
            placeholderText: Loc.s.structureItemName
            Component.onCompleted: text = d.name
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }
        Label {
            visible: d.showErrors && field.text.length === 0
            text: Loc.s.structureItemNameEmpty
            color: Theme.danger
            font.pixelSize: Metrics.fontSmall
        }
        ComboBox {
            id: regions
            objectName: "itemRegionChoice"
            Layout.fillWidth: true
            model: d.editor ? d.editor.regionChoices : null
            textRole: "name"
            displayText: currentIndex < 0 ? Loc.s.structureSelectRegion : currentText
            currentIndex: d.editor ? d.editor.regionChoices.indexOf(String(d.regionId)) : -1
            onActivated: (index) => d.regionId = d.editor.regionChoices.value(index, "regionId")
        }
        Label {
            objectName: "itemRegionError"
            visible: d.showErrors && !d.regionKnown
            text: Loc.s.structureChooseRegion
            color: Theme.danger
            font.pixelSize: Metrics.fontSmall
        }
        RowLayout {
            objectName: "itemLogRow"
            visible: d.keepsLog
            spacing: Metrics.gap
            Label {
                text: Loc.s.structureLog
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            Button {
                objectName: "itemLogOn"
                checkable: true
                checked: d.log
                text: Loc.s.structureLogOn
                onClicked: d.log = true
                palette.button: d.log ? Theme.accent : Theme.muted
            }
            Button {
                objectName: "itemLogOff"
                checkable: true
                checked: !d.log
                onClicked: d.log = false
                contentItem: Picture {
                    name: "Cancel"
                    size: Metrics.iconBox
                    color: Theme.textColor
                }
                palette.button: !d.log ? Theme.danger : Theme.muted
            }
        }
        Item { Layout.fillHeight: true }
        DialogStyledButton {
            objectName: "itemSave"
            Layout.alignment: Qt.AlignHCenter
            visible: !d.busy
            text: Loc.s.structureSaveItem
            onClicked: d.save()
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: d.busy
            running: d.busy
        }
    }
}
