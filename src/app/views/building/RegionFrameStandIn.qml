import QtQuick
import QtQuick.Controls
import Quorvel

// The content of a region as the region dialog will show it: its name and
// every cell at a larger size, live (the region's cells model, shared with
// its tile). Used in the region dialog stand-in and for a building whose
// content is a single region.
Item {
    id: frame
    property var pageModel
    property var region: ({})
    property bool closable: false
    readonly property int columns: Math.max(3, Math.floor(width / 130))
    readonly property real side: Math.max(0, (width - (columns - 1) * 8) / columns)
    signal closeRequested()
    objectName: "regionFrame"

    Item {
        id: titleBar
        width: parent.width
        height: 40
        Label {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: closeButton.left
            text: frame.region.name || ""
            color: Theme.textColor
            font.pixelSize: 20
            font.bold: true
            elide: Text.ElideRight
        }
        ToolButton {
            id: closeButton
            objectName: "regionDialogClose"
            visible: frame.closable
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            icon.source: Pictures.icon("Cancel", Theme.textColor)
            icon.color: "transparent"
            onClicked: frame.closeRequested()
        }
    }
    Label {
        id: note
        anchors.top: titleBar.bottom
        width: parent.width
        text: Loc.s.regionDialogLater
        color: Theme.textColor36
        wrapMode: Text.WordWrap
        font.pixelSize: 12
    }
    Flickable {
        anchors.top: note.bottom
        anchors.topMargin: 10
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: grid.height
        clip: true
        Grid {
            id: grid
            columns: frame.columns
            spacing: 8
            Repeater {
                model: frame.pageModel && frame.pageModel.opened && frame.region.id !== undefined
                       && frame.region.id >= 0 ? frame.pageModel.cellsOf(frame.region.id) : null
                ItemView {
                    width: frame.side
                    height: frame.side
                    pageModel: frame.pageModel
                }
            }
        }
    }
}
