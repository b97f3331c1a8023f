import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.toolkit

// A mobile number on the keypad: "09" and nine more digits.
//   Component { id: mobilePad; MobilePadDialog { id: pad; onResult: number => { pad.close(); ... } } }
//   DialogHost.show(mobilePad, anItem)
// Done hands the 11-digit number over and leaves the pad open: the caller
// closes it (before it asks the server about the number).
BaseDialogStructure {
    id: d
    signal result(string number)

    // Hands the number over without closing the pad.
    function returnResult(number) {
        d.result(number)
    }

    objectName: "mobilePadDialog"
    sizeRow: DialogSizes.MobilePad
    onOpened: keypad.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Label {
            objectName: "mobilePadPrompt"
            Layout.fillWidth: true
            Layout.margins: Metrics.gap
            text: Loc.s.enterMobileNumber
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
            prefix: "09"
            length: 11
            onDone: function(text) { d.returnResult(text) }
        }
    }
}
