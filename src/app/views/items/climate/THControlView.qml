import QtQuick
import Quorvel

// The tile content of a thermostatic controller: the measured quantity's
// picture over a fan that turns once a second while the output is on, and the
// measured value in seven-segment figures in its status colour (grey while
// automatic control is off; green when the value is where it should be;
// yellow while the output works toward it, red when it does not).
//   THControlView { item: itemObject }
Item {
    id: root
    property ItemObject item
    readonly property var st: item !== null && item.state !== undefined ? item.state : null
    readonly property int power: st !== null ? st.st : 0
    readonly property bool humidity: st !== null && st.isHumidity
    // st 1 starts the fan from rest, st 0 stops it, other values leave it.
    property bool turning: false

    function follow() {
        if (root.power === 1 && !root.turning) {
            fan.rotation = 0
            root.turning = true
        } else if (root.power === 0 && root.turning) {
            root.turning = false
        }
    }

    objectName: "thControlView"
    onPowerChanged: follow()
    Component.onCompleted: follow()

    // Where an anchor would centre a side of `side` in `extent` (on a whole
    // pixel, as anchors.centerIn does). The parts are placed by hand, left to
    // right in every language: a page draws many of these tiles, and a row,
    // a column and boxes around the pictures cost each one five objects.
    function centred(extent, side) {
        return (Math.trunc(extent) % 2 ? (extent + 1) / 2 : extent / 2)
                - (Math.trunc(side) % 2 ? (side + 1) / 2 : side / 2)
    }
    readonly property real sideWidth: width / 4
    readonly property real pictureSize: Math.min(sideWidth, height / 2)

    Picture {
        objectName: "thControlQuantity"
        x: root.centred(root.sideWidth, width)
        y: root.centred(root.height / 2, height)
        name: root.humidity ? "Humidity" : "Temperature"
        size: root.pictureSize
    }
    Picture {
        id: fan
        objectName: "thControlFan"
        x: root.centred(root.sideWidth, width)
        y: root.height / 2 + root.centred(root.height / 2, height)
        name: "AirConditionerFan"
        size: root.pictureSize
        RotationAnimation on rotation {
            running: root.turning
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: 1000
        }
    }
    Text {
        objectName: "thControlValue"
        x: root.sideWidth
        width: root.width * 3 / 4
        height: root.height
        textFormat: Text.PlainText
        text: (root.st !== null ? root.st.env : 25).toFixed(1) + (root.humidity ? "%" : "°")
        font.family: Theme.sevenSegmentFamily
        font.bold: true
        font.pixelSize: Metrics.fitPixelSize(text, Theme.sevenSegmentFamily, true, width, height,
                                             Metrics.fontDisplay * 2, Metrics.fontCaption)
        // Left to right in every language, as the rest of the tile.
        LayoutMirroring.enabled: false
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: root.st !== null ? root.st.color : Theme.off
    }
}
