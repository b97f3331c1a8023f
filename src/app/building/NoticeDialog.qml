import QtQuick
import QtQuick.Controls
import Quorvel.building

// A small dialog for what the page offers but another part of the client
// will bring: its title and a note that it is coming.
ModalPopup {
    id: dialog
    property string title
    property string note: Loc.s.featureLater
    objectName: "noticeDialog"
    anchors.centerIn: Overlay.overlay
    width: Math.min(Metrics.formMaxWidth, (parent ? parent.width : Metrics.formMaxWidth) * 0.9)
    padding: Metrics.gapLarge
    background: Rectangle {
        color: Theme.dialogBackground
        radius: Metrics.radius
        border.color: Theme.outline
    }
    contentItem: Column {
        spacing: Metrics.gapRoomy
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
