import QtQuick
import Quorvel.items
// The socket's tile content: the socket (or the appliance picture the
// building's settings give it) lit while the board reports it on.
//   OutletView { item: itemObject }
Item {
    id: root
    property OutletObject item
    readonly property bool on: item !== null && item.on

    objectName: "outletView"

    Picture {
        objectName: "outletPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: root.item === null ? KindViews.picture("OUTLET", false) : (root.on ? root.item.onPicture : root.item.offPicture)
        color: root.on ? Theme.on : Theme.textColor
    }
}
