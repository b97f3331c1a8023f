import QtQuick
import Quorvel.items
// The transfer switch's tile content: its picture, whatever the state.
//   ATSView { item: itemObject }
Item {
    id: root
    property AtsObject item

    objectName: "atsView"

    Picture {
        objectName: "atsPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: "ATS"
        color: root.item !== null && root.item.st !== 0 ? Theme.on
                                                                                               : Theme.textColor
    }
}
