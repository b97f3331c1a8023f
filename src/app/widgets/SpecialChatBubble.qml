import QtQuick
import QtQuick.Shapes
import Quorvel

// The painted shape of a chat bubble: a rounded body and a tail at the bottom
// corner of the sender's side, one colour, no outline. The side is physical
// (the alignment's right or left), never mirrored with the language.
//   alignment: Qt.AlignTop | Qt.AlignRight   // own message: tail at the bottom right
Item {
    id: shape
    property color color: Theme.otherMessage
    property int alignment: Qt.AlignTop | Qt.AlignLeft
    property bool tail: true

    readonly property bool onRight: (alignment & Qt.AlignRight) !== 0
    // The strip on the sender's side that the tail takes.
    readonly property real tailWidth: Metrics.bubbleTail
    readonly property real bodyInset: Metrics.spacing
    readonly property real bodyRadius: Metrics.radiusMedium

    Rectangle {
        objectName: "bubbleBody"
        x: shape.onRight ? 0 : shape.bodyInset
        width: Math.max(0, shape.width - shape.bodyInset)
        height: shape.height
        radius: shape.bodyRadius
        color: shape.color
    }

    Shape {
        objectName: "bubbleTail"
        visible: shape.tail
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillColor: shape.color
            // Own: (w - 10, 4), (w - 10, h - 5), (w, h); other: (10, 4), (0, h), (10, h - 5).
            startX: shape.onRight ? shape.width - shape.tailWidth : shape.tailWidth
            startY: 4
            PathLine {
                x: shape.onRight ? shape.width - shape.tailWidth : 0
                y: shape.onRight ? shape.height - 5 : shape.height
            }
            PathLine {
                x: shape.onRight ? shape.width : shape.tailWidth
                y: shape.onRight ? shape.height : shape.height - 5
            }
        }
    }
}
