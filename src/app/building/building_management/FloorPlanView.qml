import QtQuick
import QtQuick.Controls
import Quorvel.building

// A floor plan scaled to fit its area with its aspect kept, centred, with a
// region's marker (its top-left corner at the place, a tenth of the area's
// width square). Without a plan the NoPlan picture stands in, in the shape
// the building page gives it, and places fall on it by the same rule. With `tappable`, a tap on the drawn
// plan reports the place it names; a tap beside it reports nothing.
//   FloorPlanView { editor: anEditor; source: url; planSize: size; placed: true; placeX: 0.5; placeY: 0.5 }
Item {
    id: v
    property StructureEditorModel editor
    property string source
    property size planSize
    property bool placed: false
    property real placeX: 0
    property real placeY: 0
    property bool tappable: false
    signal tapped(real x, real y)

    readonly property bool hasPlan: source.length > 0 && planSize.width > 0 && planSize.height > 0
    readonly property size usedPlan: hasPlan ? planSize
                                             : editor ? editor.noPlanSize : Qt.size(1, 1)
    readonly property rect drawn: editor ? editor.drawnPlan(width, height, usedPlan.width, usedPlan.height)
                                         : Qt.rect(0, 0, 0, 0)
    readonly property rect markerRect: editor ? editor.marker(placeX, placeY, width, height, usedPlan.width,
                                                              usedPlan.height)
                                              : Qt.rect(0, 0, 0, 0)

    Image {
        objectName: "structurePlan"
        visible: v.hasPlan
        x: v.drawn.x
        y: v.drawn.y
        width: v.drawn.width
        height: v.drawn.height
        source: v.hasPlan && width >= 1 && height >= 1 ? v.source : ""
        sourceSize: Qt.size(Math.max(1, Math.round(width)), Math.max(1, Math.round(height)))
        fillMode: Image.Stretch
        asynchronous: true
    }
    Picture {
        objectName: "structureNoPlan"
        visible: !v.hasPlan
        x: v.drawn.x
        y: v.drawn.y
        name: "NoPlan"
        size: Math.max(1, v.drawn.width)
        // Stretched over the drawn plan, as the building page draws it.
        height: Math.max(1, v.drawn.height)
        fillMode: Image.Stretch
        color: Theme.textColor36
    }
    Rectangle {
        objectName: "structureMarker"
        visible: v.placed && v.width > 0
        x: v.markerRect.x
        y: v.markerRect.y
        width: v.markerRect.width
        height: v.markerRect.height
        radius: Metrics.radiusSmall
        color: Theme.knob
        border.width: Metrics.outlineBold
        border.color: Theme.danger
    }
    TapHandler {
        enabled: v.tappable && v.editor !== null
        onTapped: (eventPoint) => {
            const p = eventPoint.position
            if (!v.editor.tapInside(p.x, p.y, v.width, v.height, v.usedPlan.width, v.usedPlan.height))
                return
            const place = v.editor.placeOfTap(p.x, p.y, v.width, v.height, v.usedPlan.width, v.usedPlan.height)
            v.tapped(place.x, place.y)
        }
    }
}
