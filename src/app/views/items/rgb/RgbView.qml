import QtQuick
import Quorvel

// The colour light's tile content: the light's colour in a circle while the
// board reports it on (state exactly 1), the palette always over it. The
// colour shown is the one the light keeps, so a colour just picked shows at
// once. Used inside ItemMainView / ItemThumbnailView and as the dialog's lamp.
//   RgbView { item: itemObject }
Item {
    id: root
    property ItemObject item
    // The state is read once: each read builds it anew in C++.
    readonly property var st: item !== null ? item.state : undefined
    readonly property bool hasState: st !== undefined
    readonly property bool on: hasState && st.on

    objectName: "rgbView"

    Picture {
        objectName: "rgbColour"
        anchors.centerIn: parent
        visible: root.on
        size: Math.min(root.width, root.height) * 0.8
        // Not loaded while it does not show (an off light).
        name: visible ? "Circle" : ""
        color: root.hasState ? root.st.colorText : Theme.off
    }
    Picture {
        objectName: "rgbPalette"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.5
        name: KindViews.picture("RGB_LIGHT")
        color: Theme.textColor
    }
}
