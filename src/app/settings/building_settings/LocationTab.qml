import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.settings

// Where the building stands, as a tab of the building settings: a map (our
// own: Debian's Qt has no map module) whose centre, marked by the pin, is
// the point the done icon stores on the main board; the board's stored
// location shows as the home mark. The centre's latitude and longitude are
// written under the map, and why the computer's own position is missing.
//   LocationTab { buildingId: 1 }
Item {
    id: tab
    property int buildingId: 0
    // The machine's position (none: the application's).
    property PositionSource source: null
    readonly property string title: Loc.s.boardLocationTitle
    readonly property alias location: locationModel
    readonly property alias map: mapView
    property list<Item> leftBar: [
        Row {
            spacing: 0
            ToolButton {
                objectName: "locationHelpButton"
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                contentItem: Picture { name: "Question"; size: Metrics.iconBox }
                HoverTip { text: Loc.s.help }
                onClicked: HelpPages.showHelp("locationTab", function(entries) {
                    help.entries = entries
                    help.open()
                })
            }
            ToolButton {
                objectName: "locationDoneButton"
                enabled: locationModel.hasSelected && locationModel.hasBoard && !locationModel.storing
                width: Metrics.dialogButton
                height: Metrics.dialogButton
                HoverTip { text: Loc.s.boardLocationStore }
                contentItem: Picture { name: "Checked"; size: Metrics.iconMedium }
                onClicked: locationModel.setLocation()
            }
        }
    ]

    function reopen() {
        mapView.latitude = locationModel.startLatitude
        mapView.longitude = locationModel.startLongitude
        mapView.zoom = locationModel.startZoom
        locationModel.reopen()
    }

    LocationTabModel {
        id: locationModel
        buildingId: tab.buildingId
        source: tab.source
        onMoveMap: (lat, lng, zoom) => mapView.centreOn(lat, lng, zoom)
    }
    HelpDialog {
        id: help
        tag: "locationTab"
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Metrics.gap
        spacing: Metrics.gapSmall

        MapView {
            id: mapView
            objectName: "locationMap"
            Layout.fillWidth: true
            Layout.fillHeight: true
            latitude: locationModel.startLatitude
            longitude: locationModel.startLongitude
            zoom: locationModel.startZoom
            radius: Metrics.radius
            markSize: Metrics.iconLarge
            pinColor: Theme.danger
            homeColor: Theme.accent
            gridColor: Theme.divider
            landColor: Theme.surface
            hasHome: locationModel.hasBoardLocation
            homeLatitude: locationModel.boardLatitude
            homeLongitude: locationModel.boardLongitude
            onMoved: (lat, lng, zoom) => locationModel.mapMoved(lat, lng)
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Metrics.gap
            Label {
                objectName: "locationLatitude"
                text: Loc.s.boardLocationLatitude + ": " + mapView.latitude.toFixed(6)
                color: Theme.textColor
                font.pixelSize: Metrics.fontSmall
            }
            Label {
                objectName: "locationLongitude"
                text: Loc.s.boardLocationLongitude + ": " + mapView.longitude.toFixed(6)
                color: Theme.textColor
                font.pixelSize: Metrics.fontSmall
            }
            Label {
                objectName: "locationLookup"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                text: locationModel.lookup === 2 ? Loc.s.boardLocationServiceOff
                    : locationModel.lookup === 3 ? Loc.s.boardLocationPermissionDenied
                    : locationModel.lookup === 4 ? Loc.s.boardLocationUnavailable : ""
                color: Theme.warning
                font.pixelSize: Metrics.fontSmall
            }
        }
    }
}
