import QtQuick
import QtQuick.Controls
import Quorvel

// The help pages of a tag when there are several: one button per page; a
// press opens that page in the browser.
Popup {
    id: dialog
    objectName: "helpListDialog"
    property string tag
    property var entries: []

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(350, (parent ? parent.width : 350) - 32)
    height: Math.min(500, implicitHeight)
    modal: true
    padding: 16
    background: Rectangle { color: Theme.dialogBackground; radius: 12 }

    contentItem: Column {
        spacing: 8
        Label {
            width: parent.width
            text: Loc.s.chooseFromList
            color: Theme.textColor
            font.pixelSize: 17
            font.bold: true
        }
        Label {
            visible: dialog.entries.length === 0
            width: parent.width
            text: Loc.s.nothingToShow
            color: Theme.textColor36
        }
        ListView {
            width: parent.width
            height: Math.min(contentHeight, 400)
            clip: true
            spacing: 6
            model: dialog.entries
            delegate: Button {
                required property var modelData
                width: ListView.view.width
                text: modelData.title
                onClicked: {
                    HelpPages.openHelpPage(modelData.uuid, dialog.tag)
                    dialog.close()
                }
            }
        }
    }
}
