import QtQuick
import Quorvel.items
// A transmitter's tile content: the infrared or the radio transmitter picture.
//   UniversalRemoteView { item: transmitterObject }
Item {
    id: root
    property ItemObject item

    objectName: "universalRemoteView"

    Picture {
        objectName: "universalRemotePicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: root.item ? root.item.picture() : ""
        color: Theme.textColor
    }
}
