import QtQuick
import Qt.labs.lottieqt
import Quorvel.items
// The shutter's tile content: the picture its sequence has reached (the last
// one is the closed shutter), with the closed part shaded. While the shutter
// travels the shade glides towards the next picture from the moment the board
// reports the motion, and an arrow shows which way it goes (CurtainFace).
// The horizontal door plays its looping vector animation instead; where that
// cannot play, its first picture stands.
//   CurtainView { item: itemObject }
Item {
    id: root
    property CurtainObject item
    // The door's animation has its file read (set by the animation itself).
    property bool doorLoaded: false

    objectName: "curtainView"

    // Drawn as one item that reads the state once per report: a page draws
    // many shutters.
    CurtainFace {
        id: face
        objectName: "curtainFace"
        width: root.width
        height: root.height
        item: root.item
        theme: Theme
        metrics: Metrics
        mirrored: LayoutMirroring.enabled
        covered: root.doorLoaded
    }

    // Made only for the door that plays it: every other shutter's tile
    // would carry an idle player. Made after the page is up: until it
    // plays, the first picture stands.
    Loader {
        id: door
        asynchronous: true
        x: Metrics.gap
        y: Metrics.gap
        width: root.width - 2 * Metrics.gap
        height: root.height - 2 * Metrics.gap
        active: face.animated
        onActiveChanged: if (!active) root.doorLoaded = false
        sourceComponent: LottieAnimation {
            objectName: "curtainAnimation"
            visible: root.doorLoaded
            source: "qrc:/quorvel/animations/horizontal_door.json"
            loops: LottieAnimation.Infinite
            autoPlay: true
            quality: LottieAnimation.MediumQuality
            onStatusChanged: root.doorLoaded = status === LottieAnimation.Ready
        }
    }
}
