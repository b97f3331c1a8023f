import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// A new alarm password in three steps: the code sent (5 digits), the new
// password, the same again (4 digits each). Differing passwords go back to
// the second step; the server's "ok" reopens the building page.
//   Component { id: recovery; SecurityRecoverDialog { buildingId: 1; securityId: 119 } }
//   DialogHost.show(recovery, anItem)
BaseDialogStructure {
    id: d
    property int buildingId: 0
    property int securityId: 0

    objectName: "securityRecoverDialog"
    title: Loc.s.alarmRecoverTitle
    sizeRow: DialogSizes.SecurityRecover
    onOpened: keypad.forceActiveFocus()
    leftBar: [
        Label {
            objectName: "securityRecoverStep"
            text: Loc.s.alarmStepOf.arg(recovery.step).arg(3)
            color: Theme.textColor
            font.pixelSize: Metrics.fontBody
        }
    ]

    SecurityRecovery {
        id: recovery
        buildingId: d.buildingId
        securityId: d.securityId
        onDone: d.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Label {
            objectName: "securityRecoverPrompt"
            Layout.fillWidth: true
            Layout.margins: Metrics.gap
            text: Loc.s[recovery.promptKey]
            color: Theme.textColor
            font.pixelSize: Metrics.fontLarge
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Keypad {
            id: keypad
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Metrics.spacing
            prefix: ""
            length: recovery.length
            // The code sent is shown; the new password is not.
            masked: recovery.step > 1
            enabled: !recovery.busy
            onDone: function(text) {
                recovery.enter(text)
                keypad.text = ControlRules.initialText("")
            }
        }
    }
}
