import QtQuick
import Quorvel

// The dimmer's tile content: off, or one of three brightness steps (below 31,
// 31 to 60, above 60) while the board reports it on. Also the lamp inside
// the dimmer dialog's ring.
//   DimmerView { item: itemObject }
Item {
    id: root
    property ItemObject item
    // The state is read once: each read builds it anew in C++.
    readonly property var st: item !== null ? item.state : undefined
    readonly property bool on: st !== undefined && st.on === true
    readonly property string pictureName: st !== undefined && st.picture !== undefined ? st.picture : "DimmerOff"

    objectName: "dimmerView"

    Picture {
        objectName: "dimmerPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: root.pictureName
        color: root.on ? Theme.on : Theme.textColor
    }
}
