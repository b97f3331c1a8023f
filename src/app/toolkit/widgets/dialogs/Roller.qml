import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// A tumbler that a desktop turns too, not only a finger's drag: the mouse
// wheel turns it one value per notch (a touchpad's small steps add up to a
// notch), a click on a value in view above or below the centre brings that
// value to the centre, and Up and Down turn it once it has the focus (a
// click or a turn gives it the focus). Any of these, and a press, is a use.
//   Roller { model: ["a", "b", "c"]; onUsed: ... }
// The base of PickerWheel; whatever delegate a user gives, the input is the
// roller's own.
Tumbler {
    id: roller
    // The pointer or the keyboard reached for the roller (a press, a turn).
    signal used()

    // Turns by `steps` values (negative: towards the first), over the ends
    // of a wrapping roller, stopping at them otherwise.
    function turn(steps) {
        if (count <= 0 || steps === 0)
            return
        var i = currentIndex + steps
        currentIndex = wrap ? ((i % count) + count) % count : Math.max(0, Math.min(count - 1, i))
    }

    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true

    Keys.onUpPressed: function(event) {
        roller.used()
        roller.turn(-1)
    }
    Keys.onDownPressed: function(event) {
        roller.used()
        roller.turn(1)
    }

    // The list or path view that shows the values (the style wraps it in an
    // item of its own, and makes it anew when `wrap` changes).
    function valuesView() {
        var kids = contentItem ? contentItem.children : []
        for (var i = 0; i < kids.length; ++i)
            if (kids[i].hasOwnProperty("moving"))
                return kids[i]
        return contentItem
    }
    function placeInput() { input.parent = valuesView() }
    Component.onCompleted: placeInput()
    onWrapChanged: replaced.restart()
    Timer {
        id: replaced
        interval: 0
        onTriggered: roller.placeInput()
    }

    // Inside the view, over its values: a press is the mouse area's until
    // it turns into a drag, which the view then takes over as ever. A mouse
    // area rather than pointer handlers: those would also see presses on a
    // dialog lying over the roller.
    MouseArea {
        id: input
        objectName: "rollerInput"
        anchors.fill: parent
        z: 1
        // The part of a notch turned so far, in eighths of a degree.
        property real rest: 0
        onPressed: roller.used()
        onClicked: function(mouse) {
            roller.forceActiveFocus(Qt.MouseFocusReason)
            var cell = height / Math.max(1, roller.visibleItemCount)
            roller.turn(Math.round((mouse.y - height / 2) / cell))
        }
        onWheel: function(wheel) {
            roller.forceActiveFocus(Qt.MouseFocusReason)
            roller.used()
            rest += wheel.angleDelta.y
            var notches = rest > 0 ? Math.floor(rest / 120) : Math.ceil(rest / 120)
            rest -= notches * 120
            // Turning the wheel away shows the values above: earlier ones.
            roller.turn(-notches)
        }
    }
}
