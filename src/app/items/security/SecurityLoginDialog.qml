import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The 4-digit alarm password of one panel. A right password closes the pad
// and answers accepted() (its opener opens the panel's dialog); a wrong one
// says so and clears the pad. After five wrong entries in a row the panel
// takes no entry for a while (doubling, at most 15 minutes), also across new
// pads. "Change Password" asks for a recovery code (not for employees of the
// building); once it is sent the pad closes and answers verificationSent().
//   Component { id: pad; SecurityLoginDialog { buildingId: 1; onAccepted: ... } }
//   DialogHost.show(pad, anItem, {securityId: 119})
BaseDialogStructure {
    id: d
    property int buildingId: 0
    property int securityId: 0
    property bool showChangePassword: true
    signal accepted()
    // A recovery code was sent for the panel (the pad has closed).
    signal verificationSent(int securityId)

    objectName: "securityLoginDialog"
    title: Loc.s.alarmEnterPassword
    sizeRow: DialogSizes.SecurityLogin
    onOpened: keypad.forceActiveFocus()

    SecurityAccess {
        id: access
        buildingId: d.buildingId
        onVerificationSent: function(securityId) {
            d.close()
            d.verificationSent(securityId)
        }
    }

    function returnResult(typed) {
        var result = access.check(d.securityId, typed)
        if (result === 0) {
            d.close()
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
