import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// A dialog frame that grows out of the item it was opened from (a region's
// tile) into its place while it fades in, and shrinks back into that item
// on closing. Without an origin it grows from its own centre. The region
// dialog is one.
//   HeroDialogRoute { id: d; title: "Kitchen"; Label { text: "content" } }
//   d.origin = tile; d.open()
// Only the drawn frame moves and scales, not the popup, which the window
// would push back inside its edges: its content is laid out once, at its
// final size.
BaseDialogStructure {
    id: route
    // The item the dialog grows out of; read when the dialog opens.
    property Item origin: null
    property int growDuration: 300
    // 0 over the origin, 1 in the dialog's own place.
    property real growth: 1
    // The origin's place in the window, taken when the dialog opens and
    // closes; empty without an origin.
    property rect originRect: Qt.rect(0, 0, 0, 0)
    readonly property bool hasOrigin: originRect.width > 0 && originRect.height > 0
    // The origin's size to the dialog's (the dialog fits inside it).
    readonly property real originScale: hasOrigin && width > 0 && height > 0
        ? Math.min(1, originRect.width / width, originRect.height / height) : 0

    objectName: "heroDialogRoute"
    // A tap on the page behind leaves it open; Escape closes it.
    closePolicy: Popup.CloseOnEscape

    // The frame's panel and content take the same two steps.
    readonly property Scale growScale: Scale {
        id: growScaleStep
        origin.x: route.width / 2
        origin.y: route.height / 2
        xScale: route.originScale + (1 - route.originScale) * route.growth
        yScale: xScale
    }
    readonly property Translate growShift: Translate {
        id: growShiftStep
        x: route.hasOrigin ? (1 - route.growth) * (route.originRect.x + route.originRect.width / 2
                                                   - route.x - route.width / 2) : 0
        y: route.hasOrigin ? (1 - route.growth) * (route.originRect.y + route.originRect.height / 2
                                                   - route.y - route.height / 2) : 0
    }
    background.transform: [growScaleStep, growShiftStep]
    contentItem.transform: [growScaleStep, growShiftStep]

    function takeOrigin() {
        if (!origin || !origin.visible || !origin.Window.window) {
            originRect = Qt.rect(0, 0, 0, 0)
            return
        }
        var corner = origin.mapToItem(null, 0, 0)
        originRect = Qt.rect(corner.x, corner.y, origin.width, origin.height)
    }
    onAboutToShow: takeOrigin()
    // The tile may have moved while the dialog was open.
    onAboutToHide: takeOrigin()

    enter: Transition {
        NumberAnimation { property: "growth"; from: 0; to: 1; duration: route.growDuration; easing.type: Easing.OutCubic }
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: route.growDuration; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "growth"; from: 1; to: 0; duration: route.growDuration; easing.type: Easing.InCubic }
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: route.growDuration; easing.type: Easing.InCubic }
    }
}
