import QtQuick
import Quorvel.items
// The tile content of an evaporative cooler: the pump background (water on
// while the pump runs) with the fan on top, one turn a second when fast and
// every two seconds when slow. A report of st 1 starts the fan from its rest
// position; any other st stops it.
//   WacView { item: itemObject }
Item {
    id: root
    property WacObject item
    // The object's own fields: a copy of the whole state costs a page of
    // these tiles more than all their pictures.
    readonly property int power: item !== null ? item.st : 0
    readonly property int period: item !== null ? item.turnPeriod : 2000
    readonly property bool pumpOn: item !== null && item.pump !== 0
    // The pump picture stays behind the fan yet readable on the tile (at
    // least 3:1 in both palettes): at rest it is the text colour, faded.
    readonly property color pumpColour: pumpOn ? Theme.accent : Theme.textColor
    readonly property real pumpOpacity: pumpOn ? 1 : 0.7

    objectName: "wacView"

    // Plain pictures, not Picture: a page makes many of these tiles.
    Image {
        objectName: "wacBackground"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width
        sourceSize: Qt.size(Math.ceil(width * Metrics.pictureScale), Math.ceil(width * Metrics.pictureScale))
        fillMode: Image.PreserveAspectFit
        source: root.pumpOn ? Pictures.icon("CoolerBackgroundOn", root.pumpColour)
                            : Pictures.icon("CoolerBackgroundOff", root.pumpColour)
        opacity: root.pumpOpacity
    }
    Image {
        id: fan
        objectName: "wacFan"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height) * 0.6
        height: width
        sourceSize: Qt.size(Math.ceil(width * Metrics.pictureScale), Math.ceil(width * Metrics.pictureScale))
        fillMode: Image.PreserveAspectFit
        source: Pictures.icon("CoolerFan", root.power === 1 ? Theme.on : Theme.textColor)
        // Started again from rest by every report while st is 1.
        FanTurn {
            item: root.item
            period: root.period
            running: root.power === 1
        }
    }
}
