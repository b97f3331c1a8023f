import QtQuick
import QtQuick.Shapes
import Quorvel.toolkit

// A circular progress indicator with a known fraction:
//   ProgressRing { value: image.progress; width: 48; height: 48 }
// The arc starts at the top and runs clockwise in every language.
Item {
    id: ring
    property real value: 0          // 0 to 1
    property color color: Theme.accent
    property color trackColor: Theme.divider
    property real thickness: 4

    implicitWidth: Metrics.iconLarge
    implicitHeight: Metrics.iconLarge

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: ring.trackColor
            strokeWidth: ring.thickness
            fillColor: "transparent"
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: (Math.min(ring.width, ring.height) - ring.thickness) / 2
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: ring.color
            strokeWidth: ring.thickness
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: (Math.min(ring.width, ring.height) - ring.thickness) / 2
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 360 * Math.max(0, Math.min(1, ring.value))
            }
        }
    }
}
