import QtQuick
import Quorvel.toolkit

// A signal on the scale 0 to 31 as four bars side by side in a square box,
// standing on its bottom edge, bar k (1 to 4, from the left) k/4 of the box
// high; the lit bars in the text colour, the others faded. Left to right in
// every language, like the signal of a phone.
//
//   SignalBars { level: gsm.signal }                  // 20 x 20, gaps of 1
//   SignalBars { level: s; size: 20; gap: size / 23 } // gaps of a fifth of a bar
Item {
    id: bars
    property int level: 0
    property real size: Metrics.iconTiny
    property real gap: 1
    readonly property real barWidth: (size - (StatusRules.barCount - 1) * gap) / StatusRules.barCount
    readonly property int lit: StatusRules.litBars(level)

    implicitWidth: size
    implicitHeight: size
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    component Bar: Rectangle {
        id: bar
        required property int number
        required property real box
        required property real step
        required property bool lit
        objectName: "signalBar" + bar.number
        x: (bar.number - 1) * bar.step
        height: bar.box * bar.number / 4
        y: bar.box - bar.height
        color: bar.lit ? Theme.onSurface : Theme.muted
    }

    Bar { number: 1; box: bars.size; step: bars.barWidth + bars.gap; width: bars.barWidth; lit: StatusRules.barLit(1, bars.level) }
    Bar { number: 2; box: bars.size; step: bars.barWidth + bars.gap; width: bars.barWidth; lit: StatusRules.barLit(2, bars.level) }
    Bar { number: 3; box: bars.size; step: bars.barWidth + bars.gap; width: bars.barWidth; lit: StatusRules.barLit(3, bars.level) }
    Bar { number: 4; box: bars.size; step: bars.barWidth + bars.gap; width: bars.barWidth; lit: StatusRules.barLit(4, bars.level) }
}
