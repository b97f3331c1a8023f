import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// The 4-digit alarm password of one panel. A right password closes the pad
// and opens the panel's dialog (or, with `openPanel` false, only answers
// accepted()); a wrong one says so and clears the pad. After five wrong
// entries in a row the panel takes no entry for a while (doubling, at most
// 15 minutes), also across new pads. "Change Password" asks for a recovery
// code (not for employees of the building).
//   DialogHost.open("SecurityLoginDialog", {buildingId: 1, securityId: 119}, anItem)
BaseDialogStructure {
    id: d
    property int buildingId: 0
    property int securityId: 0
    property bool openPanel: true
    property bool showChangePassword: true
    signal accepted()

    objectName: "securityLoginDialog"
    title: Loc.s.alarmEnterPassword
    portraitSize: Qt.size(500, 600)
    landscapeSize: Qt.size(500, 600)
    onOpened: keypad.forceActiveFocus()

    SecurityAccess {
        id: access
        buildingId: d.buildingId
        onVerificationSent: function(securityId) {
            d.close()
            DialogHost.open("SecurityRecoverDialog", {buildingId: d.buildingId, securityId: securityId}, d.parent)
        }
    }

    function returnResult(typed) {
        var result = access.check(d.securityId, typed)
        if (result === 0) {
            d.close()
            if (d.openPanel)
                DialogHost.open("SecurityDialog", {buildingId: d.buildingId, securityId: d.securityId}, d.parent)
            d.accepted()
            return
        }
        keypad.text = ControlRules.initialText("")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Keypad {
            id: keypad
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Metrics.spacing
            prefix: ""
            length: 4
            masked: true
            onDone: function(text) { d.returnResult(text) }
        }
        DialogStyledButton {
            objectName: "securityChangePassword"
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: Metrics.spacing
            // Read again once the building is known (the call itself is not watched).
            visible: d.showChangePassword && access.buildingId > 0 && access.showChangePassword()
            text: Loc.s.alarmChangePassword
            onClicked: access.requestVerification(d.securityId)
        }
    }
}
