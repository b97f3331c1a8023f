import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// A vertical number wheel: from..to in steps, three values visible, each cell
// 100 x 50. `value` is the number under the centre; moved(value) follows
// every turn made by the user (a drag, the mouse wheel, a click on a value
// in view, Up and Down: see Roller) or by setting currentIndex.
//   PickerWheel { from: 0; to: 59; value: 30; onMoved: function(v) { ... } }
Roller {
    id: wheel
    property int from: 0
    property int to: 0
    property int step: 1
    property int value: 0
    readonly property int cellHeight: Metrics.listRow
    property bool ready: false
    signal moved(int value)

    function indexOf(v) {
        return Math.max(0, Math.min(count - 1, Math.round((v - from) / step)))
    }

    implicitWidth: Metrics.fieldWidth
    implicitHeight: cellHeight * 3
    visibleItemCount: 3
    wrap: false
    model: {
        let list = []
        for (let v = from; v <= to; v += Math.max(1, step))
            list.push(v)
        return list
    }
    delegate: Label {
        text: modelData
        color: Theme.textColor
        font.pixelSize: Tumbler.displacement === 0 ? Metrics.fontTitle : Metrics.fontBody
        opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    // The view settles its position after the first layout; the start value
    // is placed again then, and only later turns count as the user's. A timer
    // of the wheel's own, not a deferred call: a wheel destroyed at once (its
    // dialog closed in the same turn) takes the timer with it, where a
    // deferred call would still run against the deleted wheel.
    Component.onCompleted: {
        currentIndex = indexOf(value)
        settle.start()
    }
    Timer {
        id: settle
        interval: 0
        onTriggered: {
            if (wheel.currentIndex !== wheel.indexOf(wheel.value)) {
                wheel.positionViewAtIndex(wheel.indexOf(wheel.value), Tumbler.Center)
                wheel.currentIndex = wheel.indexOf(wheel.value)
            }
            wheel.ready = true
        }
    }
    onCurrentIndexChanged: {
        if (!ready || currentIndex < 0 || currentIndex >= count)
            return
        value = model[currentIndex]
        moved(value)
    }
}
