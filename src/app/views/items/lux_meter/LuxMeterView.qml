import QtQuick
import Quorvel

// The lux meter's tile content: the dial, the pointer turned clockwise by
// lux x 270 / 100 degrees (upright at 0 %, not clamped above 100 %) and the
// level in percent along the bottom.
//   LuxMeterView { item: itemObject }
Item {
    id: root
    property ItemObject item
    readonly property var s: item !== null && item.state !== undefined ? item.state : null
    readonly property real pointerAngle: s === null ? 0 : s.pointerAngle

    objectName: "luxMeterView"
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Picture {
        objectName: "luxDial"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height)
        name: "LuxMeterMain"
        color: Theme.textColor36
    }
    Picture {
        objectName: "luxPointer"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.6
        name: "LuxMeterGage"
        color: Theme.warning
        rotation: root.pointerAngle
    }
    Text {
        objectName: "luxLabel"
        textFormat: Text.PlainText
        anchors.bottom: parent.bottom
        width: root.width
        height: root.height / 5
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Metrics.fitPixelSize(text, Theme.fontFamily, false, width, height, Metrics.fontTitle, 6)
        font.family: Theme.fontFamily
        color: Theme.textColor
        text: (root.s === null ? 0 : root.s.lux) + "%"
    }
}
