import QtQuick
import QtQuick.Shapes
import Quorvel

// The few plain symbols of the controls that are no pictures of the image
// list (arrows, pause, sun, snowflake, chevron, light bulb), drawn as shapes
// on a 24 x 24 grid so they take any colour and size:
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
        lightbulb: "M9 21 H15 V20 H9 Z M12 2 C8.1 2 5 5.1 5 9 C5 11.4 6.2 13.5 8 14.7 V17 C8 17.6 8.4 18 9 18 H15 C15.6 18 16 17.6 16 17 V14.7 C17.8 13.5 19 11.4 19 9 C19 5.1 15.9 2 12 2 Z"
    })
    readonly property bool mirrored: followsDirection && LayoutMirroring.enabled

    objectName: "toolkitIcon"
    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    Item {
        width: 24
        height: 24
        scale: icon.size / 24
        transformOrigin: Item.TopLeft
        transform: Scale { origin.x: 12; xScale: icon.mirrored ? -1 : 1 }

        // Only the drawing of the named symbol is made: a tile of icons
        // would otherwise carry every symbol's shapes hidden.
        Loader {
            anchors.fill: parent
            sourceComponent: icon.name === "sun" ? sun : icon.name === "snowflake" ? snowflake
                           : icon.paths[icon.name] !== undefined ? pathShape : null
        }
        Component {
            id: pathShape
            Shape {
                ShapePath {
                    fillColor: icon.color
                    strokeColor: "transparent"
                    PathSvg { path: icon.paths[icon.name] !== undefined ? icon.paths[icon.name] : "" }
                }
            }
        }

        // The sun: a disc with eight rays.
        Component {
            id: sun
            Item {
                Rectangle {
                    x: 7; y: 7; width: 10; height: 10; radius: 5
                    color: icon.color
                }
                Repeater {
                    model: 8
                    Rectangle {
                        x: 11; y: 0.5; width: 2; height: 4; radius: 1
                        color: icon.color
                        transform: Rotation { origin.x: 1; origin.y: 11.5; angle: index * 45 }
                    }
                }
            }
        }

        // The snowflake: three crossing strokes with small branches.
        Component {
            id: snowflake
            Item {
                Repeater {
                    model: 3
                    Item {
                        anchors.fill: parent
                        rotation: index * 60
                        Rectangle { x: 11; y: 2; width: 2; height: 20; radius: 1; color: icon.color }
                        Rectangle { x: 9; y: 3; width: 2; height: 4; radius: 1; rotation: -45; color: icon.color }
                        Rectangle { x: 13; y: 3; width: 2; height: 4; radius: 1; rotation: 45; color: icon.color }
                        Rectangle { x: 9; y: 17; width: 2; height: 4; radius: 1; rotation: 45; color: icon.color }
                        Rectangle { x: 13; y: 17; width: 2; height: 4; radius: 1; rotation: -45; color: icon.color }
                    }
                }
            }
        }
    }
}
