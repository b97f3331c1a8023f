import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.toolkit

// A code of a given length on the keypad (codes sent by SMS or e-mail: 5
// digits; a new user's alarm password: 4).
//   Component { id: codePadDialog; CodePadDialog { onResult: code => { ... } } }
//   DialogHost.show(codePadDialog, anItem, {length: 5})
// `prompt` replaces the default "Enter sent code" (the frame's header stays
// without a title); `masked` hides the digits of a password (Keypad). Done closes the pad, then result(code); closing it
// otherwise answers nothing.
BaseDialogStructure {
    id: d
    property int length: 5
    property string prompt
    property bool masked: false
    signal result(string code)

    // Closes the pad, then hands the code over.
    function returnResult(code) {
        d.close()
        d.result(code)
    }

    objectName: "codePadDialog"
    sizeRow: DialogSizes.CodePad
    onOpened: keypad.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Label {
            objectName: "codePadPrompt"
            Layout.fillWidth: true
            Layout.margins: Metrics.gap
            text: d.prompt.length > 0 ? d.prompt : Loc.s.enterSentCode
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
            length: d.length
            masked: d.masked
            onDone: function(text) { d.returnResult(text) }
        }
    }
}
