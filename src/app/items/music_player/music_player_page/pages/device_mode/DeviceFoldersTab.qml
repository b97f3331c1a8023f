import QtQuick
import QtQuick.Controls
import Quorvel.items
// The folders searched for songs, in order, each with a button that takes
// it off at once; "Default" goes back to the standard folders and "Add"
// asks for one more.
LocalTabLayout {
    id: tab
    required property LocalMusic local

    actions: [
        Button {
            objectName: "localDefaultFolders"
            text: Loc.s.localDefaultFolders
            onClicked: tab.local.defaultFolders()
        },
        Button {
            objectName: "localAddFolder"
            icon.source: Pictures.icon("Folder", Theme.textColor)
            icon.color: "transparent"
            text: Loc.s.localAddFolder
            onClicked: tab.local.addFolder()
        }
    ]

    GridView {
        id: grid
        objectName: "localFolderGrid"
        anchors.fill: parent
        readonly property int columns: Math.max(1, Math.ceil(width / Metrics.cardMaxWidth))
        cellWidth: Math.floor(width / columns)
        cellHeight: Math.floor(cellWidth / 5)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: tab.local.folders
        delegate: Item {
            id: cell
            required property int index
            required property string path
            width: grid.cellWidth
            height: grid.cellHeight
            Rectangle {
                anchors.fill: parent
                anchors.margins: Metrics.gapCompact
                radius: Metrics.radiusMedium
                color: Theme.surface
                Row {
                    anchors.fill: parent
                    anchors.margins: Metrics.gapCompact
                    spacing: Metrics.gapCompact
                    Picture {
                        name: "Folder"
                        size: Metrics.iconBox
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Label {
                        objectName: "localFolderPath" + cell.index
                        width: parent.width - 2 * Metrics.iconBox - 2 * Metrics.gapCompact
                        anchors.verticalCenter: parent.verticalCenter
                        text: cell.path
                        color: Theme.textColor
                        font.pixelSize: Metrics.fontSmall
                        elide: Text.ElideMiddle
                        LayoutMirroring.enabled: false
                        horizontalAlignment: Loc.isRtl ? Text.AlignRight : Text.AlignLeft
                    }
                    ToolButton {
                        objectName: "localFolderRemove" + cell.index
                        width: Metrics.iconBox
                        height: Metrics.iconBox
                        padding: 0
                        anchors.verticalCenter: parent.verticalCenter
                        icon.source: Pictures.icon("Delete", Theme.danger)
                        icon.color: "transparent"
                        icon.width: Metrics.iconBox
                        icon.height: Metrics.iconBox
                        onClicked: tab.local.removeFolder(cell.index)
                    }
                }
            }
        }
    }
}
