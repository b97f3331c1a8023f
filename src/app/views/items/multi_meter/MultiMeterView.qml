import QtQuick
import QtQuick.Shapes
import Quorvel

// The multimeter's tile content: a radial gauge from 0 to the reported
// maximum display, a 240-degree arc open at the bottom (150 to 30 degrees,
// clockwise from the rightward horizontal), a band in the colour of the
// quantity, the needle at the reported value (held at the nearer end outside
// the scale, at the start when the scale has no length) and, in the tile
// only, the value with two decimals and its unit. In a thumbnail it shows
// the band and the needle only. Transparent behind its scale.
//   MultiMeterView { item: itemObject }
Item {
    id: root
    property ItemObject item
    readonly property var s: item !== null && item.state !== undefined ? item.state : null
    // Inside a thumbnail (ItemThumbnailView) the gauge is drawn bare.
    property bool thumbnail: false
    readonly property real radius: Math.min(width, height) / 2 * 0.95
    readonly property real cx: width / 2
    readonly property real cy: height / 2
    readonly property color quantityColour: s === null ? Theme.danger
                                            : s.colourRole === "warning" ? Theme.warning
                                            : s.colourRole === "accent" ? Theme.accent : Theme.danger
    readonly property real fraction: s === null ? 0 : s.gaugeFraction
    readonly property real needleAngle: MeterRules.gaugeStart + MeterRules.gaugeSweep * fraction
    readonly property string label: s === null ? "" : s.label

    objectName: "multiMeterView"
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Component.onCompleted: root.thumbnail = MeterRules.insideThumbnail(root)

    function pointAt(angle, r) {
        var a = angle * Math.PI / 180
        return Qt.point(cx + r * Math.cos(a), cy + r * Math.sin(a))
    }
    function scaleText(i) {
        var max = s === null ? 0 : s.maxDisplay
        var v = (max > 0 ? max : 0) * i / 4
        return String(Math.round(v * 100) / 100)
    }

    Shape {
        anchors.fill: parent
        // The axis line (tile only) and the band over the whole scale.
        ShapePath {
            objectName: "gaugeAxis"
            strokeColor: root.thumbnail ? "transparent" : Theme.textColor36
            strokeWidth: 10
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: root.cx
                centerY: root.cy
                radiusX: root.radius - 5
                radiusY: root.radius - 5
                startAngle: MeterRules.gaugeStart
                sweepAngle: MeterRules.gaugeSweep
            }
        }
        ShapePath {
            objectName: "gaugeBand"
            strokeColor: root.quantityColour
            strokeWidth: root.thumbnail ? 3 : 5
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: root.cx
                centerY: root.cy
                radiusX: root.radius - (root.thumbnail ? 1.5 : 12.5)
                radiusY: root.radius - (root.thumbnail ? 1.5 : 12.5)
                startAngle: MeterRules.gaugeStart
                sweepAngle: MeterRules.gaugeSweep
            }
        }
        // The ticks (tile only), one stroked path: each 6 long and 2 wide
        // across the arc at radius - 19.
        ShapePath {
            objectName: "gaugeTicks"
            strokeColor: root.thumbnail ? "transparent" : Theme.textColor
            strokeWidth: 2
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathSvg {
                path: {
                    if (root.thumbnail)
                        return ""
                    var d = ""
                    for (var i = 0; i < 5; ++i) {
                        var angle = MeterRules.gaugeStart + MeterRules.gaugeSweep * i / 4
                        var a = root.pointAt(angle, root.radius - 22)
                        var b = root.pointAt(angle, root.radius - 16)
                        d += "M" + a.x + " " + a.y + " L" + b.x + " " + b.y + " "
                    }
                    return d
                }
            }
        }
    }

    // The ticks' labels inside the arc (tile only), bare texts: a gauge in
    // a region cell is drawn many times.
    Repeater {
        model: root.thumbnail ? 0 : 5
        delegate: Text {
            required property int index
            readonly property point at: root.pointAt(MeterRules.gaugeStart + MeterRules.gaugeSweep * index / 4,
                                                     root.radius * 0.5)
            objectName: "gaugeLabel" + index
            textFormat: Text.PlainText
            x: at.x - width / 2
            y: at.y - height / 2
            text: root.scaleText(index)
            color: Theme.textColor
            font.family: Theme.fontFamily
            font.pixelSize: Metrics.fontCaption * 0.75
        }
    }

    // The needle: 60 % of the radius, 1 wide at the centre and 4 (2 in the
    // thumbnail) at the tip, turned to the value.
    Shape {
        id: needle
        objectName: "gaugeNeedle"
        readonly property real angle: root.needleAngle
        x: root.cx
        y: root.cy
        width: 1
        height: 1
        rotation: angle
        transformOrigin: Item.TopLeft
        ShapePath {
            strokeColor: "transparent"
            fillColor: Theme.textColor
            // One polyline rather than four path elements: a page draws many.
            PathPolyline {
                path: [Qt.point(0, -0.5), Qt.point(root.radius * 0.6, root.thumbnail ? -1 : -2),
                       Qt.point(root.radius * 0.6, root.thumbnail ? 1 : 2), Qt.point(0, 0.5), Qt.point(0, -0.5)]
            }
        }
    }
    Rectangle {
        objectName: "gaugeKnob"
        width: root.radius * 0.16
        height: width
        radius: width / 2
        x: root.cx - width / 2
        y: root.cy - height / 2
        color: Theme.textColor
    }

    Text {
        objectName: "multiMeterLabel"
        textFormat: Text.PlainText
        visible: !root.thumbnail
        readonly property point at: root.pointAt(90, root.radius * 0.9)
        width: root.radius * 1.4
        height: root.radius * 0.35
        x: at.x - width / 2
        y: at.y - height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Metrics.fitPixelSize(text, Theme.fontFamily, false, width, height, Metrics.fontHeadline, 6)
        font.family: Theme.fontFamily
        color: Theme.textColor
        text: root.label
    }
}
