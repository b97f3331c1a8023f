import QtQuick
import Quorvel.items
// The fan's tile content: the fan picture, turning once a second while the
// board reports it on (1). A report of 0 stops it where it is; any other
// value leaves the motion as it was. Also the fan in the fan's dialog.
//   FanView { item: itemObject }
Item {
    id: root
    property FanObject item
    readonly property int st: item !== null ? item.st : 0
    readonly property alias turning: turn.running
    readonly property alias angle: picture.rotation

    function redraw() {
        if (root.st === 1 && !turn.running) {
            picture.rotation = 0
            turn.start()
        } else if (root.st === 0 && turn.running) {
            turn.stop()
        }
    }

    objectName: "fanView"
    onStChanged: redraw()
    Component.onCompleted: redraw()

    Picture {
        id: picture
        objectName: "fanPicture"
        anchors.centerIn: parent
        size: Math.min(root.width, root.height) * 0.8
        name: "Fan"
        color: root.st !== 0 ? Theme.on : Theme.textColor
    }
    NumberAnimation {
        id: turn
        target: picture
        property: "rotation"
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
    }
}
