import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// A zone's sound: bass, master and treble sliders and one level per room its
// speakers serve (only `regionId`'s room when it is not -1). Every movement
// goes to the board at once; master, bass and treble follow the board's
// reports every second, the room levels stay as set.
//   Component { id: volume; MusicPlayerVolumeWidget {} }
//   DialogHost.show(volume, anItem, {buildingId: 1, itemId: 112})
BaseDialogStructure {
    id: d
    property alias buildingId: zone.buildingId
    property alias itemId: zone.itemId
    property alias regionId: zone.regionId
    readonly property alias zone: zone

    objectName: "musicPlayerVolume"
    title: zone.playerName
    sizeRow: DialogSizes.ZoneVolume

    ZoneVolume { id: zone }
    Timer {
        interval: 1000
        repeat: true
        running: d.opened
        onTriggered: zone.reread()
    }

    component Level: ColumnLayout {
        id: level
        property alias label: caption.text
        property real to: 15
        property real value: 0
        property color tint: Theme.accent
        signal moved(real v)
        spacing: Metrics.gapTiny
        Slider {
            objectName: "levelSlider"
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter
            orientation: Qt.Vertical
            palette.dark: level.tint
            from: 0
            to: level.to
            value: level.value
            onMoved: level.moved(value)
        }
        Label {
            id: caption
            Layout.alignment: Qt.AlignHCenter
            color: Theme.onSurface
            font.pixelSize: Metrics.fontBody
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: Metrics.gap
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: false

        // Right: bass, master and treble, left to right.
        RowLayout {
            Layout.preferredWidth: parent.width * 2 / 5
            Layout.fillHeight: true
            LayoutMirroring.enabled: false
            Level {
                objectName: "volumeBass"
                Layout.fillWidth: true
                Layout.fillHeight: true
                label: Loc.s.zoneSoundBass
                to: 15
                value: zone.bass
                onMoved: v => zone.setBass(v)
            }
            Level {
                objectName: "volumeMaster"
                Layout.fillWidth: true
                Layout.fillHeight: true
                label: Loc.s.zoneSoundMain
                tint: Theme.textColor
                to: 60
                value: zone.masterPosition
                onMoved: v => zone.setMaster(v)
            }
            Level {
                objectName: "volumeTreble"
                Layout.fillWidth: true
                Layout.fillHeight: true
                label: Loc.s.zoneSoundTreble
                to: 15
                value: zone.treble
                onMoved: v => zone.setTreble(v)
            }
        }
        // Left: a level per room.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            LayoutMirroring.enabled: false
            spacing: Metrics.gapSmall
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: Loc.s.zoneSoundRegions
                color: Theme.onSurface
                font.pixelSize: Metrics.fontBody
            }
            ListView {
                objectName: "volumeRooms"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: Metrics.gapSmall
                model: zone.rooms
                delegate: Slider {
                    id: room
                    required property int regionId
                    required property string name
                    required property real level
                    objectName: "volumeRoom_" + regionId
                    width: ListView.view.width
                    from: 0
                    to: 1
                    value: room.level
                    onMoved: zone.setRoom(room.regionId, room.position)
                    Label {
                        anchors.centerIn: parent
                        text: room.name.length ? room.name : Loc.s.zoneSoundUnknown
                        color: Theme.onSurface
                        font.pixelSize: Metrics.fontBody
                    }
                }
            }
        }
    }
}
