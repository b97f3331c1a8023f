import QtQuick
import Quorvel

// The lux meter's tile content: the dial, the pointer turned clockwise by
// lux x 270 / 100 degrees (upright at 0 %, not clamped above 100 %) and the
// level in percent along the bottom, below the dial rather than on its ring.
//   LuxMeterView { item: itemObject }
Item {
    id: root
    property LuxMeterObject item
    readonly property real pointerAngle: item === null ? 0 : item.state.pointerAngle
    // The level's box is the bottom fifth; the dial fills what is above it.
    readonly property real labelHeight: height / 5
    readonly property real dialSize: Math.min(width, height - labelHeight)

    objectName: "luxMeterView"
    // The same in every language: the parts are centred, so no mirroring
    // of their own is needed.

    // Plain pictures, not Picture: a page makes many of these tiles.
    Image {
        id: dial
        objectName: "luxDial"
        x: (root.width - width) / 2
        y: (root.height - root.labelHeight - height) / 2
        width: root.dialSize
        height: width
        sourceSize: Qt.size(Math.ceil(width * Metrics.pictureScale), Math.ceil(width * Metrics.pictureScale))
        fillMode: Image.PreserveAspectFit
        source: Pictures.icon("LuxMeterMain", Theme.textColor36)
    }
    Image {
        objectName: "luxPointer"
        anchors.centerIn: dial
        width: root.dialSize * 0.6
        height: width
        sourceSize: Qt.size(Math.ceil(width * Metrics.pictureScale), Math.ceil(width * Metrics.pictureScale))
        fillMode: Image.PreserveAspectFit
        source: Pictures.icon("LuxMeterGage", Theme.warning)
        rotation: root.pointerAngle
    }
    Text {
        objectName: "luxLabel"
        textFormat: Text.PlainText
        anchors.bottom: parent.bottom
        width: root.width
        height: root.labelHeight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // Fitted to the box as the root gives it (the font's bindings come
        // before the text's own size, which would fit it three times).
        font.pixelSize: Metrics.fitPixelSize(text, Theme.fontFamily, false, root.width, root.labelHeight, Metrics.fontTitle, 6)
        font.family: Theme.fontFamily
        color: Theme.textColor
        text: (root.item === null ? 0 : root.item.state.lux) + "%"
    }
}
