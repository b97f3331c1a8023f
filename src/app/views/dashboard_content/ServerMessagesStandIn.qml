import QtQuick
import QtQuick.Controls
import Quorvel

// Stand-in for the server messages dialog: it says how many unread messages
// there are until the full dialog is built. A tap outside does not close it;
// closing it counts as "closed once" for the rest of the process.
Popup {
    id: dialog
    objectName: "serverMessagesDialog"
    property int count: 0

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 32)
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 16
    background: Rectangle { color: Theme.dialogBackground; radius: 12 }

    contentItem: Column {
        spacing: 12
        Label {
            text: Loc.s.serverMessages
            color: Theme.textColor
            font.pixelSize: 18
            font.bold: true
        }
        Label {
            width: parent.width
            wrapMode: Text.WordWrap
            text: Loc.s.serverMessagesComingSoon.arg(dialog.count)
            color: Theme.textColor
        }
        Button {
            objectName: "closeMessagesButton"
            anchors.right: parent.right
            text: Loc.s.close
            onClicked: dialog.close()
        }
    }
}
