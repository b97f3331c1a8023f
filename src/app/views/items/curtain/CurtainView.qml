import QtQuick
import Qt.labs.lottieqt
import Quorvel

// The shutter's tile content: the picture its sequence has reached (the last
// one is the closed shutter), with the closed part shaded. While the shutter
// travels the shade glides towards the next picture from the moment the board
// reports the motion, and an arrow shows which way it goes.
// The horizontal door plays its looping vector animation instead; where that
// cannot play, its first picture stands.
//   CurtainView { item: itemObject }
Item {
    id: root
    property CurtainObject item
    // The state is read once: each read builds it anew in C++.
    readonly property curtainState st: item !== null ? item.state : noState
    property curtainState noState
    readonly property bool animated: item !== null && st.axis === "horizontal_door"
    readonly property bool moving: item !== null && st.moving
    // The shade drawn: the picture's closed part at rest; while travelling, it
    // glides to the next picture's over one step period.
    property real closedPart: 1

    function partOf(frame) {
        return item === null || st.frameCount < 2 ? 1 : (frame - 1) / (st.frameCount - 1)
    }
    function followState() {
        glide.stop()
        // Read from st itself: the bindings on it may not have caught up yet.
        if (item !== null && st.moving && st.axis !== "horizontal_door") {
            glide.from = closedPart
            glide.to = partOf(st.nextFrame)
            glide.duration = Math.max(0, st.stepMs)
            glide.start()
        } else {
            closedPart = partOf(item === null ? 1 : st.frame)
        }
    }
    onStChanged: followState()
    Component.onCompleted: followState()

    NumberAnimation {
        id: glide
        objectName: "curtainGlide"
        target: root
        property: "closedPart"
    }
    readonly property string pictureName: item === null ? KindViews.picture("Curtain", false)
                                                       : (animated ? "Door_H_1" : st.picture)
    readonly property bool playing: animated && door.status === Loader.Ready && doorLoaded
    // The door's animation has its file read (set by the animation itself).
    property bool doorLoaded: false

    objectName: "curtainView"

    // The picture centred in the tile less a margin of 10 all round (the
    // same centre as the tile's own), and the shades on it: no box, row or
    // spacer of their own, since a page draws many shutters.
    readonly property real side: Math.min(width - 20, height - 20) * 0.9
    readonly property bool shaded: !animated && item !== null
    readonly property bool vertical: item !== null && st.vertical

    // A plain picture, not Picture: a page makes many of these tiles.
    Image {
        id: picture
        objectName: "curtainPicture"
        readonly property string name: root.pictureName
        anchors.centerIn: parent
        visible: !root.playing
        width: root.side
        height: root.side
        sourceSize: Qt.size(Math.ceil(root.side * Metrics.pictureScale), Math.ceil(root.side * Metrics.pictureScale))
        fillMode: Image.PreserveAspectFit
        source: name.length > 0 ? Pictures.icon(name, Theme.textColor) : ""
    }

    // The closed part of the opening: from the top for the vertical axes
    // (the first shade alone), from both sides to the middle for the
    // horizontal curtain. Both are plain rectangles placed over the picture.
    Rectangle {
        objectName: "curtainShade"
        visible: root.shaded && width > 0 && height > 0
        x: picture.x
        y: picture.y
        width: root.vertical ? picture.width : picture.width / 2 * root.closedPart
        height: root.vertical ? picture.height * root.closedPart : picture.height
        color: Theme.muted
        opacity: 0.45
    }
    Rectangle {
        visible: root.shaded && !root.vertical && width > 0
        x: picture.x + picture.width - width
        y: picture.y
        width: picture.width / 2 * root.closedPart
        height: picture.height
        color: Theme.muted
        opacity: 0.45
    }

    // Which way it travels, shown at once when the board reports the motion.
    ToolkitIcon {
        objectName: "curtainMotion"
        visible: root.moving
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        size: Metrics.iconSmall
        color: Theme.textColor
        name: root.item === null ? "" : root.vertical ? (root.st.state === 2 ? "arrowUp" : "arrowDown")
                                                    : (root.st.state === 2 ? "arrowBack" : "arrowForward")
    }

    // Made only for the door that plays it: every other shutter's tile
    // would carry an idle player.
    Loader {
        id: door
        x: Metrics.gap
        y: Metrics.gap
        width: root.width - 2 * Metrics.gap
        height: root.height - 2 * Metrics.gap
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
