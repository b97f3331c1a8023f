import QtQuick
import Quorvel.items
// The colour light's tile content: the light's colour in a circle while the
// board reports it on (state exactly 1), the palette always over it. The
// colour shown is the one the light keeps, so a colour just picked shows at
// once. Used inside ItemMainView / ItemThumbnailView and as the dialog's lamp.
//   RgbView { item: itemObject }
Item {
    id: root
    property RgbObject item
    readonly property bool hasState: item !== null
    readonly property bool on: hasState && item.on

    objectName: "rgbView"

    // Plain pictures, not Picture: a page makes many of these tiles.
    Image {
        objectName: "rgbColour"
        property color color: root.hasState ? root.item.colorText : Theme.off
        anchors.centerIn: parent
        visible: root.on
        width: Math.min(root.width, root.height) * 0.8
        height: width
        sourceSize: Qt.size(Math.ceil(width * Metrics.pictureScale), Math.ceil(width * Metrics.pictureScale))
        fillMode: Image.PreserveAspectFit
        // Not loaded while it does not show (an off light).
        source: visible ? Pictures.icon("Circle", color) : ""
    }
    Image {
        objectName: "rgbPalette"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height) * 0.5
        height: width
        sourceSize: Qt.size(Math.ceil(width * Metrics.pictureScale), Math.ceil(width * Metrics.pictureScale))
        fillMode: Image.PreserveAspectFit
        source: Pictures.icon("ColorCircle", Theme.textColor)
    }
}
