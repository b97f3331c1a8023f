import QtQuick
import Quorvel.items
// The tunable-white light's tile content: off, or a picture of the reported
// brightness band (up to 30, 31 to 60, above 60). The temperature is not
// shown. Used inside the tile frames and in the middle of the dialog's dial.
//   ZelLightView { item: itemObject }
Item {
    id: root
    property ZelLightObject item
    readonly property bool hasState: item !== null
    readonly property bool on: hasState && item.on

    objectName: "zelLightView"

    Picture {
        objectName: "zelLightPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: root.hasState ? root.item.levelPicture : KindViews.picture("ZelLight")
        color: root.on ? Theme.on : Theme.textColor
    }
}
