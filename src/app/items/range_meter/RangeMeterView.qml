import QtQuick
import Quorvel.items
// The distance meter's tile content: its picture, whatever the state.
//   RangeMeterView { item: itemObject }
Item {
    id: root
    property ItemObject item

    objectName: "rangeMeterView"

    Picture {
        objectName: "rangeMeterPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: KindViews.picture("RangeMeter")
        color: Theme.textColor
    }
}
