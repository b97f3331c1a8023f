import QtQuick
import Quorvel

// The socket's tile content: the socket (or the appliance picture the
// building's settings give it) lit while the board reports it on.
//   OutletView { item: itemObject }
Item {
    id: root
    property ItemObject item
    readonly property var st: item !== null && item.state !== undefined ? item.state : null
    readonly property bool on: st !== null && st.on

    objectName: "outletView"

    Picture {
        objectName: "outletPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: root.st === null ? KindViews.picture("OUTLET", false) : (root.on ? root.st.pictureOn : root.st.picture)
        color: root.on ? Theme.on : Theme.textColor
    }
}
