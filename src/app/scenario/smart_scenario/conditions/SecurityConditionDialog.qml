import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// An alarm panel activated, deactivated or sounding. The record changes only
// once the panel's alarm password is right (the panel's own pad, with its
// lock-out after wrong entries); then the dialog closes and saved(json).
//   DialogHost.show(securityDialog, anItem, {json: recordJson, buildingId: 1})
BaseDialogStructure {
    id: d
    property alias json: editor.json
    property alias buildingId: editor.buildingId
    property alias trigger: editor.trigger
    readonly property alias editor: editor
    signal saved(string json)

    objectName: "securityConditionDialog"
    title: Loc.s.condSecurityTitle
    portraitSize: editor.dialogSize(windowSize)
    landscapeSize: portraitSize

    SecurityConditionEditor { id: editor }

    Component {
        id: panelPicker
        PickerDialog {
            objectName: "securityPanelPicker"
            title: Loc.s.condSelectSecurity
            onSelected: (key, row) => editor.pickPanel(Number(key))
        }
    }
    Component {
        id: passwordPad
        SecurityLoginDialog {
            title: Loc.s.condSecurityPassword
            showChangePassword: false
            onAccepted: {
                editor.accept()
                d.answer(d.saved, editor.result())
            }
        }
    }

    leftBar: [
        ConditionDoneButton {
            objectName: "securityConditionDone"
            visible: !editor.empty
            onClicked: DialogHost.show(passwordPad, d.contentItemArea,
                                       {buildingId: editor.buildingId, securityId: editor.panelId})
        }
    ]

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
        Label {
            visible: editor.manyPanels
            text: Loc.s.condSelectSecurity
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }
        DialogStyledButton {
            objectName: "securityPanelChoose"
            visible: editor.manyPanels
            Layout.fillWidth: true
            text: editor.panelName
            // A name as its owner wrote it, not in the style's capitals.
            font.capitalization: Font.MixedCase
            onClicked: DialogHost.show(panelPicker, d.contentItemArea, {model: editor.panels})
        }
        Repeater {
            model: [Loc.s.condSecurityOn, Loc.s.condSecurityOff, Loc.s.condSecurityAlarm]
            delegate: RadioButton {
                id: mode
                required property int index
                required property string modelData
                objectName: "securityMode_" + index
                Layout.fillWidth: true
                text: mode.modelData
                checked: editor.modeIndex === mode.index
                onToggled: editor.setModeIndex(mode.index)
            }
        }
    }
}
