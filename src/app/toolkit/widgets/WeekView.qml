import QtQuick
import QtQuick.Controls
import Quorvel.toolkit

// Seven weekday toggles over a weekday mask (bit 0 Sunday ... bit 6
// Saturday), the week starting on Saturday.
//   WeekView { days: schedule.days; editable: true; onChange: (mask) => schedule.days = mask }
// The toggles always run right to left, whatever the language: in a row
// Saturday is at the right end, in a column at the top. A press flips its day
// (only when editable) and writes the mask back into `days`; then, editable or
// not, change(days) is emitted. Bits above 6 are not shown and are kept.
Item {
    id: view
    property int direction: Qt.Horizontal
    property bool editable: false
    property int days: 0
    property color color: Theme.accent
    signal change(int days)

    // The last of the seven positions (Saturday is 0).
    readonly property int lastPosition: 6
    // The seven flags in display order, from the mask at every change.
    readonly property var flags: ControlRules.weekFlags(days)
    readonly property var labels: [Loc.s.weekdaySaturdayShort, Loc.s.weekdaySundayShort,
        Loc.s.weekdayMondayShort, Loc.s.weekdayTuesdayShort, Loc.s.weekdayWednesdayShort,
        Loc.s.weekdayThursdayShort, Loc.s.weekdayFridayShort]
    readonly property bool horizontal: direction === Qt.Horizontal

    // The mask is written before the owner hears of it, so a failing
    // handler of change() leaves the new mask in place.
    function press(position) {
        if (view.editable)
            view.days = ControlRules.weekPress(view.days, position, true)
        view.change(view.days)
    }

    objectName: "weekView"
    implicitWidth: horizontal ? 7 * Metrics.rowHeight : Metrics.rowHeight
    implicitHeight: horizontal ? Metrics.rowHeight : 7 * Metrics.rowHeight
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        radius: Metrics.radiusMedium
        color: "transparent"
        border.width: Metrics.hairline
        border.color: Theme.divider
    }

    Repeater {
        model: 7
        AbstractButton {
            id: day
            required property int index
            readonly property bool selected: view.flags[index] === true
            readonly property real cell: (view.horizontal ? view.width : view.height) / 7

            objectName: "weekDay_" + index
            focusPolicy: Qt.NoFocus
            // Saturday (position 0) at the right end of a row, or on top of a column.
            x: view.horizontal ? (view.lastPosition - index) * cell + 1 : 0
            y: view.horizontal ? 0 : index * cell + 1
            width: view.horizontal ? Math.max(0, cell - 2 * Metrics.hairline) : view.width
            height: view.horizontal ? view.height : Math.max(0, cell - 2 * Metrics.hairline)
            onClicked: view.press(index)

            background: Rectangle {
                radius: Metrics.radiusMedium
                color: day.selected ? view.color : "transparent"
            }
            contentItem: Label {
                objectName: "weekDayLabel"
                text: view.labels[day.index]
                color: day.selected ? Theme.onAccent : Theme.textColor
                font.pixelSize: Metrics.fontBody
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
