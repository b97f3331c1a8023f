import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// A phone asks a music board to pair over Bluetooth: the user approves with
// the code the phone's user was given, or refuses. Opened for each request by
// the BluetoothRequestPresenter of the window, from C++ as a row of the
// table of dialogs, owned by the presenter:
//   host.openWith("BluetoothRequestDialog", {{"request", aBluetoothKeyRequest}}, presenter)
// "Ok" sends the code (enabled once the field holds a digit), "Cancel" the
// refusal; either closes the dialog after the answer has gone. Enter does
// nothing. Closing it in any other way answers nothing; the request learns
// that it went away.
BaseDialogStructure {
    id: d

    property BluetoothKeyRequest request
    readonly property alias code: codeField.text
    readonly property bool canApprove: codeField.text.length > 0

    function approve() {
        if (!d.request || !d.request.approve(codeField.text))
            return
        close()
    }

    function refuse() {
        if (d.request)
            d.request.refuse()
        close()
    }

    objectName: "bluetoothRequestDialog"
    title: Loc.s.bluetoothAccess
    sizeRow: DialogSizes.BluetoothRequest
    onOpened: codeField.forceActiveFocus()
    // Any other way out (the close button, a tap outside, Escape) answers nothing.
    onClosed: if (d.request) d.request.dismiss()
    Component.onDestruction: if (d.request) d.request.dismiss()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: 0

        Label {
            objectName: "bluetoothQuestion"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: Metrics.gap
            Layout.bottomMargin: Metrics.gap
            text: Loc.s.bluetoothQuestionUser + (d.request ? d.request.userName : "")
                  + Loc.s.bluetoothQuestionPlayer + (d.request ? d.request.playerName : "")
                  + Loc.s.bluetoothQuestionCode
            color: Theme.onSurface
            font.pixelSize: Metrics.fontBody
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Label {
            Layout.fillWidth: true
            text: Loc.s.bluetoothCode
            color: Theme.muted
            font.pixelSize: Metrics.fontSmall
            horizontalAlignment: Text.AlignHCenter
        }

        TextField {
            id: codeField
            objectName: "bluetoothCode"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            // Digits read left to right in every language.
            LayoutMirroring.enabled: false
            color: Theme.onSurface
            font.pixelSize: Metrics.fontLarge
            inputMethodHints: Qt.ImhDigitsOnly
            validator: DigitsValidator { maxDigits: 6 }
            // Only the buttons answer.
            Keys.onReturnPressed: function(event) { event.accepted = true }
            Keys.onEnterPressed: function(event) { event.accepted = true }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Metrics.spacing
            DialogStyledButton {
                objectName: "bluetoothOk"
                text: Loc.s.ok
                buttonStyle: Theme.simpleButtonStyle
                enabled: d.canApprove
                onClicked: d.approve()
            }
            Item { Layout.fillWidth: true }
            DialogStyledButton {
                objectName: "bluetoothCancel"
                text: Loc.s.cancel
                buttonStyle: Theme.accentButtonStyle
                onClicked: d.refuse()
            }
        }
    }
}
