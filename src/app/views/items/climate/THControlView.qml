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
    property THControlObject item
    // The state is read once: each read builds it anew in C++.
    readonly property thControlState st: item !== null ? item.state : noState
    property thControlState noState
    readonly property int power: item !== null ? st.st : 0
    readonly property bool humidity: item !== null && st.isHumidity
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

    // The parts are placed by hand, left to right in every language: a page
    // draws many of these tiles, and a row, a column and boxes around the
    // pictures cost each one five objects. Each picture sits where an anchor
    // would centre it in its quarter's half (on a whole pixel, as
    // anchors.centerIn does), worked out once for both.
    readonly property real sideWidth: width / 4
    readonly property real pictureSize: Math.min(sideWidth, height / 2)
    readonly property real pictureX: (Math.trunc(sideWidth) % 2 ? (sideWidth + 1) / 2 : sideWidth / 2)
                                     - (Math.trunc(pictureSize) % 2 ? (pictureSize + 1) / 2 : pictureSize / 2)
    readonly property real pictureY: (Math.trunc(height / 2) % 2 ? (height / 2 + 1) / 2 : height / 4)
                                     - (Math.trunc(pictureSize) % 2 ? (pictureSize + 1) / 2 : pictureSize / 2)
    readonly property size pictureSource: Qt.size(Math.ceil(pictureSize * Metrics.pictureScale), Math.ceil(pictureSize * Metrics.pictureScale))

    Image {
        objectName: "thControlQuantity"
        x: root.pictureX
        y: root.pictureY
        width: root.pictureSize
        height: root.pictureSize
        sourceSize: root.pictureSource
        fillMode: Image.PreserveAspectFit
        source: Pictures.icon(root.humidity ? "Humidity" : "Temperature", Theme.textColor)
    }
    Image {
        id: fan
        objectName: "thControlFan"
        x: root.pictureX
        y: root.height / 2 + root.pictureY
        width: root.pictureSize
        height: root.pictureSize
        sourceSize: root.pictureSource
        fillMode: Image.PreserveAspectFit
        source: Pictures.icon("AirConditionerFan", Theme.textColor)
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
        text: (root.item !== null ? root.st.env : 25).toFixed(1) + (root.humidity ? "%" : "°")
        font.family: Theme.sevenSegmentFamily
        font.bold: true
        // Fitted to the box as the root gives it (the font's bindings come
        // before the text's own size, which would fit it three times).
        font.pixelSize: Metrics.fitPixelSize(text, Theme.sevenSegmentFamily, true, root.width * 3 / 4, root.height,
                                             Metrics.fontDisplay * 2, Metrics.fontCaption)
        // Centred: the same in every language, as the rest of the tile.
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: root.item !== null ? Theme.tone(root.st.tone) : Theme.off
    }
}
