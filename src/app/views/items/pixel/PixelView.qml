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
        visible: root.on && root.type === "rgb" && root.st.st === 1
        size: Math.min(root.width, root.height) * 0.35
        // Not loaded while it does not show.
        name: visible ? "PixelCenter" : ""
        color: root.hasState ? root.st.colorText : Theme.off
    }
}
