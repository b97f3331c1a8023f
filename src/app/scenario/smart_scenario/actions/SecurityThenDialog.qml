import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.scenario

// What a program does with an alarm panel: arm, disarm or sound the siren,
// on the chosen panel (a chooser only when the building has more than one).
// The choice reaches the record only after the panel's alarm password:
// done opens the password pad, and a right password closes both, then
// saved(json). A building without a panel says so and saves nothing.
//   Component { id: security; SecurityThenDialog { onSaved: json => ... } }
//   DialogHost.show(security, anItem, {buildingId: 1, json: recordJson})
BaseDialogStructure {
    id: d
    property alias buildingId: editor.buildingId
    property alias json: editor.json
    readonly property alias editor: editor
    signal saved(string json)

    objectName: "securityThenDialog"
    title: Loc.s.programKindSecurity
    portraitSize: editor.dialogSize(editor.type, windowSize)
    landscapeSize: portraitSize

    ProgramActionEditor { id: editor }

    Component {
        id: panelPicker
        PickerDialog {
            title: Loc.s.actionSelectSecurity
            onSelected: (key, row) => editor.chooseSecurity(Number(key))
        }
    }
    Component {
        id: passwordPad
        SecurityLoginDialog {
            objectName: "securityThenPassword"
            title: Loc.s.actionSecurityPassword
            showChangePassword: false
            onAccepted: {
                editor.confirmSecurity()
                d.answer(d.saved, editor.json)
            }
        }
    }

    leftBar: [
        ThenBarButton {
            objectName: "securityThenDone"
            visible: editor.securities.count > 0
            tip: Loc.s.programDone
            onClicked: DialogHost.show(passwordPad, d.contentItemArea,
                                       {buildingId: editor.buildingId, securityId: editor.securityId})
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gapCompact
        spacing: Metrics.gapTiny

        Label {
            objectName: "securityThenNone"
            visible: editor.securities.count === 0
            Layout.fillWidth: true
            text: Loc.s.actionNoSecurity
            color: Theme.muted
            font.pixelSize: Metrics.fontBody
            wrapMode: Text.Wrap
        }
        RowLayout {
            visible: editor.securities.count > 1
            Layout.fillWidth: true
            spacing: Metrics.gapCompact
            Label {
                text: Loc.s.actionSelectSecurity
                color: Theme.textColor
                font.pixelSize: Metrics.fontBody
            }
            DialogStyledButton {
                objectName: "securityThenPanel"
                Layout.fillWidth: true
                text: editor.securityName
                onClicked: DialogHost.show(panelPicker, d.contentItemArea, {model: editor.securities})
            }
        }
        Repeater {
            model: [{mode: 1, text: Loc.s.actionSecurityEnable},
                    {mode: 2, text: Loc.s.actionSecurityDisable},
                    {mode: 3, text: Loc.s.actionSecurityAlarm}]
            delegate: RadioButton {
                required property var modelData
                objectName: "securityThenMode_" + modelData.mode
                visible: editor.securities.count > 0
                Layout.fillWidth: true
                text: modelData.text
                font.pixelSize: Metrics.fontBody
                checked: editor.securityMode === modelData.mode
                onClicked: editor.securityMode = modelData.mode
            }
        }
    }
}
