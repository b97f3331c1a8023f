import QtQuick
import Quorvel

// The LED strip's tile content: the strip off, dimmed (a dim strip) or
// colourful while the board reports it on; an rgb strip at st exactly 1 shows
// its colour in the middle. Used inside ItemMainView / ItemThumbnailView and
// as the strip dialog's lamp.
//   PixelView { item: itemObject }
Item {
    id: root
    property ItemObject item
    readonly property bool hasState: item !== null && item.state !== undefined && item.state.br !== undefined
    readonly property bool on: hasState && item.state.on
    readonly property string type: item !== null ? LedStrips.typeOf(item) : ""

    objectName: "pixelView"

    Picture {
        objectName: "pixelStrip"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: !root.on ? "PixelOff" : (root.type === "dim" ? "PixelDim" : "PixelColorful")
        color: root.on ? Theme.on : Theme.textColor
    }
    Picture {
        objectName: "pixelCenter"
        anchors.centerIn: parent
        visible: root.on && root.type === "rgb" && root.item.state.st === 1
        size: Math.min(root.width, root.height) * 0.35
        name: "PixelCenter"
        color: root.hasState ? root.item.state.colorText : Theme.off
    }
}
