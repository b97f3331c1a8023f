import QtQuick
import Quorvel

// The tile content of fan coils, thermostatic controllers and air
// conditioners: the mode (sun heating, snowflake cooling) over the fan, which
// turns once a second while the unit runs, and the middle of the wanted band.
// The room temperature shows in the dialog only.
//   FanCoilView { item: itemObject }
Item {
    id: root
    property FanCoilObject item
    // The state is read once: each read builds it anew in C++.
    readonly property fanCoilState st: item !== null ? item.state : noState
    property fanCoilState noState
    readonly property int power: item !== null ? st.st : 0
    readonly property bool cooling: item !== null && st.mode === 1
    // Like the fan tile: st 1 starts the turning from 0, st 0 stops it where
    // it is, other values leave it as it was.
    property bool turning: false

    function follow() {
        if (root.power === 1 && !root.turning) {
            fan.rotation = 0
            root.turning = true
        } else if (root.power === 0 && root.turning) {
            root.turning = false
        }
    }

    objectName: "fanCoilView"
    onPowerChanged: follow()
    Component.onCompleted: follow()

    // The mode over the fan in the first quarter (the first in the reading
    // direction), each centred in its half; the band's middle in the rest.
    // Placed without layout items: a region draws many of these tiles.
    readonly property real side: width / 4
    readonly property real iconSize: Math.min(side, height / 2)
    readonly property real sideX: LayoutMirroring.enabled ? width - side : 0
    // The toolkit's sun or snowflake as one plain picture (a ToolkitIcon is
    // two items).
    Image {
        objectName: "fanCoilMode"
        x: root.sideX + (root.side - width) / 2
        y: (root.height / 2 - height) / 2
        width: root.iconSize
        height: root.iconSize
        sourceSize: Qt.size(Math.ceil(root.iconSize * 2), Math.ceil(root.iconSize * 2))
        fillMode: Image.PreserveAspectFit
        source: Pictures.symbol(root.cooling ? "snowflake" : "sun", root.cooling ? Theme.accent : Theme.warning)
    }
    Image {
        id: fan
        objectName: "fanCoilFan"
        x: root.sideX + (root.side - width) / 2
        y: root.height / 2 + (root.height / 2 - height) / 2
        width: root.iconSize
        height: root.iconSize
        sourceSize: Qt.size(Math.ceil(root.iconSize * 2), Math.ceil(root.iconSize * 2))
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
        objectName: "fanCoilMiddle"
        textFormat: Text.PlainText
        x: LayoutMirroring.enabled ? 0 : root.side
        width: root.width * 3 / 4
        height: root.height
        text: (root.item !== null ? root.st.middle : 25) + "°"
        font.family: Theme.sevenSegmentFamily
        font.bold: true
        // Fitted to the box as the root gives it (the font's bindings come
        // before the text's own size, which would fit it three times).
        font.pixelSize: Metrics.fitPixelSize(text, Theme.sevenSegmentFamily, true, root.width * 3 / 4, root.height,
                                             Metrics.fontDisplay * 2, Metrics.fontCaption)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: Theme.textColor
        opacity: 190 / 255
    }
}
