import QtQuick
import Quorvel.toolkit

// The few plain symbols of the controls that are no pictures of the image
// list (arrows, pause, mute, sun, snowflake, chevron, light bulb, plus,
// minus, water drop, air flow), drawn from paths on a 24 x 24 grid so they
// take any colour and size:
//   ToolkitIcon { name: "arrowUp"; size: Metrics.iconBox; color: Theme.onSurface }
// "arrowBack" and "arrowForward" turn round in right-to-left layouts, as
// reading direction arrows do; `followsDirection: false` keeps them physical.
Item {
    id: icon
    property string name
    property color color: Theme.onSurface
    property real size: Metrics.iconBox
    property bool followsDirection: name === "arrowBack" || name === "arrowForward"

    readonly property bool mirrored: followsDirection && LayoutMirroring.enabled

    objectName: "toolkitIcon"
    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    // Drawn as a picture of its path rather than as a Shape: the software
    // scene graph (offscreen renders, machines without a GPU) leaves a shape
    // that lies wholly outside a clipping list unclipped, so a row scrolled
    // out of a list drew its arrows over whatever lay below it. A picture is
    // clipped as every other, and one of a name, colour and size is rendered
    // once for all the icons that share it. The pictures' provider draws it
    // (in black, then in the colour) at once, so it is there in the first
    // frame; a data: address would be read on the engine's loader thread.
    Image {
        anchors.fill: parent
        sourceSize: Qt.size(Math.ceil(icon.size * Metrics.pictureScale), Math.ceil(icon.size * Metrics.pictureScale))
        fillMode: Image.PreserveAspectFit
        smooth: true
        asynchronous: false
        cache: true
        mirror: icon.mirrored
        source: Pictures.symbol(icon.name, icon.color)
    }
}
