import QtQuick
import QtQuick.Controls
import Quorvel.scenario

// An endless wheel of texts that starts at `start` and answers picked(index)
// for the user's turns only (not for the wheel settling at its start).
//   ConditionRoller { model: words; start: 1; onPicked: i => ... }
Roller {
    id: wheel
    property int start: 0
    property bool ready: false
    signal picked(int index)

    implicitWidth: Metrics.fieldWidth
    implicitHeight: Metrics.listRow * 3
    visibleItemCount: 3
    wrap: true
    delegate: Label {
        required property int index
        required property var modelData
        text: modelData
        color: Theme.textColor
        font.pixelSize: Tumbler.displacement === 0 ? Metrics.fontTitle : Metrics.fontBody
        opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Metrics.fontFitFloor
    }
    // Placed again once the view has settled, like PickerWheel.
    Timer {
        id: settle
        interval: 0
        onTriggered: {
            if (wheel.currentIndex !== wheel.start) {
                wheel.positionViewAtIndex(wheel.start, Tumbler.Center)
                wheel.currentIndex = wheel.start
            }
            wheel.ready = true
        }
    }
    Component.onCompleted: {
        wheel.currentIndex = wheel.start
        settle.start()
    }
    // The style fills the view later (and anew when it changes its wrap):
    // until the first turn can count, the start is placed again.
    onCountChanged: {
        if (!wheel.ready && wheel.count > wheel.start) {
            wheel.currentIndex = wheel.start
            settle.restart()
        }
    }
    onCurrentIndexChanged: {
        if (wheel.ready && wheel.currentIndex >= 0 && wheel.currentIndex < wheel.count)
            wheel.picked(wheel.currentIndex)
    }
}
