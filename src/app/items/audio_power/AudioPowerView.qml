import QtQuick
import Quorvel.items
// The amplifier switch's tile content: the amplifier on while the board
// reports any state other than 0, off otherwise.
//   AudioPowerView { item: itemObject }
Item {
    id: root
    property ItemObject item
    readonly property bool on: item !== null && item.on

    objectName: "audioPowerView"

    Picture {
        objectName: "audioPowerPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: root.on ? "AmplifireOn" : "AmplifireOff"
        color: root.on ? Theme.on : Theme.textColor
    }
}
