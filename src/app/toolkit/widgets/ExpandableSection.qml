import QtQuick
import Quorvel.toolkit

// A container that opens and closes its content with a vertical size
// animation (500 ms on the standard easing curve).
//   ExpandableSection { expand: showDetails; Column { ... } }
// Created open it grows open; created closed it stays closed without
// animating. Changing `expand` midway turns the run round from where it is;
// setting the same value again does not restart it. While opening, the
// content's lower part shows first (it is aligned to the bottom edge).
Item {
    id: section
    property bool expand: false
    default property alias child: holder.data
    // 0 closed .. 1 open, linear in time; the height follows it through the curve.
    property real progress: 0
    readonly property real shown: ControlRules.expandCurve(progress)
    readonly property bool running: run.running
    readonly property int runDuration: run.duration

    // Ends a run at once, at its end.
    function finish() {
        if (run.running)
            run.complete()
    }

    function _runExpandCheck() {
        var target = expand ? 1 : 0
        run.stop()
        if (progress === target)
            return
        run.from = progress
        run.to = target
        run.duration = ControlRules.expandRemainingMs(progress, expand)
        run.start()
    }

    objectName: "expandableSection"
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.height * shown
    clip: true

    onExpandChanged: _runExpandCheck()
    Component.onCompleted: _runExpandCheck()

    Item {
        id: holder
        objectName: "expandableContent"
        // Closed, its controls are out of the keyboard's way too.
        visible: section.expand || section.progress > 0
        width: section.width
        height: childrenRect.height
        y: section.height - height
    }

    NumberAnimation {
        id: run
        target: section
        property: "progress"
    }
}
