import QtQuick
import QtQuick.Controls
import Quorvel

// A small dialog for what the page offers but another part of the client
// will bring: its title and a note that it is coming.
ModalPopup {
    id: dialog
    property string title
    property string note: Loc.s.featureLater
    objectName: "noticeDialog"
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, (parent ? parent.width : 420) * 0.9)
    padding: 20
    background: Rectangle {
        color: Theme.dialogBackground
        radius: 12
        border.color: Theme.outline
    }
    contentItem: Column {
        spacing: 14
        Label {
            width: parent.width
            text: dialog.title
            color: Theme.textColor
            font.pixelSize: Metrics.fontLarge
            font.bold: true
            wrapMode: Text.WordWrap
        }
        Label {
            width: parent.width
            text: dialog.note
            color: Theme.textColor
            wrapMode: Text.WordWrap
        }
        Button {
            anchors.right: parent.right
            text: Loc.s.ok
            onClicked: dialog.close()
        }
    }
}
