import QtQuick
import QtQuick.Shapes
import Quorvel.toolkit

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
            // With t the tail's width, a its top and r its rise:
            // own: (w - t, a), (w - t, h - r), (w, h); other: (t, a), (0, h), (t, h - r).
            startX: shape.onRight ? shape.width - shape.tailWidth : shape.tailWidth
            startY: Metrics.bubbleTailTop
            PathLine {
                x: shape.onRight ? shape.width - shape.tailWidth : 0
                y: shape.onRight ? shape.height - Metrics.bubbleTailRise : shape.height
            }
            PathLine {
                x: shape.onRight ? shape.width : shape.tailWidth
                y: shape.onRight ? shape.height : shape.height - Metrics.bubbleTailRise
            }
        }
    }
}
