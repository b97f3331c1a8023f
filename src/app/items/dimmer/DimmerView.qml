import QtQuick
import Quorvel.items
// The dimmer's tile content: off, or one of three brightness steps (below 31,
// 31 to 60, above 60) while the board reports it on. Also the lamp inside
// the dimmer dialog's ring.
//   DimmerView { item: itemObject }
Item {
    id: root
    property DimmerObject item
    readonly property bool on: item !== null && item.on
    readonly property string pictureName: item !== null ? item.levelPicture : "DimmerOff"

    objectName: "dimmerView"

    Picture {
        objectName: "dimmerPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: root.pictureName
        color: root.on ? Theme.on : Theme.textColor
    }
}
