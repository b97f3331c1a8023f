import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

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
    // A part of a control (a range slider's handle) is marked as its control
    // says: the nearest one up that knows whether the keyboard focused it.
    function keyFocused(item) {
        for (var up = item; up; up = up.parent)
            if (up.visualFocus !== undefined)
                return up.visualFocus === true || (up !== item && up.first !== undefined && up.activeFocus)
        return false
    }
    readonly property bool shown: target !== null && keyFocused(target) && target.visible
                                  && target.width > 0 && target.height > 0
    readonly property alias ring: ring

    // Known only once this item is in a window: the overlay of that window.
    readonly property Item overlay: Window.window ? Window.window.Overlay.overlay : null

    // Around the target wherever it moves (scrolling, a dialog opening):
    // placed again after every frame while shown.
    function place() {
        if (!shown || !ring.parent)
            return
        // Its bounds as drawn, turned or scaled ones too.
        var at = target.mapToItem(ring.parent, Qt.rect(0, 0, target.width, target.height))
        ring.x = at.x - ring.border.width
        ring.y = at.y - ring.border.width
        ring.width = at.width + 2 * ring.border.width
        ring.height = at.height + 2 * ring.border.width
    }
    // A control the keyboard reaches is brought into view: every list or
    // flickable around it scrolls just enough to show it whole.
    readonly property bool keyed: target !== null && (keyFocused(target) || target.cursorVisible !== undefined)
    function reveal() {
        if (!keyed)
            return
        for (var up = target.parent; up; up = up.parent) {
            if (up.contentY === undefined || up.flickableDirection === undefined)
                continue
            var at = target.mapToItem(up, 0, 0)
            if (up.contentHeight > up.height) {
                var dy = at.y < 0 ? at.y : Math.max(0, at.y + target.height - up.height)
                up.contentY = Math.max(up.originY, Math.min(up.originY + up.contentHeight - up.height, up.contentY + dy))
            }
            if (up.contentWidth > up.width) {
                var dx = at.x < 0 ? at.x : Math.max(0, at.x + target.width - up.width)
                up.contentX = Math.max(up.originX, Math.min(up.originX + up.contentWidth - up.width, up.contentX + dx))
            }
        }
    }
    onShownChanged: place()
    onTargetChanged: { reveal(); place() }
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
