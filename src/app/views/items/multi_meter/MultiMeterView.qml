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
    property MultiMeterObject item
    // Inside a thumbnail (ItemThumbnailView) the gauge is drawn bare.
    property bool thumbnail: false
    readonly property real radius: Math.min(width, height) / 2 * 0.95
    readonly property real cx: width / 2
    readonly property real cy: height / 2
    readonly property color quantityColour: item === null ? Theme.danger
                                            : item.state.colourRole === "warning" ? Theme.warning
                                            : item.state.colourRole === "accent" ? Theme.accent : Theme.danger
    readonly property real fraction: item === null ? 0 : item.state.gaugeFraction
    readonly property real needleAngle: MeterRules.gaugeStart + MeterRules.gaugeSweep * fraction
    // The axis, band and ticks keep their widths on a gauge of 80 or more of
    // radius and shrink with a smaller one, so that the scale's numbers keep
    // a readable size inside the ticks rather than under the arc.
    readonly property real ring: Math.min(1, radius / 80)
    readonly property real tickInner: radius - 22 * ring
    readonly property string label: item === null ? "" : item.state.label

    objectName: "multiMeterView"
    // The same in every language: every part is placed by its coordinates
    // or centred, so no mirroring of their own is needed.

    Component.onCompleted: root.thumbnail = MeterRules.insideThumbnail(root)

    Shape {
        anchors.fill: parent
        // The axis line (tile only) and the band over the whole scale.
        ShapePath {
            objectName: "gaugeAxis"
            strokeColor: root.thumbnail ? "transparent" : Theme.textColor36
            strokeWidth: 10 * root.ring
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: root.cx
                centerY: root.cy
                radiusX: root.radius - 5 * root.ring
                radiusY: root.radius - 5 * root.ring
                startAngle: MeterRules.gaugeStart
                sweepAngle: MeterRules.gaugeSweep
            }
        }
        ShapePath {
            objectName: "gaugeBand"
            strokeColor: root.quantityColour
            strokeWidth: root.thumbnail ? Metrics.outlineBold : 5 * root.ring
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: root.cx
                centerY: root.cy
                radiusX: root.radius - (root.thumbnail ? 1.5 : 12.5 * root.ring)
                radiusY: root.radius - (root.thumbnail ? 1.5 : 12.5 * root.ring)
                startAngle: MeterRules.gaugeStart
                sweepAngle: MeterRules.gaugeSweep
            }
        }
        // The ticks (tile only), one stroked path: each 6 long and 2 wide
        // across the arc at radius - 19 (scaled as the ring).
        ShapePath {
            objectName: "gaugeTicks"
            strokeColor: root.thumbnail ? "transparent" : Theme.textColor
            strokeWidth: Metrics.outlineWide
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathSvg {
                path: {
                    if (root.thumbnail)
                        return ""
                    var d = ""
                    for (var i = 0; i < 5; ++i) {
                        var a = (MeterRules.gaugeStart + MeterRules.gaugeSweep * i / 4) * Math.PI / 180
                        var c = Math.cos(a)
                        var s = Math.sin(a)
                        var inner = root.tickInner
                        var outer = root.radius - 16 * root.ring
                        d += "M" + (root.cx + inner * c) + " " + (root.cy + inner * s)
                                + " L" + (root.cx + outer * c) + " " + (root.cy + outer * s) + " "
                    }
                    return d
                }
            }
        }
    }

    // The ticks' labels inside the arc (tile only), five bare texts each as
    // far out as its box stays a pixel inside the ticks, each scale point's
    // direction worked out once: a gauge in a region cell is drawn many
    // times, and a repeater of them cost a tile more than the rest of it.
    readonly property real labelPixelSize: Math.max(Metrics.fontCaption * 0.75, Math.min(Metrics.fontCaption, radius * 0.3))
    // The distance from the centre at which a w x h box in the direction
    // (c, s) has its farthest corner at `tickInner - 1`.
    function labelDistance(w, h, c, s) {
        var e = Math.abs(c) * w / 2 + Math.abs(s) * h / 2
        var room = root.tickInner - 1
        return Math.max(0, -e + Math.sqrt(Math.max(0, e * e - (w * w + h * h) / 4 + room * room)))
    }
    readonly property real scaleMax: item === null || !(item.state.maxDisplay > 0) ? 0 : item.state.maxDisplay
    readonly property real cos0: Math.cos((MeterRules.gaugeStart + MeterRules.gaugeSweep * 0 / 4) * Math.PI / 180)
    readonly property real sin0: Math.sin((MeterRules.gaugeStart + MeterRules.gaugeSweep * 0 / 4) * Math.PI / 180)
    readonly property real cos1: Math.cos((MeterRules.gaugeStart + MeterRules.gaugeSweep * 1 / 4) * Math.PI / 180)
    readonly property real sin1: Math.sin((MeterRules.gaugeStart + MeterRules.gaugeSweep * 1 / 4) * Math.PI / 180)
    readonly property real cos2: Math.cos((MeterRules.gaugeStart + MeterRules.gaugeSweep * 2 / 4) * Math.PI / 180)
    readonly property real sin2: Math.sin((MeterRules.gaugeStart + MeterRules.gaugeSweep * 2 / 4) * Math.PI / 180)
    readonly property real cos3: Math.cos((MeterRules.gaugeStart + MeterRules.gaugeSweep * 3 / 4) * Math.PI / 180)
    readonly property real sin3: Math.sin((MeterRules.gaugeStart + MeterRules.gaugeSweep * 3 / 4) * Math.PI / 180)
    readonly property real cos4: Math.cos((MeterRules.gaugeStart + MeterRules.gaugeSweep * 4 / 4) * Math.PI / 180)
    readonly property real sin4: Math.sin((MeterRules.gaugeStart + MeterRules.gaugeSweep * 4 / 4) * Math.PI / 180)
    Text {
        objectName: "gaugeLabel0"
        visible: !root.thumbnail
        textFormat: Text.PlainText
        readonly property real distance: root.labelDistance(width, height, root.cos0, root.sin0)
        x: root.cx + distance * root.cos0 - width / 2
        y: root.cy + distance * root.sin0 - height / 2
        text: "0"
        color: Theme.textColor
        font.family: Theme.fontFamily
        font.pixelSize: root.labelPixelSize
    }
    Text {
        objectName: "gaugeLabel1"
        visible: !root.thumbnail
        textFormat: Text.PlainText
        readonly property real distance: root.labelDistance(width, height, root.cos1, root.sin1)
        x: root.cx + distance * root.cos1 - width / 2
        y: root.cy + distance * root.sin1 - height / 2
        text: String(Math.round(root.scaleMax * 1 / 4 * 100) / 100)
        color: Theme.textColor
        font.family: Theme.fontFamily
        font.pixelSize: root.labelPixelSize
    }
    Text {
        objectName: "gaugeLabel2"
        visible: !root.thumbnail
        textFormat: Text.PlainText
        readonly property real distance: root.labelDistance(width, height, root.cos2, root.sin2)
        x: root.cx + distance * root.cos2 - width / 2
        y: root.cy + distance * root.sin2 - height / 2
        text: String(Math.round(root.scaleMax * 2 / 4 * 100) / 100)
        color: Theme.textColor
        font.family: Theme.fontFamily
        font.pixelSize: root.labelPixelSize
    }
    Text {
        objectName: "gaugeLabel3"
        visible: !root.thumbnail
        textFormat: Text.PlainText
        readonly property real distance: root.labelDistance(width, height, root.cos3, root.sin3)
        x: root.cx + distance * root.cos3 - width / 2
        y: root.cy + distance * root.sin3 - height / 2
        text: String(Math.round(root.scaleMax * 3 / 4 * 100) / 100)
        color: Theme.textColor
        font.family: Theme.fontFamily
        font.pixelSize: root.labelPixelSize
    }
    Text {
        objectName: "gaugeLabel4"
        visible: !root.thumbnail
        textFormat: Text.PlainText
        readonly property real distance: root.labelDistance(width, height, root.cos4, root.sin4)
        x: root.cx + distance * root.cos4 - width / 2
        y: root.cy + distance * root.sin4 - height / 2
        text: String(Math.round(root.scaleMax * 4 / 4 * 100) / 100)
        color: Theme.textColor
        font.family: Theme.fontFamily
        font.pixelSize: root.labelPixelSize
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
        width: root.radius * 1.4
        height: root.radius * 0.35
        // Its bottom centre a tenth of the radius above the scale's lowest
        // point, straight below the centre.
        x: root.cx + root.radius * 0.9 * Math.cos(90 * Math.PI / 180) - width / 2
        y: root.cy + root.radius * 0.9 * Math.sin(90 * Math.PI / 180) - height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // Fitted to the box as the root gives it (the font's bindings come
        // before the text's own size, which would fit it three times).
        font.pixelSize: Metrics.fitPixelSize(text, Theme.fontFamily, false, root.radius * 1.4, root.radius * 0.35,
                                             Metrics.fontHeadline, 6)
        font.family: Theme.fontFamily
        color: Theme.textColor
        text: root.label
    }
}
