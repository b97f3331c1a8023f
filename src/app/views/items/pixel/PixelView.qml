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
    // The state is read once: each read builds it anew in C++.
    readonly property var st: item !== null ? item.state : undefined
    readonly property bool hasState: st !== undefined && st.br !== undefined
    readonly property bool on: hasState && st.on
    readonly property string type: item !== null ? LedStrips.typeOf(item) : ""

    objectName: "pixelView"

    // Plain pictures, not Picture: a page makes many of these tiles.
    Image {
        objectName: "pixelStrip"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height) * 0.8
        height: width
        sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(width * 2))
        fillMode: Image.PreserveAspectFit
        source: !root.on ? Pictures.icon("PixelOff", Theme.textColor)
                         : Pictures.icon(root.type === "dim" ? "PixelDim" : "PixelColorful", Theme.on)
    }
    Image {
        objectName: "pixelCenter"
        anchors.centerIn: parent
        visible: root.on && root.type === "rgb" && root.st.st === 1
        width: Math.min(root.width, root.height) * 0.35
        height: width
        sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(width * 2))
        fillMode: Image.PreserveAspectFit
        // Not loaded while it does not show.
        source: visible ? Pictures.icon("PixelCenter", root.hasState ? root.st.colorText : Theme.off) : ""
    }
}
