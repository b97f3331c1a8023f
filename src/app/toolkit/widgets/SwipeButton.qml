import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// Swipe to confirm: a knob dragged from the left end to the right end (in
// every language) completes it once; it then shows a busy indicator until
// `finished` turns true, plays its finishing animation, says so, and stands
// at its start again once `finished` is back to false.
//   SwipeButton { text: Loc.s.lockSwipeToOpen; finished: dialog.done
//                 onCompleted: send(); onFinishAnimationEnded: dialog.done = false }
// States: "idle", "busy" (after a completed swipe), "finished".
Item {
    id: control
    property string text
    property bool finished: false
    readonly property string phase: finished ? "finished" : (busy ? "busy" : "idle")
    property bool busy: false
    // How far the knob must go (of its travel) to count as completed.
    property real completeAt: 0.9
    readonly property real travel: Math.max(0, width - knob.width)
    signal completed()
    signal finishAnimationEnded()

    objectName: "swipeButton"
    implicitHeight: Metrics.barHeight
    implicitWidth: Metrics.padWidth
    // A swipe runs left to right whatever the reading direction.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    onFinishedChanged: {
        if (finished) {
            finishing.restart()
        } else {
            busy = false
            knob.x = 0
            knob.opacity = 1
            knob.scale = 1
        }
    }

    Rectangle {
        id: track
        objectName: "swipeTrack"
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.color: Theme.divider
        border.width: Metrics.hairline
    }

    Label {
        objectName: "swipeText"
        anchors.fill: parent
        anchors.leftMargin: knob.width + Metrics.spacing
        anchors.rightMargin: Metrics.spacing
        text: control.text
        color: Theme.textColor
        font.bold: true
        font.pixelSize: Metrics.fontBody
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        opacity: control.phase === "idle" ? 1 - knob.x / Math.max(1, control.travel) : 0
    }

    Rectangle {
        id: knob
        objectName: "swipeKnob"
        width: control.height
        height: control.height
        radius: height / 2
        color: Theme.knob

        Behavior on x {
            enabled: !swipeArea.pressed
            NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
        }

        ToolkitIcon {
            anchors.centerIn: parent
            visible: control.phase === "idle"
            name: "chevronForward"
            followsDirection: false
            color: Theme.off
            size: Metrics.iconBox
        }
        BusyIndicator {
            objectName: "swipeBusy"
            anchors.centerIn: parent
            width: parent.width * 0.7
            height: width
            running: control.phase === "busy"
            visible: running
        }
    }

    MouseArea {
        id: swipeArea
        objectName: "swipeArea"
        anchors.fill: parent
        enabled: control.phase === "idle"
        drag.target: knob
        drag.axis: Drag.XAxis
        drag.minimumX: 0
        drag.maximumX: control.travel
        drag.threshold: 2
        onPressed: function(mouse) {
            // Only a press on the knob starts a swipe.
            if (mouse.x > knob.x + knob.width)
                mouse.accepted = false
        }
        onReleased: {
            if (control.travel > 0 && knob.x >= control.travel * control.completeAt) {
                knob.x = control.travel
                control.busy = true
                control.completed()
            } else {
                knob.x = 0
            }
        }
        onCanceled: knob.x = 0
    }

    SequentialAnimation {
        id: finishing
        objectName: "swipeFinishing"
        ParallelAnimation {
            NumberAnimation { target: knob; property: "scale"; to: 1.25; duration: 150 }
            NumberAnimation { target: knob; property: "opacity"; to: 0.2; duration: 250 }
        }
        ScriptAction { script: control.finishAnimationEnded() }
    }
}
