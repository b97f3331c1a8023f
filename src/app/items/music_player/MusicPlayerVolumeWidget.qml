import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.items
// A zone's sound: bass, master and treble sliders and one level per room its
// speakers serve (only `regionId`'s room when it is not -1). Every movement
// goes to the board at once; master, bass and treble follow the board's
// reports every second, the room levels stay as set.
//   Component { id: volume; MusicPlayerVolumeWidget {} }
//   DialogHost.show(volume, anItem, {buildingId: 1, itemId: 112})
// It is a bottom sheet: it rises from the window's bottom edge, and a press
// outside it, Escape or pulling its grip down puts it away.
BaseDialogStructure {
    id: d
    property alias buildingId: zone.buildingId
    property alias itemId: zone.itemId
    property alias regionId: zone.regionId
    readonly property alias zone: zone
    // How far the sheet stands below its place: its height while it rises
    // or goes, the pull while its grip is dragged, 0 at rest.
    property real sheetOffset: 0
    readonly property Translate sheetShift: Translate { y: d.sheetOffset }

    objectName: "musicPlayerVolume"
    title: zone.playerName
    sizeRow: DialogSizes.ZoneVolume
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    y: Math.max(0, windowHeight - height)
    // Only the drawn sheet moves, never the popup the window keeps inside it.
    background.transform: [sheetShift]
    contentItem.transform: [sheetShift]
    enter: Transition {
        NumberAnimation { property: "sheetOffset"; from: d.height; to: 0; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "sheetOffset"; to: d.height; duration: 200; easing.type: Easing.InCubic }
    }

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
        // The value the slider stands at, as the board takes it.
        Label {
            objectName: "levelValue"
            Layout.alignment: Qt.AlignHCenter
            text: String(Math.floor(slider.value))
            color: Theme.muted
            font.pixelSize: Metrics.fontSmall
        }
        Slider {
            id: slider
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

    // The grip: pulled down by more than a quarter of the sheet, it goes.
    Rectangle {
        id: grip
        objectName: "volumeSheetGrip"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: Metrics.buttonWidth
        height: Metrics.gapSmall
        radius: height / 2
        color: Theme.outline
        DragHandler {
            id: pull
            target: null
            margin: Metrics.gap
            yAxis.enabled: true
            xAxis.enabled: false
            onTranslationChanged: d.sheetOffset = Math.max(0, translation.y)
            onActiveChanged: {
                if (active)
                    return
                if (d.sheetOffset > d.height / 4)
                    d.close()
                else
                    d.sheetOffset = 0
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        anchors.topMargin: Metrics.gap + grip.height
        spacing: Metrics.gap
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: false

        // Right: bass, master and treble, left to right in every language
        // (their sliders too), and so reached by Tab.
        RowLayout {
            Layout.preferredWidth: parent.width * 2 / 5
            Layout.fillHeight: true
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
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
                // The room's name and level above its slider, never under
                // the slider's handle.
                delegate: ColumnLayout {
                    id: row
                    required property int regionId
                    required property string name
                    required property real level
                    width: ListView.view.width
                    spacing: 0
                    RowLayout {
                        Layout.fillWidth: true
                        LayoutMirroring.enabled: Loc.isRtl
                        Label {
                            objectName: "volumeRoomName"
                            Layout.fillWidth: true
                            text: row.name.length ? row.name : Loc.s.zoneSoundUnknown
                            color: Theme.onSurface
                            font.pixelSize: Metrics.fontBody
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                        }
                        Label {
                            objectName: "volumeRoomValue"
                            text: String(Math.round(room.value * 100)) + "%"
                            color: Theme.muted
                            font.pixelSize: Metrics.fontSmall
                        }
                    }
                    Slider {
                        id: room
                        objectName: "volumeRoom_" + row.regionId
                        Layout.fillWidth: true
                        from: 0
                        to: 1
                        value: row.level
                        onMoved: zone.setRoom(row.regionId, room.position)
                    }
                }
            }
        }
    }
}
