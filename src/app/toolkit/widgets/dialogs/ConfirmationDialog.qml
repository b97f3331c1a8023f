import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.toolkit

// A yes/no question.
//   Component { id: question; ConfirmationDialog { onResult: ok => ... } }
//   DialogHost.show(question, anItem, {text: aQuestion})
// "Cancel" (start of the reading direction) answers false, "Ok" true; the
// dialog closes before result() is emitted. Closing it otherwise answers nothing.
BaseDialogStructure {
    id: d
    property string text
    signal result(bool ok)

    objectName: "confirmationDialog"
    closeButton: false
    portraitSize: DialogRules.confirmationSize(windowSize)
    landscapeSize: DialogRules.confirmationSize(windowSize)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        Label {
            objectName: "confirmationText"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: d.text
            color: Theme.textColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Metrics.fontBody
        }
        RowLayout {
            Layout.fillWidth: true
            DialogStyledButton {
                objectName: "confirmationCancel"
                text: Loc.s.cancel
                buttonStyle: Theme.accentButtonStyle
                onClicked: { d.close(); d.result(false) }
            }
            Item { Layout.fillWidth: true }
            DialogStyledButton {
                objectName: "confirmationOk"
                text: Loc.s.ok
                onClicked: { d.close(); d.result(true) }
            }
        }
    }
}
