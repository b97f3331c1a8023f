import QtQuick
import Quorvel.items
// The switched light's tile content: the lamp on while the board reports any
// state other than 0, off otherwise. Used inside ItemMainView /
// ItemThumbnailView (which give it `item`) and as the light dialog's lamp.
//   SwlView { item: itemObject }
Item {
    id: root
    property ItemObject item
    readonly property bool on: item !== null && item.on

    objectName: "swlView"

    Picture {
        objectName: "swlLamp"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: KindViews.picture("SW_LIGHT", root.on)
        color: root.on ? Theme.on : Theme.textColor
    }
}
