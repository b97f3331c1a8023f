import QtQuick
import Quorvel

// The few plain symbols of the controls that are no pictures of the image
// list (arrows, pause, sun, snowflake, chevron, light bulb, plus, minus, water
// drop, air flow), drawn from paths on a 24 x 24 grid so they take any
// colour and size:
//   ToolkitIcon { name: "arrowUp"; size: Metrics.iconBox; color: Theme.onSurface }
// "arrowBack" and "arrowForward" turn round in right-to-left layouts, as
// reading direction arrows do; `followsDirection: false` keeps them physical.
Item {
    id: icon
    property string name
    property color color: Theme.onSurface
    property real size: Metrics.iconBox
    property bool followsDirection: name === "arrowBack" || name === "arrowForward"

    readonly property var paths: ({
        arrowUp: "M11 20 V7.8 L5.4 13.4 L4 12 L12 4 L20 12 L18.6 13.4 L13 7.8 V20 Z",
        arrowDown: "M13 4 V16.2 L18.6 10.6 L20 12 L12 20 L4 12 L5.4 10.6 L11 16.2 V4 Z",
        arrowBack: "M20 11 H7.8 L13.4 5.4 L12 4 L4 12 L12 20 L13.4 18.6 L7.8 13 H20 Z",
        arrowForward: "M4 11 H16.2 L10.6 5.4 L12 4 L20 12 L12 20 L10.6 18.6 L16.2 13 H4 Z",
        pause: "M6 5 H10 V19 H6 Z M14 5 H18 V19 H14 Z",
        chevronForward: "M8.6 16.6 L13.2 12 L8.6 7.4 L10 6 L16 12 L10 18 Z",
        plus: "M11 5 H13 V11 H19 V13 H13 V19 H11 V13 H5 V11 H11 Z",
        minus: "M5 11 H19 V13 H5 Z",
        waterDrop: "M12 3 C12 3 6 10 6 14 C6 17.3 8.7 20 12 20 C15.3 20 18 17.3 18 14 C18 10 12 3 12 3 Z",
        airFlow: "M3 7 H15 C16.1 7 16.1 5 15 5 H13 V3 H15 C18.7 3 18.7 9 15 9 H3 Z M3 11 H20 V13 H3 Z M3 15 H13 C16.7 15 16.7 21 13 21 H11 V19 H13 C14.1 19 14.1 17 13 17 H3 Z",
        lightbulb: "M9 21 H15 V20 H9 Z M12 2 C8.1 2 5 5.1 5 9 C5 11.4 6.2 13.5 8 14.7 V17 C8 17.6 8.4 18 9 18 H15 C15.6 18 16 17.6 16 17 V14.7 C17.8 13.5 19 11.4 19 9 C19 5.1 15.9 2 12 2 Z",
        // A disc of radius 5 with eight rounded rays (2 wide, 4 long) from
        // 7.5 to 11.5 out, every 45 degrees.
        sun: "M17 12 A5 5 0 0 1 7 12 A5 5 0 0 1 17 12 Z M13 1.5 L13 3.5 A1 1 0 0 1 11 3.5 L11 1.5 A1 1 0 0 1 13 1.5 Z M20.13 5.28 L18.72 6.7 A1 1 0 0 1 17.3 5.28 L18.72 3.87 A1 1 0 0 1 20.13 5.28 Z M22.5 13 L20.5 13 A1 1 0 0 1 20.5 11 L22.5 11 A1 1 0 0 1 22.5 13 Z M18.72 20.13 L17.3 18.72 A1 1 0 0 1 18.72 17.3 L20.13 18.72 A1 1 0 0 1 18.72 20.13 Z M11 22.5 L11 20.5 A1 1 0 0 1 13 20.5 L13 22.5 A1 1 0 0 1 11 22.5 Z M3.87 18.72 L5.28 17.3 A1 1 0 0 1 6.7 18.72 L5.28 20.13 A1 1 0 0 1 3.87 18.72 Z M1.5 11 L3.5 11 A1 1 0 0 1 3.5 13 L1.5 13 A1 1 0 0 1 1.5 11 Z M5.28 3.87 L6.7 5.28 A1 1 0 0 1 5.28 6.7 L3.87 5.28 A1 1 0 0 1 5.28 3.87 Z",
        // Three crossing rounded strokes (2 wide, 20 long) every 60 degrees,
        // each with two rounded branches (2 x 4, turned 45 degrees) at
        // either end.
        snowflake: "M13 3 L13 21 A1 1 0 0 1 11 21 L11 3 A1 1 0 0 1 13 3 Z M10 3.59 L11.41 5 A1 1 0 0 1 10 6.41 L8.59 5 A1 1 0 0 1 10 3.59 Z M15.41 5 L14 6.41 A1 1 0 0 1 12.59 5 L14 3.59 A1 1 0 0 1 15.41 5 Z M11.41 19 L10 20.41 A1 1 0 0 1 8.59 19 L10 17.59 A1 1 0 0 1 11.41 19 Z M14 17.59 L15.41 19 A1 1 0 0 1 14 20.41 L12.59 19 A1 1 0 0 1 14 17.59 Z M20.29 8.37 L4.71 17.37 A1 1 0 0 1 3.71 15.63 L19.29 6.63 A1 1 0 0 1 20.29 8.37 Z M18.29 6.06 L17.77 7.99 A1 1 0 0 1 15.84 7.48 L16.36 5.54 A1 1 0 0 1 18.29 6.06 Z M19.77 11.46 L17.84 10.94 A1 1 0 0 1 18.36 9.01 L20.29 9.52 A1 1 0 0 1 19.77 11.46 Z M5.64 14.99 L3.71 14.48 A1 1 0 0 1 4.23 12.54 L6.16 13.06 A1 1 0 0 1 5.64 14.99 Z M8.16 16.52 L7.64 18.46 A1 1 0 0 1 5.71 17.94 L6.23 16.01 A1 1 0 0 1 8.16 16.52 Z M19.29 17.37 L3.71 8.37 A1 1 0 0 1 4.71 6.63 L20.29 15.63 A1 1 0 0 1 19.29 17.37 Z M20.29 14.48 L18.36 14.99 A1 1 0 0 1 17.84 13.06 L19.77 12.54 A1 1 0 0 1 20.29 14.48 Z M16.36 18.46 L15.84 16.52 A1 1 0 0 1 17.77 16.01 L18.29 17.94 A1 1 0 0 1 16.36 18.46 Z M6.23 7.99 L5.71 6.06 A1 1 0 0 1 7.64 5.54 L8.16 7.48 A1 1 0 0 1 6.23 7.99 Z M6.16 10.94 L4.23 11.46 A1 1 0 0 1 3.71 9.52 L5.64 9.01 A1 1 0 0 1 6.16 10.94 Z"
    })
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
        sourceSize: Qt.size(Math.ceil(icon.size * 2), Math.ceil(icon.size * 2))
        fillMode: Image.PreserveAspectFit
        smooth: true
        asynchronous: false
        cache: true
        mirror: icon.mirrored
        // (Naming the Pictures singleton makes it, and with it the provider.)
        source: icon.paths[icon.name] === undefined || !Pictures ? "" : "image://quorvel/svg/" + Qt.btoa(
            '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="black'
            // The snowflake's strokes overlap: by winding, no holes there.
            + '" fill-rule="' + (icon.name === "snowflake" ? "nonzero" : "evenodd")
            + '" d="' + icon.paths[icon.name] + '"/></svg>')
            + "?color=" + (Math.round(icon.color.a * 255) * 16777216 + Math.round(icon.color.r * 255) * 65536
                           + Math.round(icon.color.g * 255) * 256 + Math.round(icon.color.b * 255)).toString(16)
    }
}
