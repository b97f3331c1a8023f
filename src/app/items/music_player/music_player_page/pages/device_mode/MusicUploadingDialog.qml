import QtQuick
import QtQuick.Controls
import Quorvel.items
// The songs on their way to the zone's SD card, in order: a waiting one can
// be taken off; the one under way shows how far it got. "Stop all" drops
// them all and cancels the transfer under way.
//   Component { id: uploads; MusicUploadingDialog {} }
//   DialogHost.show(uploads, anItem, {buildingId: 1, itemId: 112})
BaseDialogStructure {
    id: d
    property alias buildingId: local.buildingId
    property alias itemId: local.itemId

    objectName: "musicUploadingDialog"
    title: Loc.s.localUploadList
    sizeRow: DialogSizes.MusicUploading

    LocalMusic { id: local }

    leftBar: [
        Button {
            objectName: "localStopAll"
            flat: true
            enabled: local.uploads.count > 0
            text: Loc.s.localStopAll
            onClicked: local.stopAll()
        }
    ]

    ListView {
        objectName: "localUploadList"
        anchors.fill: parent
        anchors.margins: Metrics.gap
        clip: true
        spacing: Metrics.gap
        boundsBehavior: Flickable.StopAtBounds
        model: local.uploads
        ScrollBar.vertical: ScrollBar {}
        delegate: Rectangle {
            id: row
            required property int index
            required property int id
            required property string name
            required property int percent
            objectName: "localUpload" + index
            width: ListView.view.width
            height: Metrics.listRow
            radius: Metrics.radiusMedium
            color: Theme.flowMenuColor
            Row {
                anchors.fill: parent
                anchors.margins: Metrics.gapCompact
                spacing: Metrics.gapCompact
                Picture {
                    name: "Music"
                    size: Metrics.iconBox
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    width: parent.width - Metrics.iconBox - Metrics.iconLarge - 2 * Metrics.gapCompact
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.name
                    color: Theme.textColor
                    font.pixelSize: Metrics.fontBody
                    elide: Text.ElideRight
                }
                Item {
                    width: Metrics.iconLarge
                    height: parent.height
                    ToolButton {
                        objectName: "localUploadRemove" + row.index
                        visible: row.percent < 0
                        anchors.centerIn: parent
                        width: Metrics.iconLarge
                        height: Metrics.iconLarge
                        padding: 0
                        icon.source: Pictures.icon("Cancel", Theme.textColor)
                        icon.color: "transparent"
                        icon.width: Metrics.iconBox
                        icon.height: Metrics.iconBox
                        onClicked: local.removeUpload(row.id)
                    }
                    ProgressRing {
                        objectName: "localUploadProgress" + row.index
                        visible: row.percent >= 0
                        anchors.centerIn: parent
                        width: Metrics.iconButton
                        height: Metrics.iconButton
                        value: Math.max(0, row.percent) / 100
                        color: Theme.accent
                        trackColor: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.25)
                    }
                }
            }
        }
    }
}
