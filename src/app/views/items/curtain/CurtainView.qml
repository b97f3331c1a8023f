import QtQuick
import Qt.labs.lottieqt
import Quorvel

// The shutter's tile content: the picture its sequence has reached (the last
// one is the closed shutter), with the closed part shaded so each step shows.
// The horizontal door plays its looping vector animation instead; where that
// cannot play, its first picture stands.
//   CurtainView { item: itemObject }
Item {
    id: root
    property ItemObject item
    readonly property var st: item !== null && item.state !== undefined ? item.state : null
    readonly property bool animated: st !== null && st.axis === "horizontal_door"
    readonly property real closedPart: st === null || st.frameCount < 2 ? 1 : (st.frame - 1) / (st.frameCount - 1)
    readonly property string pictureName: st === null ? KindViews.picture("Curtain", false)
                                                       : (animated ? "Door_H_1" : st.picture)
    readonly property bool playing: animated && door.status === Loader.Ready && doorLoaded
    // The door's animation has its file read (set by the animation itself).
    property bool doorLoaded: false

    objectName: "curtainView"

    Item {
        id: box
        anchors.fill: parent
        anchors.margins: 10

        Picture {
            id: picture
            objectName: "curtainPicture"
            anchors.centerIn: parent
            visible: !root.playing
            size: Math.min(box.width, box.height) * 0.9
            name: root.pictureName
            color: Theme.textColor
        }

        // The closed part of the opening: from the top for the vertical axes,
        // from both sides to the middle for the horizontal curtain.
        Rectangle {
            objectName: "curtainShade"
            visible: !root.animated && root.st !== null && root.st.vertical
            x: picture.x
            y: picture.y
            width: picture.width
            height: picture.height * root.closedPart
            color: Theme.muted
            opacity: 0.45
        }
        Row {
            visible: !root.animated && root.st !== null && !root.st.vertical
            x: picture.x
            y: picture.y
            width: picture.width
            height: picture.height
            LayoutMirroring.enabled: false
            Rectangle {
                width: picture.width / 2 * root.closedPart
                height: parent.height
                color: Theme.muted
                opacity: 0.45
            }
            Item { width: picture.width * (1 - root.closedPart); height: 1 }
            Rectangle {
                width: picture.width / 2 * root.closedPart
                height: parent.height
                color: Theme.muted
                opacity: 0.45
            }
        }

        // Made only for the door that plays it: every other shutter's tile
        // would carry an idle player.
        Loader {
            id: door
            anchors.fill: parent
            active: root.animated
            onActiveChanged: if (!active) root.doorLoaded = false
            sourceComponent: LottieAnimation {
                objectName: "curtainAnimation"
                visible: root.playing
                source: "qrc:/quorvel/animations/horizontal_door.json"
                loops: LottieAnimation.Infinite
                autoPlay: true
                quality: LottieAnimation.MediumQuality
                onStatusChanged: root.doorLoaded = status === LottieAnimation.Ready
            }
        }
    }
}
