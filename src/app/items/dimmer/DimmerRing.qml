import QtQuick
import QtQuick.Shapes
import Quorvel.items
// The dimmer dialog's brightness ring: an arc of 240 degrees with its gap at
// the bottom, 0 at its lower left end and 100 at its lower right end in every
// language. Dragging moves the ring and its text only; released() gives the
// value where the finger left it. A tap inside the ring (on the lamp) is
// tapped(). A new `level` from outside animates the ring to it.
//   DimmerRing { level: item.br; onReleased: function(v) { ... } }
Item {
    id: ring
    property real level: 0            // the reported brightness
    property real thickness: 10
    property Item lamp: null          // shown in the middle
    readonly property bool dragging: area.dragging
    readonly property real value: dragging ? area.dragValue : shown
    property real shown: 0
    signal released(real value)
    signal tapped()

    readonly property real radius: Math.max(0, Math.min(width, height) / 2 - thickness)
    readonly property real startAngle: 150
    readonly property real sweep: 240

    // The ring's value under a point, or -1 off the ring's band.
    function valueAt(x, y, anywhere) {
        var dx = x - width / 2, dy = y - height / 2
        var distance = Math.sqrt(dx * dx + dy * dy)
        if (!anywhere && (distance < radius - 3 * thickness || distance > radius + 2 * thickness))
            return -1
        var a = Math.atan2(dy, dx) * 180 / Math.PI
        var rel = ((a - startAngle) % 360 + 360) % 360
        if (rel > sweep)
            rel = rel < (sweep + 360) / 2 ? sweep : 0
        return rel / sweep * 100
    }

    objectName: "dimmerRing"
    // Levels run left to right whatever the language.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Behavior on shown {
        enabled: !area.dragging
        NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
    }
    // Goes to the reported level (the dialog calls it at every report);
    // until then a released ring stays where it was let go.
    function sync() { shown = level }
    onLevelChanged: sync()
    // The ring opens from 0 to the level.
    Component.onCompleted: sync()

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: Theme.divider
            strokeWidth: ring.thickness
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: ring.startAngle
                sweepAngle: ring.sweep
            }
        }
        ShapePath {
            strokeColor: Theme.accent
            strokeWidth: ring.thickness
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: ring.startAngle
                sweepAngle: ring.sweep * Math.max(0, Math.min(100, ring.value)) / 100
            }
        }
    }

    Column {
        anchors.centerIn: parent
        width: ring.radius * 1.2
        Item {
            id: lampBox
            objectName: "dimmerRingLamp"
            width: parent.width
            height: ring.radius * 0.9
            Component.onCompleted: if (ring.lamp) { ring.lamp.parent = lampBox; ring.lamp.anchors.fill = lampBox }
        }
        Text {
            objectName: "dimmerRingText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: DialogRules.roundHalfAwayFromZero(ring.value) + " %"
            color: Theme.textColor
            font.pixelSize: Metrics.fontHeadline
        }
    }

    MouseArea {
        id: area
        objectName: "dimmerRingArea"
        anchors.fill: parent
        property bool dragging: false
        property bool onBand: false
        property real dragValue: 0
        preventStealing: true
        onPressed: function(mouse) {
            var v = ring.valueAt(mouse.x, mouse.y, false)
            onBand = v >= 0
            if (onBand) {
                dragValue = v
                dragging = true
            }
        }
        onPositionChanged: function(mouse) {
            if (dragging)
                dragValue = ring.valueAt(mouse.x, mouse.y, true)
        }
        onReleased: function(mouse) {
            if (!dragging) {
                if (containsMouse || (mouse.x >= 0 && mouse.y >= 0 && mouse.x <= width && mouse.y <= height))
                    ring.tapped()
                return
            }
            var v = dragValue
            dragging = false
            // Stays where it was let go until the board's report moves it.
            ring.shown = v
            ring.released(v)
        }
        onCanceled: dragging = false
    }
}
