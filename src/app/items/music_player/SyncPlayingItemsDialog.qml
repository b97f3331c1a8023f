import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// The zones that may play in step with a zone: a tick selects one, its
// speaker opens that zone's volume sheet, "Ok" sends the selection to the
// board in one message ("sync" false when nothing is selected) and closes.
// Ticks change the zone's list at once; without "Ok" nothing is sent.
//   Component { id: sync; SyncPlayingItemsDialog {} }
//   DialogHost.show(sync, anItem, {buildingId: 1, itemId: 112})
BaseDialogStructure {
    id: d
    property alias buildingId: sync.buildingId
    property alias itemId: sync.itemId
    readonly property alias sync: sync

    objectName: "syncPlayingItemsDialog"
    title: Loc.s.zoneSyncTitle
    sizeRow: DialogSizes.ZoneSync

    ZoneSync { id: sync }
    Component {
        id: volumeSheet
        MusicPlayerVolumeWidget {}
    }

    leftBar: [
        Button {
            objectName: "syncOk"
            flat: true
            text: Loc.s.ok
            onClicked: {
                sync.confirm()
                d.close()
            }
        }
    ]

    ListView {
        objectName: "syncZones"
        anchors.fill: parent
        anchors.margins: Metrics.gap
        clip: true
        model: sync.zones
        delegate: RowLayout {
            id: row
            required property int itemId
            required property string name
            required property bool selected
            objectName: "syncZone_" + itemId
            width: ListView.view.width
            CheckBox {
                objectName: "syncZoneCheck"
                checked: row.selected
                onToggled: sync.setSelected(row.itemId, checked)
            }
            Label {
                Layout.fillWidth: true
                text: row.name
                color: Theme.onSurface
                font.pixelSize: Metrics.fontBody
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "syncZoneVolume"
                contentItem: Picture {
                    name: "SoundBar"
                    color: Theme.textColor
                    size: Metrics.iconMedium
                }
                onClicked: DialogHost.show(volumeSheet, d.contentItemArea, {buildingId: d.buildingId, itemId: row.itemId})
            }
        }
    }
}
