import QtQuick
import QtQuick.Controls
import Quorvel

// The one mark of the keyboard's focus, for every page and dialog of a
// window: an outline in the theme's accent around the control that took the
// focus by keyboard (Tab, Backtab, arrows: the toolkit's visualFocus), drawn
// in the window's overlay over everything else, dialogs included. A control
// focused by the mouse shows nothing. One per window:
//   FocusMark {}        // `ring` is the outline, in the overlay's coordinates
Item {
    id: mark
    objectName: "focusMark"
    // var: any item may hold the focus; only a control has visualFocus.
    readonly property var target: Window.activeFocusItem
    readonly property bool shown: target !== null && target.visualFocus === true && target.visible
                                  && target.width > 0 && target.height > 0
    readonly property alias ring: ring

    // Known only once this item is in a window: the overlay of that window.
    readonly property Item overlay: Window.window ? Window.window.Overlay.overlay : null

    // Around the target wherever it moves (scrolling, a dialog opening):
    // placed again after every frame while shown.
    function place() {
        if (!shown || !ring.parent)
            return
        var at = target.mapToItem(ring.parent, 0, 0)
        ring.x = at.x - ring.border.width
        ring.y = at.y - ring.border.width
        ring.width = target.width + 2 * ring.border.width
        ring.height = target.height + 2 * ring.border.width
    }
    onShownChanged: place()
    onTargetChanged: place()
    onOverlayChanged: place()
    Connections {
        target: mark.Window.window
        function onAfterAnimating() { mark.place() }
    }

    Rectangle {
        id: ring
        objectName: "focusRing"
        parent: mark.overlay ? mark.overlay : mark
        z: 1000000
        visible: mark.shown
        color: "transparent"
        border.color: Theme.accent
        border.width: Metrics.outlineWide
        radius: Metrics.radiusSmall
    }
}
