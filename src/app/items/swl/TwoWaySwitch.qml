import QtQuick
import QtQuick.Controls
import Quorvel.items
// A two-sided toggle of the schedule views: two labelled sides, the chosen
// one highlighted. A press on a side is chosen(side); `index` itself follows
// its owner (the step being edited, or the board's report).
//   TwoWaySwitch { first: Loc.s.scheduleOff; second: Loc.s.scheduleOn; index: step.st; onChosen: function(i) {...} }
Row {
    id: sw
    property string first
    property string second
    property int index: 0
    signal chosen(int index)

    spacing: 0
    Repeater {
        model: [sw.first, sw.second]
        delegate: Rectangle {
            required property int index
            required property string modelData
            objectName: sw.objectName + "_" + index
            width: Math.max(Metrics.tileSize * 0.6, label.implicitWidth + 2 * Metrics.padding)
            height: Metrics.rowHeight * 0.8
            radius: Metrics.radiusSmall
            color: sw.index === index ? Theme.accent : Theme.surfaceRaised
            border.width: Metrics.hairline
            border.color: Theme.divider
            Label {
                id: label
                anchors.centerIn: parent
                text: modelData
                color: sw.index === index ? Theme.onAccent : Theme.onSurface
                font.pixelSize: Metrics.fontSmall
            }
            MouseArea {
                anchors.fill: parent
                onClicked: sw.chosen(index)
            }
        }
    }
}
