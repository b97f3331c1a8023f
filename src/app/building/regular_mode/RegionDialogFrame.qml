import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.building

// The body of the region dialog: the region's cells and a bar of region-wide
// actions (all lights off, all lights on, the volume of the zone whose
// speakers serve the region, the input of the zone placed in it), below the
// cells upright and before them lying. The building page shows it alone for a building with a single
// region of tiles. The bar fades in half a second after the frame shows.
//
//   RegionDialogFrame { buildingId: 1; regionId: 202; anchors.fill: parent }
Item {
    id: frame
    property int buildingId: -1
    property int regionId: -1
    readonly property RegionDialogModel model: regionModel
    readonly property bool landscape: DialogRules.isLandscape(Qt.size(Window.width, Window.height))
    readonly property bool hasBar: regionModel.showLightPair || regionMusic.volumeZoneId > 0
                                   || regionMusic.inputZoneId > 0
    property bool barShown: false
    // How long after showing the bar and the names fade in (after the
    // dialog's growth); 0 shows them at once.
    property int revealDelay: 500

    objectName: "regionDialogFrame"

    RegionDialogModel {
        id: regionModel
        buildingId: frame.buildingId
        regionId: frame.regionId
    }
    RegionMusic {
        id: regionMusic
        buildingId: frame.buildingId
        regionId: frame.regionId
    }
    ZoneSoundOpeners {
        id: sound
        opener: bar
    }
    Component {
        id: inputPicker
        PickerDialog {
            objectName: "regionInputPicker"
            title: Loc.s.regionSelectInput
            onSelected: (key, row) => regionMusic.chooseInput(Number(key))
        }
    }
    Connections {
        target: DisplaySettings
        function onRegionColorChanged(buildingId, regionId) {
            if (buildingId === frame.buildingId && regionId === frame.regionId)
                regionModel.refresh()
        }
    }

    Timer {
        interval: frame.revealDelay
        running: true
        onTriggered: frame.barShown = true
    }

    component BarButton: AbstractButton {
        id: barButton
        property string picture
        implicitWidth: Metrics.rowHeight
        implicitHeight: Metrics.rowHeight
        hoverEnabled: true
        ToolTip.visible: hovered && ToolTip.text.length > 0
        ToolTip.delay: 600
        background: Rectangle {
            radius: width / 2
            color: Theme.onFill(regionModel.color)
            opacity: barButton.pressed ? 0.18 : barButton.hovered || barButton.visualFocus ? 0.08 : 0
        }
        contentItem: Item {
            Picture {
                anchors.centerIn: parent
                size: Metrics.iconBox + Metrics.gapSmall
                name: barButton.picture
                // On the region's own colour, whichever it is.
                color: Theme.onFill(regionModel.color)
            }
        }
    }

    Rectangle {
        id: bar
        objectName: "regionActionBar"
        visible: frame.hasBar
        color: regionModel.color
        radius: Metrics.radius
        opacity: frame.barShown ? 1 : 0
        Behavior on opacity { enabled: frame.revealDelay > 0; NumberAnimation { duration: 300 } }
        // Upright under the cells, lying at the start of the row.
        x: frame.landscape ? 0 : (frame.width - width) / 2
        y: frame.landscape ? 0 : frame.height - height
        width: pair.implicitWidth + 2 * Metrics.spacing
        height: pair.implicitHeight + 2 * Metrics.spacing
        Grid {
            id: pair
            anchors.centerIn: parent
            columns: frame.landscape ? 1 : 4
            spacing: Metrics.spacing
            BarButton {
                objectName: "allLightsOff"
                visible: regionModel.showLightPair
                picture: "LampOff"
                ToolTip.text: Loc.s.allLightsOff
                onClicked: regionModel.allLights(false)
            }
            BarButton {
                objectName: "allLightsOn"
                visible: regionModel.showLightPair
                picture: "LampOn"
                ToolTip.text: Loc.s.allLightsOn
                onClicked: regionModel.allLights(true)
            }
            BarButton {
                objectName: "regionMusicVolume"
                visible: regionMusic.volumeZoneId > 0
                picture: "HomeTheater"
                ToolTip.text: Loc.s.regionMusicVolume
                onClicked: sound.openRoomVolume(frame.buildingId, regionMusic.volumeZoneId, frame.regionId)
            }
            BarButton {
                objectName: "regionMusicInput"
                visible: regionMusic.inputZoneId > 0
                picture: "Input"
                ToolTip.text: Loc.s.regionMusicInput
                onClicked: DialogHost.show(inputPicker, bar, {model: regionMusic.inputChoices()})
            }
        }
    }

    RegionDialogContent {
        id: content
        model: regionModel
        revealDelay: frame.revealDelay
        x: frame.hasBar && frame.landscape ? (Loc.isRtl ? 0 : bar.width + Metrics.spacing) : 0
        y: 0
        width: frame.width - (frame.hasBar && frame.landscape ? bar.width + Metrics.spacing : 0)
        height: frame.height - (frame.hasBar && !frame.landscape ? bar.height + Metrics.spacing : 0)
    }
    // Lying, the bar comes first in the reading direction.
    states: State {
        when: frame.landscape && Loc.isRtl
        PropertyChanges { target: bar; x: frame.width - bar.width }
    }
}
