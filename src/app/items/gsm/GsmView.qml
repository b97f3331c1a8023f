import QtQuick
import Quorvel.items
// The GSM module's tile content: the SIM card, whatever the state.
//   GsmView { item: itemObject }
Item {
    id: root
    property ItemObject item

    objectName: "gsmView"

    Picture {
        objectName: "gsmSimCard"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: KindViews.picture("GSM_Module")
        color: Theme.textColor
    }
}
