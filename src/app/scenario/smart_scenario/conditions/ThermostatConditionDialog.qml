import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// A thermostat's temperature or humidity compared with one value or (for a
// condition) a range: a comparison wheel, and per value a whole-number and a
// tenth wheel ("-0" reaches values between -1 and 0). Every turn goes into
// the record at once; done closes, then saved(json).
//   Component { id: thermostatDialog; ThermostatConditionDialog { onSaved: json => ... } }
//   DialogHost.show(thermostatDialog, anItem, {json: recordJson, buildingId: 1, trigger: false})
BaseDialogStructure {
    id: d
    property alias json: editor.json
    property alias buildingId: editor.buildingId
    property alias trigger: editor.trigger
    readonly property alias editor: editor
    signal saved(string json)

    objectName: "thermostatConditionDialog"
    title: Loc.s.condTempHumTitle
    portraitSize: editor.dialogSize(windowSize)
    landscapeSize: portraitSize

    ThermostatConditionEditor { id: editor }

    Component {
        id: thermostatPicker
        PickerDialog {
            objectName: "thermostatPicker"
            title: Loc.s.condSelectThermostat
            onSelected: (key, row) => editor.pickThermostat(Number(key))
        }
    }

    rightBar: [
        Button {
            objectName: "thermostatChoose"
            visible: !editor.empty
            flat: true
            text: editor.thermostatName
            // A name as its owner wrote it, not in the style's capitals.
            font.capitalization: Font.MixedCase
            onClicked: DialogHost.show(thermostatPicker, d.contentItemArea, {model: editor.thermostats})
        }
    ]
    leftBar: [
        ConditionDoneButton {
            objectName: "thermostatConditionDone"
            visible: !editor.empty
            onClicked: d.answer(d.saved, editor.result())
        }
    ]

    // A quantity's toggle: its picture before its word.
    component QuantityButton: DialogStyledButton {
        id: quantity
        property string picture
        contentItem: Item {
            implicitWidth: face.implicitWidth
            implicitHeight: face.implicitHeight
            Row {
                id: face
                anchors.centerIn: parent
                spacing: Metrics.gapTiny
                Picture {
                    anchors.verticalCenter: parent.verticalCenter
                    name: quantity.picture
                    color: quantity.buttonStyle.textColor
                    size: Metrics.iconSmall
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: quantity.text
                    font: quantity.font
                    color: quantity.buttonStyle.textColor
                }
            }
        }
    }

    ConditionEmptyState {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        visible: editor.empty
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapCompact
        visible: !editor.empty

        RowLayout {
            objectName: "thermostatQuantities"
            Layout.fillWidth: true
            QuantityButton {
                objectName: "thermostatTemperature"
                Layout.fillWidth: true
                visible: editor.hasTemp
                picture: "Temperature"
                text: Loc.s.condTemperature
                buttonStyle: editor.quantity === 10 ? Theme.accentButtonStyle : Theme.simpleButtonStyle
                onClicked: editor.setQuantity(10)
            }
            QuantityButton {
                objectName: "thermostatHumidity"
                Layout.fillWidth: true
                visible: editor.hasHumidity
                picture: "WaterDrop"
                text: Loc.s.condHumidity
                buttonStyle: editor.quantity === 11 ? Theme.accentButtonStyle : Theme.simpleButtonStyle
                onClicked: editor.setQuantity(11)
            }
        }

        // Made anew when the quantity or the comparison changes, so that the
        // wheels stand at the record's values and ranges.
        Loader {
            objectName: "thermostatValues"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: valueRow
            property string shape: editor.quantity + ":" + editor.comparisonEntries.length + ":" + (editor.compare === 3)
            onShapeChanged: { active = false; active = true }
        }

        NotChangeInCertainTimeWidget {
            Layout.fillWidth: true
            editor: editor
            enabled: !editor.empty
        }
    }

    Component {
        id: valueRow
        RowLayout {
            spacing: Metrics.gapTiny
            clip: true
            Label {
                text: (editor.quantity === 10 ? Loc.s.condTemperature : Loc.s.condHumidity) + " "
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            ConditionRoller {
                objectName: "thermostatCompare"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: Metrics.fieldWidth
                model: editor.comparisonEntries
                start: editor.comparisonIndex
                onPicked: i => editor.setComparisonIndex(i)
            }
            ConditionRoller {
                id: tenth1
                objectName: "thermostatTenth1"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: Metrics.iconButton
                model: editor.tenthEntries
                start: editor.tenth1
                onPicked: i => editor.setValue(1, whole1.currentIndex, i)
            }
            ConditionRoller {
                id: whole1
                objectName: "thermostatWhole1"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: Metrics.fieldWidth
                LayoutMirroring.enabled: false
                model: editor.wholeEntries
                start: editor.whole1
                onPicked: i => editor.setValue(1, i, tenth1.currentIndex)
            }
            Label {
                text: editor.compare === 3 ? Loc.s.condAnd : "   "
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            ConditionRoller {
                id: tenth2
                objectName: "thermostatTenth2"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: Metrics.iconButton
                opacity: editor.compare === 3 ? 1 : 0
                enabled: editor.compare === 3
                model: editor.tenthEntries
                start: editor.tenth2
                onPicked: i => editor.setValue(2, whole2.currentIndex, i)
            }
            ConditionRoller {
                id: whole2
                objectName: "thermostatWhole2"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: Metrics.fieldWidth
                opacity: editor.compare === 3 ? 1 : 0
                enabled: editor.compare === 3
                model: editor.wholeEntries
                start: editor.whole2
                onPicked: i => editor.setValue(2, i, tenth2.currentIndex)
            }
        }
    }
}
