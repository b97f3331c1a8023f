import QtQuick
import Quorvel.items
// The LED strip's tile content: the strip off, dimmed (a dim strip) or
// colourful while the board reports it on; an rgb strip at st exactly 1 shows
// its colour in the middle. Used inside ItemMainView / ItemThumbnailView and
// as the strip dialog's lamp.
//   PixelView { item: itemObject }
Item {
    id: root
    property PixelObject item
    readonly property bool hasState: item !== null
    readonly property bool on: hasState && item.on
    readonly property string type: item !== null ? LedStrips.typeOf(item) : ""

    objectName: "pixelView"

    // Plain pictures, not Picture: a page makes many of these tiles.
    Image {
        objectName: "pixelStrip"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height) * 0.8
        height: width
        sourceSize: Qt.size(Math.ceil(width * Metrics.pictureScale), Math.ceil(width * Metrics.pictureScale))
        fillMode: Image.PreserveAspectFit
        source: !root.on ? Pictures.icon("PixelOff", Theme.textColor)
                         : Pictures.icon(root.type === "dim" ? "PixelDim" : "PixelColorful", Theme.on)
    }
    Image {
        objectName: "pixelCenter"
        anchors.centerIn: parent
        visible: root.on && root.type === "rgb" && root.item.st === 1
        width: Math.min(root.width, root.height) * 0.35
        height: width
        sourceSize: Qt.size(Math.ceil(width * Metrics.pictureScale), Math.ceil(width * Metrics.pictureScale))
        fillMode: Image.PreserveAspectFit
        // Not loaded while it does not show.
        source: visible ? Pictures.icon("PixelCenter", root.hasState ? root.item.colorText : Theme.off) : ""
    }
}
